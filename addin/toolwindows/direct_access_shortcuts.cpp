// The Shortcuts page: the shortcut file read into records, the level from which each is listed, the
// list filled for the IDE's context, and a shortcut run.
#include <array>
#include <string_view>
#include <vector>

#include "addin/codegen/fragment_folders.h"
#include "addin/codegen/statement_commands.h"
#include "addin/services/clsFile.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/object_ref.h"
#include "addin/toolwindows/commands_module.h"
#include "addin/toolwindows/docDirectAccess.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/ui/form.h"
#include "platform/vb/text.h"

namespace {

constexpr int32_t kNeverListed = 3;

// The statement commands that need no procedure around the caret.
constexpr std::array<const char*, 4> kModuleCommands = {
    Statement::CommentLinesRemove, Statement::CommentLinesAdd, Statement::Folder, Statement::Filename};

struct Builder {
  const char* argument;
  const char* form;
};
constexpr std::array<Builder, 5> kBuilders = {{{"Variable", "frmVar"},
                                               {"Constant", "frmConst"},
                                               {"Property", "frmProperty"},
                                               {"Procedure", "frmProcedure"},
                                               {"Class", "frmClass"}}};

// A folder argument that would lead out of the library: a drive, a UNC or rooted path, or ".." above it.
bool LeavesLibrary(const std::string& folder) {
  if (folder.find(':') != std::string::npos || folder.starts_with('\\') || folder.starts_with('/'))
    return true;
  int32_t depth = 0;
  for (const std::string& part : vb::Split(vb::Replace(folder, "/", "\\"), "\\")) {
    if (vb::Trim(part) == "..")
      --depth;
    else if (!part.empty() && part != ".")
      ++depth;
    if (depth < 0) return true;
  }
  return false;
}

// The file's lines, each ended by CR LF, a lone LF or a lone CR, and then the empty line that its
// last line end leaves (one is taken to follow the last line); none for an empty file. A file saved
// as UTF-8 with its byte-order mark is read as the text it holds.
std::vector<std::string> FileLines(std::string text) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (text.starts_with(kUtf8Mark)) text = vb::FromUtf8(std::string_view(text).substr(kUtf8Mark.size()));
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  for (std::string_view line : ide::SplitCodeLines(text)) lines.emplace_back(line);
  if (!lines.back().empty()) lines.emplace_back();
  return lines;
}

}  // namespace

bool docDirectAccess::ShortcutsRead(const std::string& path) {
  mcolShortcuts.Clear();
  lstDirectAccess->Clear();
  clsFile file;
  file.SetFullName(path);
  const auto lines = FileLines(file.Bytes());
  for (const std::string& line : lines) {
    if (line.starts_with(';')) continue;
    const auto pieces = vb::Split(line, ",");
    auto record = std::make_shared<clsDirectAccess>();
    const auto piece = [&](size_t i) { return i < pieces.size() ? vb::Trim(pieces[i]) : std::string(); };
    record->Name = piece(0);
    record->Procedure = piece(1);
    record->Argument = piece(2);
    // A later line of a name already held is dropped.
    vb::TryCall([&] { mcolShortcuts.Add(record, record->Procedure.empty() ? std::string() : record->Name); });
  }
  return !lines.empty();
}

// Keywords count without case here, though only their exact form runs.
int32_t docDirectAccess::VisibilityOf(const clsDirectAccess& shortcut) {
  const std::string keyword = vb::LCase(shortcut.Procedure);
  const std::string& argument = shortcut.Argument;
  if (keyword == "procfragmentbuilder") {
    if (LeavesLibrary(argument)) return kNeverListed;
    return basGlobal::FragmentFolderCheck(
               modCodeFolders::BuildPath({modCodeFolders::FragmentsFolder(), argument}))
               ? 2
               : kNeverListed;
  }
  if (keyword == "proccodeline") return 2;
  if (keyword == "procopenbuilder") return argument == "Class" ? 0 : 1;
  if (keyword == "procquillo") {
    for (const char* command : kModuleCommands)
      if (argument == command) return 1;
    return 2;
  }
  return shortcut.Visibility;
}

void docDirectAccess::ListFill(int32_t level) {
  lstDirectAccess->Clear();
  for (const auto& shortcut : mcolShortcuts) {
    shortcut->Visibility = VisibilityOf(*shortcut);
    if (shortcut->Visibility <= level) lstDirectAccess->AddItem(shortcut->Name);
  }
}

// Whatever fails (a heading, no code pane to focus, a builder that cannot open) ends the run quietly.
void docDirectAccess::lstDirectAccess_DblClick() {
  vb::TryCall([&] {
    const std::string text = lstDirectAccess->Text();
    if (vb::Trim(text).empty() || text.starts_with("----")) return;
    const auto* found = mcolShortcuts.Find(text);
    if (!found) return;
    const clsDirectAccess& shortcut = **found;
    if (shortcut.Visibility != 0) ObjRef(ObjRef(ObjRef(VBInstance)->ActiveCodePane())->Window())->SetFocus();
    const std::string& argument = shortcut.Argument;
    if (shortcut.Procedure == "procFragmentBuilder") {
      if (LeavesLibrary(argument)) return;
      basCommandsByName::FormOpen(LateBound::FormNamed("frmFragments"), true, true,
                                  modCodeFolders::BuildPath({modCodeFolders::FragmentsFolder(), argument}),
                                  true, std::string());
    } else if (shortcut.Procedure == "procCodeLine") {
      auto builder = LateBound::FormNamed("frmCodeLineTLI");
      ui::CallByName(builder, "OpenedFromShortcutWindow", {true});
      basCommandsByName::FormOpen(builder, true, true, argument, true, false);
    } else if (shortcut.Procedure == "procOpenBuilder") {
      for (const Builder& b : kBuilders)
        if (vb::TextEquals(argument, b.argument)) {
          basCommandsByName::FormOpen(LateBound::FormNamed(b.form), !vb::TextEquals(argument, "Class"), true,
                                      std::string(), true, std::string());
          return;
        }
    } else if (shortcut.Procedure == "procQuillo") {
      ui::CallByName(LateBound::ModuleNamed("basQuillo").get(), "QuilloHandle", {argument, std::string()});
    }
  });
}
