#pragma once
// A path the add-in names, shown to a person on this machine: the Linux path that opens here, with the
// Windows spelling the add-in uses beside it. Each is shown on one line: a CR or LF in a folder's name
// is shown as \x0D or \x0A (ui::OnOneLine), so that no name passes for a line of quillo's own.
#include <string>

namespace cli {

// The Linux path (UTF-8) of a Windows path, or the Windows path as it is when it maps to none.
std::string LinuxPathOf(const std::string& windows);
// "/tmp/q/page.htm (Z:\tmp\q\page.htm)" for an absolute Windows path; anything else (a web address, a
// relative name) as it is.
std::string ShownPath(const std::string& windows);
// A message for the terminal (UTF-8). One that starts with an absolute Windows path, as the file
// readers' refusals do (with a line or without), names the Linux path there and the Windows spelling
// at the end: "/p/Bad.vbp(13): what (Z:\p\Bad.vbp)".
std::string ShownMessage(const std::string& message);
// The same for a message about the file a person typed as `typed` (UTF-8): named as typed, with the
// Windows spelling at the end ("nosuch.vbp: File not found (Z:\p\nosuch.vbp)").
std::string ShownMessage(const std::string& message, const std::string& typed);
// The error being handled, as a message for the terminal (ShownMessage).
std::string ShownCurrentError();

}  // namespace cli
