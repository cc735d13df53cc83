// The Search page: library members, project procedures and fragment files whose display text holds
// every word typed, the search history, and what a result row offers (its help string, the Line of
// Code or Fragment Builder, the procedure's code, the IDE's help, the fragment folder's help page).
#include <optional>

#include "addin/codegen/fragment_folders.h"
#include "addin/codegen/list_helpers.h"
#include "addin/model/code_pane.h"
#include "addin/model/model_upkeep.h"
#include "addin/model/project_model.h"
#include "addin/services/clsFolder.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/object_ref.h"
#include "addin/services/tool_windows.h"
#include "addin/toolwindows/commands_module.h"
#include "addin/toolwindows/docDirectAccess.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/ui/user.h"
#include "platform/vb/text.h"
#include "platform/win/shell.h"

namespace {

constexpr int32_t kHistory = 10;
constexpr int32_t SW_SHOWNORMAL = 1;

// The words as they are compared: trimmed and folded once per search.
std::vector<std::string> Folded(const std::vector<std::string>& words) {
  std::vector<std::string> folded;
  folded.reserve(words.size());
  for (const std::string& w : words) folded.push_back(vb::LCase(vb::Trim(w)));
  return folded;
}

// Every word occurs in the text, case ignored; no words at all match nothing.
bool Matches(const std::string& text, const std::vector<std::string>& folded) {
  if (folded.empty()) return false;
  const std::string hay = vb::LCase(text);
  for (const std::string& w : folded)
    if (hay.find(w) == std::string::npos) return false;
  return true;
}

// The path after the library root (compared without case), or the path itself when it lies elsewhere.
std::string AfterRoot(const std::string& path, const std::string& root) {
  return vb::TextEquals(vb::Left(path, vb::Len(root)), root) ? vb::Mid(path, vb::Len(root) + 1) : path;
}

void PaneFocus() {
  if (auto pane = ObjRef(VBInstance)->ActiveCodePane()) ObjRef(pane->Window())->SetFocus();
}

// The procedure's code window shown, the caret at column 1 of its header (below the comments the IDE
// counts to it), nothing selected.
void ProcedureShow(const Ky_ProcDef& procedure) {
  auto component =
      ObjRef(ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents())->Item(procedure.ModuleName());
  auto module = ObjRef(ObjRef(component)->CodeModule());
  auto pane = ObjRef(module->CodePane());
  pane->Show();
  const int32_t line =
      module->ProcBodyLine(procedure.Name(), static_cast<ide::vbext_ProcKind>(procedure.ProcKind()));
  pane->SetSelection(line, 1, line, 1);
}

}  // namespace

int32_t docDirectAccess::SelectedResult() const {
  const int32_t row = lstSearchResult->ListIndex();
  return row < 0 ? 0 : lstSearchResult->ItemData(row);
}

void docDirectAccess::cmdSearch_Click() {
  if (mblnBusy) return;
  mblnBusy = true;
  vb::Handler h("docDirectAccess.cmdSearch_Click");
  h.Trap([&] {
    SearchHistoryAdd();
    ui::Screen::SetMousePointer(ui::vbHourglass);
    lstSearchResult->Clear();
    basGlobal::ProjectModelSync();
    const auto words = Folded(vb::Split(cboSearchData->Text(), " "));
    mobjResults = std::make_shared<Ky_ProcDefs>();
    if (LibraryProcs) SearchInCollection(LibraryProcs->Items(), words, false);
    if (ProjectProcs) SearchInCollection(*ProjectProcs, words, true);
    FragmentsSearch(words);
    cmdShowInfo->SetEnabled(lstSearchResult->ListIndex() >= 0);
  });
  ui::Screen::SetMousePointer(ui::vbDefault);
  mblnBusy = false;
}

// Newest first, each text once (case ignored), at most ten.
void docDirectAccess::SearchHistoryAdd() {
  const std::string text = cboSearchData->Text();
  if (!vb::Trim(text).empty() && basGlobal::ListFindExact(*cboSearchData, text) == -1)
    cboSearchData->AddItem(text, 0);
  while (cboSearchData->ListCount() > kHistory) cboSearchData->RemoveItem(kHistory);
}

// Every result keeps its own position, also one whose display text another result has.
void docDirectAccess::SearchInCollection(const Ky_ProcDefs::Items_& procedures,
                                         const std::vector<std::string>& words, bool isCurrentProject) {
  vb::Handler h("docDirectAccess.SearchInCollection");
  h.Trap([&] {
    const int32_t base = isCurrentProject ? kProjectProcedure : kLibraryMember;
    for (const auto& procedure : procedures) {
      const std::string display =
          procedure->Name() + " (" +
          (isCurrentProject ? std::string("Current Project") : procedure->GroupName()) + ")";
      if (!Matches(display, words)) continue;
      mobjResults->AddProc(procedure, {});
      lstSearchResult->AddItem(display);
      lstSearchResult->SetItemData(lstSearchResult->NewIndex(), base + mobjResults->Count());
    }
  });
}

void docDirectAccess::FragmentsSearch(const std::vector<std::string>& words) {
  clsFolder root;
  if (!root.InitFolder(modCodeFolders::FragmentsFolder(), "*.bas")) return;
  mcolFragmentResults = std::make_shared<vb::Collection<std::shared_ptr<clsFile>>>();
  FragmentsGet(*mcolFragmentResults, root, words);
}

