#pragma once
// The error-handler templates: the ".bas" files of the ErrorHandlers folder.
#include <memory>
#include <string>

#include "platform/vb/collection.h"

namespace basGlobal {

// The templates' names (file names without their extension) in the order the folder lists them;
// nullptr after a reported failure.
std::shared_ptr<vb::Collection<std::string>> ErrorHandlersList();

// The text of the named template (".bas" added unless the name has it, any case). Traps nothing: a
// name that is no plain file name raises 52, a missing template 53, each naming it; an include of the
// template that would fail raises as IncludesCheck does.
std::string ErrorHandlerTextGet(const std::string& name);

}  // namespace basGlobal
