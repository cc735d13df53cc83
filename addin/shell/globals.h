#pragma once
// The shell's global state, as the add-in's modules share it. Each is set where its comment says and
// lives for the whole connection; the model's globals live with the model.
#include <cstdint>
#include <memory>
#include <string>

namespace ide {
class VBE;
}
class frmTimer;

// The IDE's VBE object; set at connection, released at disconnection.
inline std::shared_ptr<ide::VBE> VBInstance;

// "testing.txt" exists in the add-in's folder: errors are also shown in a message box.
inline bool TestingMode = false;
// How builders are shown: 0 modeless (testing mode), 1 modal.
inline int16_t ModalFlag = 1;

// The Immediate window's handle: 0 until found, never fetched again once found.
inline int32_t ImmediateWindowHwnd = 0;
// Log text not yet delivered into the Immediate window, lines separated by CR LF.
inline std::string ImmediateBuffer;

// The last statement command and its parameter joined by "."; read by the error reporter's title.
inline std::string LastCommand;

// The hidden timer form, loaded at connection. The log writer uses only its Timer3 (the retry of a
// failed delivery: interval 0 stopped, 1000 armed); the IDE watcher gives the form its other timers.
inline std::shared_ptr<frmTimer> TimerForm;

// The file name of the project last scanned ("" makes the next tick scan), and the host's library
// name read from the project's second reference.
inline std::string CurrentProjectFile;
inline std::string HostLibraryName;
