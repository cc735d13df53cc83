#pragma once
// The active code window and its caret, as the model, the form opener, the IDE watcher, the statement
// commands and the code writers read them. Each call reads the IDE afresh; nothing is kept.
#include <cstdint>
#include <string>

#include "platform/ide/enums.h"

namespace basGlobal {

// The indent unit: as many blanks as the IDE's tab width, four when the registry has none.
std::string TabIndentGet();

// A project is open and the IDE's active window is a code window. No trap of its own: without an
// active window the error reaches the caller.
bool IsCodeWindowActive();

// The procedure at the caret of the active code pane, judged by the line where the selection ends.
// Without bodyOnly, True when the IDE names a procedure for it. With bodyOnly, also its body line and
// whether the caret is on the header or its continuation lines, and True only from the header to the
// last non-blank line (the name emptied otherwise). False, name untouched, without an active pane.
bool CurrentProcGet(bool bodyOnly, std::string& procName, int32_t& bodyLine, bool* onHeader = nullptr,
                    ide::vbext_ProcKind* procKind = nullptr);

// The text of the line where the selection ends (or starts, with fromStart); line and column are set
// to that end of it. "" when there is no pane to read.
std::string CurrentLineGet(int32_t& line, int32_t& column, bool fromStart);

// The leading blanks of a line of the active module; a line that starts in column 1, or is blank,
// takes the line above's. 0 when there is no line above.
int32_t LineIndentGet(int32_t line);

// The indentation for code put in at the caret: the caret line's (LineIndentGet; the first line's of
// a continued statement), on a blank line the caret's own column when further right, and never 0
// (one indent unit then).
int16_t CurrentIndentGet();

// The word selected within one line, cleaned of blanks, punctuation and quotes; "" when nothing or
// several lines are selected, or the cleaned word has 32 characters or more. selected receives the raw
// selection whenever one line is selected.
std::string CurrentWordGet(std::string& selected);

}  // namespace basGlobal
