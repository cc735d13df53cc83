#pragma once
// The "<cursor>" marker a template leaves where the caret should go once its code is inserted.
#include <cstdint>
#include <memory>

namespace ide {
class CodeModule;
}

namespace basGlobal {

// Removes every "<cursor>" marker (any letter case) from startLine on, in the given module or the
// active code pane's. Unless removeAll, the caret goes where a marker stood. False when there is no
// module to work on or no marker was found.
bool SetCursor(int32_t startLine, bool removeAll, const std::shared_ptr<ide::CodeModule>& module = nullptr);

}  // namespace basGlobal
