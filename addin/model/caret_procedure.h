#pragma once
// The procedure at the caret of the active code pane, as its argument records.
#include <memory>
#include <string>

#include "addin/model/Ky_ProcArgument.h"

namespace basGlobal {

// The arguments of the procedure at the caret, or nullptr when the caret is in no procedure (the two
// texts then keep their values). For a function, its name and return type are set as well.
std::shared_ptr<Ky_ProcArguments> qloCurProcArgsGet(std::string& functionName, std::string& returnType);

}  // namespace basGlobal
