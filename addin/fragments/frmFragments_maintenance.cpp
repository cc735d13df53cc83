// The Fragment Builder's library maintenance: New and Edit through the fragment editor, Delete, the
// in-place rename of a row, and the two pop-up menus that copy a fragment and paste a shortcut to it.
#include <string_view>

#include "addin/fragments/frmFragmentEditor.h"
#include "addin/fragments/frmFragments.h"
#include "addin/services/file_utilities.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "addin/services/text_utilities.h"
#include "platform/ui/user.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"

namespace {

// The three flags are 4 + 32 + 256. The last one makes No the default button, so a stray Enter
// keeps the file.
constexpr int32_t kDeleteQuestion = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;  // 292

// A name the file system takes for a file of its own in the row's folder.
bool NameIsValid(const std::string& name) {
  // A backslash, slash or colon would let the typed text name another place than the row's folder,
  // so "sub\x" is refused at its backslash.
  return name != "." && name != ".." && name.find_first_of("\\/:*?\"<>|") == std::string::npos &&
         !win::IsDeviceName(name);
}

}  // namespace

// Runs init before Show, so the editor is filled before it appears. It opens a tenth of this
// window's size in from its corner: Left 1000 and Width 5000 place it at 1500.
void frmFragments::EditorShow(const std::string& folder, const std::string& file) {
  const auto& editor = ui::Default<frmFragmentEditor>();
  editor->init(folder, file);
  editor->Move(Left() + Width() / 10, Top() + Height() / 10);
  editor->Show(ModalFlag);
}

void frmFragments::cmdNew_Click() {
  vb::TryCall([&] { EditorShow(mstrFolder, {}); });
  // The library again, the fragment saved last selected.
  vb::TryCall([&] { init(); });
}

void frmFragments::cmdEdit_Click() {
  vb::TryCall([&] {
    EditorShow(ObjRef(mobjFile)->Path(), mobjFile->NameWithExtension());
    // The same row is selected as before the edit, so the flag goes up before the click handler is
    // run by hand to show it again.
    mblnForce = true;
    lvList_ItemClick(lvList->SelectedItem());
  });
}

void frmFragments::cmdDel_Click() {
  vb::Handler h("frmFragments.cmdDel_Click");
  h.Trap([&] {
    auto row = lvList->SelectedItem();
    // With no row selected nothing is deleted; the library is only loaded again.
    if (!row) {
      init();
      return;
    }
    const bool shortcut = FragmentStore::IsShortcutRow(*row);
    // A shortcut row is looked up by the path in its Tag, any other row by its Key. The rename
    // handler writes a new path back to the same place, and the two must stay in step.
    auto entry = store_.mcolFiles->Item(shortcut ? row->Tag() : row->Key());
    const std::string question = std::string(shortcut ? "Do you want to delete the shortcut to the fragment '"
                                                      : "Do you want to delete the original fragment '") +
                                 entry->Name() + "'?";
    if (ui::MsgBox(question, kDeleteQuestion, Caption()) != ui::vbYes) return;
    // A refusal leaves by raising, so Delete below is not reached.
    FragmentStore::RefuseOutside(entry->FullName(), true, "deleted");
    // On failure the raise skips the two steps below, and the form keeps its file and its list.
    if (!entry->Delete())
      vb::Raise(vb::errPathFileAccess, {}, "The file " + entry->FullName() + " could not be deleted.");
    // The deleted file is let go before init loads the library again.
    mobjFile.reset();
    init();
  });
}

void frmFragments::mnuRename_Click() {
  vb::Handler h("frmFragments.mnuRename_Click");
  h.Trap([&] {
    // Only starts the edit, and only while the list has the focus; the renaming itself happens in
    // lvList_AfterLabelEdit.
    if (ActiveControl() == lvList.get()) lvList->StartLabelEdit();
  });
}

