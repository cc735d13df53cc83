#pragma once
// The active code window and its caret, as the model, the form opener, the IDE watcher and the
// statement commands read them.
#include <cstdint>
#include <string>

#include "platform/ide/enums.h"

namespace basGlobal {

// A project is open and the IDE's active window is a code window. No trap of its own: without an
// active window the error reaches the caller.
bool IsCodeWindowActive();

// The procedure at the caret of the active code pane: name and kind from the caret's first line.
// Without bodyOnly, True when the caret is in a procedure. With bodyOnly, also its body line and
// whether the caret is on the header or its continuation lines, and True only from the header to the
// last non-blank line (the name emptied otherwise). False, name untouched, without an active pane.
bool CurrentProcGet(bool bodyOnly, std::string& procName, int32_t& bodyLine, bool* onHeader = nullptr,
                    ide::vbext_ProcKind* procKind = nullptr);

}  // namespace basGlobal
