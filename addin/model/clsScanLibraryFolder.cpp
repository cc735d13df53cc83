#include "addin/model/clsScanLibraryFolder.h"

#include <vector>

#include "addin/model/module_lines.h"
#include "addin/services/modCodeFolders.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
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

      // Its public Subs and Functions, each from its header to its End line (a procedure without
      // one, to the next header or the end).
      const module_lines::Lines lines(text);
      for (int32_t n = 1; n <= lines.Count(); n = lines.Last(n) + 1) {
        const module_lines::Procedure* procedure = lines.ProcedureOf(n);
        if (!procedure || procedure->header != n || procedure->kind == "Property") continue;
        const std::string header = lines.Statement(n);
        if (!vb::StartsWithWords(header, {procedure->kind}) &&
            !vb::StartsWithWords(header, {"Public", procedure->kind}))
          continue;
        const int32_t last = procedure->end ? procedure->end : procedure->last;
        if (last <= lines.Last(n)) continue;
        std::string code(lines.Text(n));
        for (int32_t i = n + 1; i <= last; ++i) code.append(vb::vbCrLf).append(lines.Text(i));
        auto record = std::make_shared<Ky_ProcDef>();
        if (UnlessAnArgumentRepeats([&] { record->Init2(code, module_name); }))
          rcolProcedures.AddProc(record, "Library." + record->Name());
      }
    }
  });
}