void frmFragments::lvList_AfterLabelEdit(int16_t& Cancel, std::string& NewString) {
  vb::Handler h("frmFragments.lvList_AfterLabelEdit");
  h.Trap([&] {
    auto row = ObjRef(lvList->SelectedItem());
    if (vb::TextEquals(NewString, row->Text())) return;
    if (!NameIsValid(NewString)) {
      Cancel = 1;
      ui::MsgBox("The name '" + NewString +
                     "' cannot be given to a fragment: it may not hold \\ / : * ? \" < > | nor be . or .. "
                     "nor a device's name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9)",
                 ui::vbExclamation, Caption());
      return;
    }
    const bool shortcut = FragmentStore::IsShortcutRow(*row);
    const std::string oldPath = shortcut ? row->Tag() : row->Key();
    // Set before the check because RefuseOutside leaves by raising: the handler then ends with
    // Cancel still 1. It is cleared only once the check has passed.
    Cancel = 1;  // refused: the old text comes back
    FragmentStore::RefuseOutside(store_.mcolFiles->Item(oldPath)->FullName(), true, "renamed");
    Cancel = 0;
    // Goes in as the typed name and comes back from the rename as the file's new path, which the
    // row then takes.
    std::string newPath = NewString;
    if (!store_.FragmentFileRename(*row, newPath)) {
      Cancel = 1;
      return;
    }
    if (shortcut) {
      row->SetTag(newPath);
    } else {
      row->SetKey(newPath);
      // The preview shows this row: Edit and Delete follow the file to its new name.
      if (mobjFile && mobjFile->FullName() == oldPath) mobjFile->SetFullName(newPath);
      if (mstrFile == oldPath) mstrFile = newPath;
    }
  });
}

void frmFragments::TreeMenuPrepare() {
  // The disabled state is set first, so each early return below leaves the command switched off.
  mnuCreateShortcut->SetCaption("Paste shortcut to ");
  mnuCreateShortcut->SetEnabled(false);
  if (!mobjShortcutSource) return;
  const std::string folder = basGlobal::PathWithSlash(ObjRef(tvFiles->SelectedItem())->Key());
  const std::string file = mobjShortcutSource->NameWithExtension();
  // For a source "Loop.txt" the folder may hold neither "Loop.txt.lnk" nor "Loop.txt" itself.
  if (basGlobal::FileExists(folder + file + ".lnk") || basGlobal::FileExists(folder + file)) return;
  mnuCreateShortcut->SetCaption("Paste shortcut to " + mobjShortcutSource->Name());
  mnuCreateShortcut->SetEnabled(true);
}

void frmFragments::tvFiles_MouseUp(int16_t Button, int16_t, float X, float Y) {
  if (Button != ui::vbRightButton) return;
  vb::TryCall([&] {
    auto selected = tvFiles->SelectedItem();
    // The menu's commands work on the selected node, so a click beside it or on another node opens
    // nothing.
    if (!selected || tvFiles->HitTest(X, Y) != selected) return;
    TreeMenuPrepare();
    PopupMenu(*mnuTvPopUp);
  });
}

void frmFragments::lvList_MouseUp(int16_t Button, int16_t, float X, float Y) {
  if (Button != ui::vbRightButton) return;
  vb::TryCall([&] {
    if (lvList->HitTest(X, Y)) {
      auto selected = lvList->SelectedItem();
      // Only an original can become the source of a shortcut.
      mnuCopyForShortcut->SetEnabled(selected && !FragmentStore::IsShortcutRow(*selected));
      PopupMenu(*mnuLvPopUp);
    } else {
      // A click on the list's empty area offers the menu of the selected folder instead.
      TreeMenuPrepare();
      PopupMenu(*mnuTvPopUp);
    }
  });
}

void frmFragments::mnuCopyForShortcut_Click() {
  // Cleared first, so a failed lookup leaves no earlier source behind to be pasted by mistake.
  mobjShortcutSource.reset();
  vb::TryCall([&] { mobjShortcutSource = store_.mcolFiles->Item(ObjRef(lvList->SelectedItem())->Key()); });
}

void frmFragments::mnuCreateShortcut_Click() {
  vb::Handler h("frmFragments.mnuCreateShortcut_Click");
  h.Trap([&] {
    if (!mobjShortcutSource) return;
    // Folder and target are kept as text because init reloads the library; node and row are then
    // found again by these keys.
    const std::string folder = ObjRef(tvFiles->SelectedItem())->Key();
    const std::string target = mobjShortcutSource->FullName();
    if (!store_.CreateShortCut(target, folder)) return;
    init();
    auto node = tvFiles->Nodes().Item(folder);
    tvFiles->SetSelectedItem(node);
    node->EnsureVisible();
    auto row = lvList->ListItems().Item(target);
    lvList->SetSelectedItem(row);
    row->EnsureVisible();
    // Reached only when everything above succeeded: one copy serves one paste, and a failed paste
    // keeps its source for another try.
    mobjShortcutSource.reset();
  });
}