void docDirectAccess::FragmentsGet(vb::Collection<std::shared_ptr<clsFile>>& results, const clsFolder& folder,
                                   const std::vector<std::string>& words) {
  vb::Handler h("docDirectAccess.FragmentsGet");
  h.Trap([&] {
    for (const auto& sub : *ObjRef(folder.Folders()))
      if (basGlobal::FragmentFolderCheck(sub->FullPath())) FragmentsGet(results, *sub, words);
    const std::string root = modCodeFolders::FragmentsFolder();
    for (const auto& file : *ObjRef(folder.Files())) {
      if (!Matches(AfterRoot(file->FullName(), root), words)) continue;
      results.Add(file, file->FullName());
      const std::string folderText = vb::Replace(AfterRoot(file->Path(), root + "\\"), "\\", " ");
      lstSearchResult->AddItem(file->Name() + " (" + folderText + ")");
      lstSearchResult->SetItemData(lstSearchResult->NewIndex(), kFragment + results.Count());
    }
  });
}

void docDirectAccess::lstSearchResult_Click() {
  vb::TryCall([&] {
    cmdShowInfo->SetEnabled(lstSearchResult->ListIndex() >= 0);
    const int32_t data = SelectedResult();
    if (data >= kLibraryMember && data < kProjectProcedure)
      txtInfo->SetText(mobjResults->Items().Item(data - kLibraryMember)->HelpStr());
    else
      txtInfo->SetText({});
  });
}

void docDirectAccess::lstSearchResult_DblClick() {
  if (mblnBusy) return;
  vb::Handler h("docDirectAccess.lstSearchResult_DblClick");
  h.Trap([&] {
    const int32_t data = SelectedResult();
    if (data < kLibraryMember) return;
    PaneFocus();
    // The builders write at the caret of a code window. Without one, a project procedure is shown in
    // its own, as Show Info shows it; for anything else the developer is told why nothing opens.
    const bool codeWindow = basGlobal::IsCodeWindowActive();
    if (data >= kFragment) {
      const auto& file = *ObjRef(mcolFragmentResults->Item(data - kFragment));
      if (!codeWindow) {
        ui::MsgBox("Open a code window first: the Fragment Builder inserts " + file.Name() + " at its caret.",
                   ui::vbInformation);
        return;
      }
      basCommandsByName::FormOpen(LateBound::FormNamed("frmFragments"), true, true, file.Path(), true,
                                  file.FullName());
    } else {
      const int32_t position = data - (data >= kProjectProcedure ? kProjectProcedure : kLibraryMember);
      const auto& procedure = *ObjRef(mobjResults->Items().Item(position));
      if (!codeWindow) {
        if (data >= kProjectProcedure)
          ProcedureShow(procedure);
        else
          ui::MsgBox("Open a code window first: the Line of Code Builder writes the call to " +
                         procedure.Name() + " at its caret.",
                     ui::vbInformation);
        return;
      }
      auto builder = LateBound::FormNamed("frmCodeLineTLI");
      ui::CallByName(builder, "OpenedFromShortcutWindow", {true});
      basCommandsByName::FormOpen(builder, true, true, vb::Trim(procedure.Name()), true, false);
    }
  });
}

// Fails silently: a module that is gone, no project.
void docDirectAccess::cmdShowInfo_Click() {
  vb::TryCall([&] {
    const int32_t data = SelectedResult();
    if (data >= kFragment) {
      FragmentInfoGet();
    } else if (data >= kProjectProcedure) {
      ProcedureShow(*ObjRef(mobjResults->Items().Item(data - kProjectProcedure)));
    } else if (data >= kLibraryMember) {
      InfoGet();
    }
  });
}

// The IDE's help knows the member by the word at the caret, so the row's text goes into a module of
// its own for the moment. That module goes again, and the window comes back, whatever step fails.
void docDirectAccess::InfoGet() {
  vb::TryCall([&] {
    if (lstSearchResult->ListIndex() < 0) return;
    auto& vbe = *ObjRef(VBInstance);
    auto components = ObjRef(ObjRef(vbe.ActiveVBProject())->VBComponents());
    auto component = ObjRef(components->Add(ide::vbext_ct_StdModule));
    vb::TryCall([&] {
      auto module = ObjRef(component->CodeModule());
      const int32_t line = module->CountOfLines() + 1;
      module->InsertLines(line, lstSearchResult->Text());
      auto pane = ObjRef(module->CodePane());
      pane->SetSelection(line, 1, line, 1);
      ObjRef(DirectAccessWindow)->SetVisible(false);
      ui::SendKeys("{F1}", true);
      ObjRef(vbe.MainWindow())->SetFocus();
      ui::DoEvents();
      ObjRef(pane->Window())->SetFocus();
      ui::SendKeys("{F1}", true);
      ui::DoEvents();
    });
    vb::TryCall([&] { components->Remove(component); });
    vb::TryCall([&] { ObjRef(DirectAccessWindow)->SetVisible(true); });
  });
}

// The help page of the fragment's folder, as the library names it; a fragment in the root has none.
void docDirectAccess::FragmentInfoGet() {
  vb::Handler h("docDirectAccess.FragmentInfoGet");
  h.Trap([&] {
    const int32_t data = SelectedResult();
    if (data < kFragment) return;
    const auto& file = *ObjRef(mcolFragmentResults->Item(data - kFragment));
    const std::string page = basGlobal::FragmentHelpPagePath(file.Path());
    if (!page.empty()) win::ShellExecuteA(0, "open", page, std::nullopt, std::nullopt, SW_SHOWNORMAL);
  });
}
