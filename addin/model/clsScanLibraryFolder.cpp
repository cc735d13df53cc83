#include "addin/model/clsScanLibraryFolder.h"

#include <vector>

#include "addin/model/source_lines.h"
#include "addin/services/modCodeFolders.h"
#include "platform/vb/error.h"
#include "platform/vb/like.h"
#include "platform/vb/text.h"
#include "platform/win/files.h"

namespace {

// The module's name from its "Attribute VB_Name" line, or else the file's name.
std::string ModuleNameOf(const std::string& text, clsFile& file) {
  const int32_t at = vb::InStr(text, "Attribute VB_Name", vb::vbTextCompare);
  if (at > 0) {
    const size_t line_end = text.find(vb::vbCrLf, static_cast<size_t>(at - 1));
    const std::string line = text.substr(
        static_cast<size_t>(at - 1),
        line_end == std::string::npos ? std::string::npos : line_end - static_cast<size_t>(at - 1));
    const size_t open = line.find('"');
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close != std::string::npos) return line.substr(open + 1, close - open - 1);
  }
  return file.Name();
}

}  // namespace

void clsScanLibraryFolder::init(Ky_ProcDefs& rcolProcedures, GroupCollection& rcolGroups) {
  vb::Handler h("clsScanLibrary.Init");
  h.Trap([&] {
    auto folder = std::make_shared<clsFolder>();
    if (!folder->InitFolder(modCodeFolders::LibraryFolder(), "*.bas")) return;
    files_.Clear();
    FilesFromFolderGet(folder);
    ProceduresGet(rcolProcedures, rcolGroups);
  });
}

void clsScanLibraryFolder::FilesFromFolderGet(const std::shared_ptr<clsFolder>& folder) {
  vb::Handler h("clsScanLibrary.FilesFromFolderGet");
  h.Trap([&] {
    if (!folder || !win::PathFileExistsA(folder->FullPath())) return;
    if (folder->Folders())
      for (const auto& sub : *folder->Folders()) FilesFromFolderGet(sub);
    if (folder->Files())
      for (const auto& file : *folder->Files()) vb::TryCall([&] { files_.Add(file, file->FullName()); });
  });
}

void clsScanLibraryFolder::ProceduresGet(Ky_ProcDefs& rcolProcedures, GroupCollection& rcolGroups) {
  vb::Handler h("clsScanLibrary.ProceduresGet");
  h.Trap([&] {
    for (const auto& file : files_) {
      const std::string text = file->Contents();
      const std::string module_name = ModuleNameOf(text, *file);
      auto group = std::make_shared<clsGroup>();
      group->Name = module_name;
      group->Project = "Library";
      vb::TryCall([&] { rcolGroups.Add(group, "Library." + module_name); });

      const std::vector<std::string> lines = vb::Split(text, vb::vbCrLf);
      for (size_t i = 0; i < lines.size(); ++i) {
        const std::string header = vb::Trim(lines[i]);
        std::string end_keyword;
        if (vb::Like(header, "Sub *") || vb::Like(header, "Public Sub *")) {
          end_keyword = "End Sub";
        } else if (vb::Like(header, "Function *") || vb::Like(header, "Public Function *")) {
          end_keyword = "End Function";
        } else {
          continue;
        }
        // The lines up to the one that ends the procedure in code (not in a comment or a literal).
        size_t last = i;
        while (last + 1 < lines.size() && !(lines[last].find(end_keyword) != std::string::npos &&
                                            basGlobal::ContainsInCode(lines[last], end_keyword)))
          ++last;
        if (last > i) {
          std::vector<std::string> procedure(lines.begin() + static_cast<std::ptrdiff_t>(i),
                                             lines.begin() + static_cast<std::ptrdiff_t>(last) + 1);
          auto record = std::make_shared<Ky_ProcDef>();
          record->Init2(vb::Join(procedure, vb::vbCrLf), module_name);
          rcolProcedures.AddProc(record, "Library." + record->Name());
        }
        i = last;
      }
    }
  });
}
