#include "addin/codegen/fragment_folders.h"

#include "addin/services/Ky_IniFile.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/text_utilities.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/vb/variant.h"

namespace basGlobal {

namespace {
constexpr int32_t kReferencesFile = 3;
constexpr int32_t kReferencesSection = 14;
}  // namespace

std::shared_ptr<ItemCollection> FragmentFolderItemsGet() {
  std::shared_ptr<ItemCollection> items;
  vb::TryCall([&] {
    auto file = std::make_shared<Ky_IniFile>();
    file->SetName(modIniVarsQuillo::IniFile2Name(kReferencesFile));
    if (file->Name().empty()) return;
    const std::string section = modIniVarsQuillo::Section2Name(kReferencesSection);
    if (!file->SectionExists(section)) return;
    items = std::make_shared<ItemCollection>();
    for (const auto& entry : *file->Item(section)->Items()) {
      if (entry->Name().empty()) continue;
      vb::TryCall([&] {
        items->Add(std::make_shared<clsItem>(clsItem{entry->Name(), entry->Value()}), entry->Name());
      });
    }
  });
  return items;
}

bool FragmentFolderCheck(const std::string& path) {
  return FragmentFolderCheck(path, FragmentFolderItemsGet());
}

bool FragmentFolderCheck(const std::string& path, const std::shared_ptr<ItemCollection>& references) {
  bool suits = true;
  vb::TryCall([&] {
    std::string rest = path;
    const std::string fragments = modCodeFolders::FragmentsFolder();
    if (vb::InStr(rest, fragments, vb::vbTextCompare) > 0) rest = vb::Mid(rest, vb::Len(fragments) + 1);
    rest = StrTrimChars(rest, "\\", 1);
    if (rest.empty() || !references) return;
    for (const std::string& folder : vb::Split(rest, "\\")) {
      const auto* reference = references->Find(folder);
      if (!reference) continue;
      if (!ReferencesSeen || !ReferencesSeen->Find(vb::CStr((*reference)->Value))) {
        suits = false;
        return;
      }
    }
  });
  return suits;
}

std::string FragmentHelpPagePath(const std::string& folderPath) {
  const std::string root = modCodeFolders::FragmentsFolder();
  std::string rel = folderPath;
  if (vb::TextEquals(vb::Left(rel, vb::Len(root)), root)) rel = vb::Mid(rel, vb::Len(root) + 1);
  rel = StrTrimChars(rel, "\\", 1);
  if (rel.empty()) return {};
  rel = vb::Replace(vb::Replace(rel, "\\", "_"), " ", "_");
  return modCodeFolders::BuildPath({modCodeFolders::BaseFolder(), "Help\\Fragments", rel + ".htm"});
}

}  // namespace basGlobal
