#include "addin/model/active_ide.h"

#include "platform/vb/error.h"

namespace active_ide {

std::string ProjectName() {
  vb::Raise(vb::errObjectNotSet);
}
std::string ModuleLines(int32_t, int32_t) {
  vb::Raise(vb::errObjectNotSet);
}
std::string ProcText(int32_t, int32_t&) {
  vb::Raise(vb::errObjectNotSet);
}

}  // namespace active_ide
