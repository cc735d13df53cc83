#pragma once
// The focus fix for one host: the model's rebuild and synchronisation run it first and last.
namespace basGlobal {

// For the "Outlook" host: its main window minimised and the IDE's first window focused.
void HostWindowFocus();

}  // namespace basGlobal
