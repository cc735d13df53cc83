#pragma once
// One property written into a module of the active project: its member variable among the
// declarations, its procedures at the end, at a caret between procedures, or right after the member.
class clsProperty;

namespace basGlobal {

// True when everything was written; after a reported failure False, with what it had inserted removed.
bool BuildPropCodeLines(clsProperty& property, bool addToEnd);

}  // namespace basGlobal
