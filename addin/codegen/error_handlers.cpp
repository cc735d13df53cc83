#include "addin/codegen/error_handlers.h"

#include "addin/codegen/templates.h"
#include "addin/services/clsFile.h"
#include "addin/services/file_utilities.h"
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

std::string ErrorHandlerTextGet(const std::string& name) {
  // The name comes from a list or a setting; it must not lead out of the templates' folder.
  if (name.find_first_of("\\/:") != std::string::npos || name.find("..") != std::string::npos)
    vb::Raise(vb::errBadFileNameOrNumber, "basGlobal.ErrorHandlerTextGet",
              "Not an error-handler template name: " + name);
  const std::string fileName =
      vb::StrComp(vb::Right(name, 4), ".bas", vb::vbTextCompare) == 0 ? name : name + ".bas";
  const std::string path = modCodeFolders::BuildPath({modCodeFolders::ErrorHandlersFolder(), fileName});
  if (!FileExists(path))
    vb::Raise(vb::errFileNotFound, "basGlobal.ErrorHandlerTextGet", "File not found: " + path);
  clsFile file;
  file.SetFullName(path);
  std::string text = file.Contents();
  // A template whose includes fail is refused before anything is written with it.
  IncludesCheck(text);
  return text;
}

}  // namespace basGlobal
