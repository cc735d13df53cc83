#pragma once
// The error-handler templates: the ".bas" files of the ErrorHandlers folder.
#include <memory>
#include <string>

#include "platform/vb/collection.h"

namespace basGlobal {

// The templates' names (file names without their extension) in the order the folder lists them;
// nullptr after a reported failure.
std::shared_ptr<vb::Collection<std::string>> ErrorHandlersList();

}  // namespace basGlobal
