#pragma once
// The add-in's global state, as its modules share it. Each is set where its comment says and lives for
// the whole connection; the model's globals live with the model, the timer form with the IDE watcher.
#include <cstdint>
#include <memory>
#include <string>

namespace ide {
class VBE;
}
namespace com {
class DatabaseHost;
}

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

// The file name of the project last scanned ("" makes the next tick scan), and the host's library
// name read from the project's second reference.
inline std::string CurrentProjectFile;
inline std::string HostLibraryName;

// The host database application, when the add-in runs inside one: set by the host, never by the
// add-in. The Class Builder offers to copy a table's fields only while it is set.
inline std::shared_ptr<com::DatabaseHost> HostApplication;

namespace basGlobal {

// Every global of the services (those above, the settings, the tips shown and the tool windows) as
// it is before the add-in first connects; a new global of the layer is reset here. Tests call it.
void ServicesStateReset();

}  // namespace basGlobal
