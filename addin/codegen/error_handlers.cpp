#include "addin/codegen/error_handlers.h"

#include "addin/services/modCodeFolders.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/files.h"

namespace basGlobal {

std::shared_ptr<vb::Collection<std::string>> ErrorHandlersList() {
  vb::Handler h("basGlobal.ErrorHandlersList");
  auto names = std::make_shared<vb::Collection<std::string>>();
  bool listed = h.Trap([&] {
    std::string file = win::Dir(modCodeFolders::BuildPath({modCodeFolders::ErrorHandlersFolder(), "*.bas"}));
    for (; !file.empty(); file = win::Dir()) names->Add(vb::Left(file, vb::Len(file) - 4));
  });
  return listed ? names : nullptr;
}

}  // namespace basGlobal
