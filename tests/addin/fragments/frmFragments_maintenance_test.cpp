// The library kept from the Fragment Builder: Delete and its questions, the in-place rename, the
// two pop-up menus that copy a fragment and paste a shortcut to it, New and Edit through the editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "addin/fragments/frmFragmentEditor.h"
#include "addin/fragments/frmFragments.h"
#include "platform/com/shell_link.h"
#include "platform/ui/screen.h"
#include "platform/vb/faults.h"
#include "tests/addin/fragments/builder_fixture.h"
#include "tests/support/file_sums.h"

namespace fragments_test {
namespace {

class Maintenance : public BuilderTest {
 protected:
  void AddinFiles() override {
    Fragment("Loops/Loop.bas", "Do\r\nLoop\r\n");
    Fragment("Loops/For.bas", "For i = 1 To 2\r\nNext\r\n");
    Link("Favourites/Loop.bas.lnk", "Loops\\Loop.bas");
    std::filesystem::create_directories(Linux("addin/quillo/Fragments/Empty"));
  }
  // A shell link below the root pointing at rel below the root.
  void Link(const std::string& rel, const std::string& targetRel) const {
    com::ShellLink link;
    link.targetPath = Lib(targetRel);
    WriteRaw("addin/quillo/Fragments/" + rel, com::WriteShellLink(link));
  }
  std::string LinkTarget(const std::string& rel) const {
    return com::ReadShellLink(ReadRaw("addin/quillo/Fragments/" + rel), rel).targetPath;
  }
  bool Exists(const std::string& rel) const {
    return std::filesystem::exists(Linux("addin/quillo/Fragments/" + rel));
  }
  // The builder shown modeless in folder, as a person sees it.
  frmFragments& Shown(const std::string& folder, const std::string& fragment = {}) {
    Caret("modMain", 67, 5);
    auto& form = Open(folder, fragment.empty() ? std::string() : Lib(fragment));
    form.Show(ui::vbModeless);
    return form;
  }
  static std::vector<std::string> Rows(const frmFragments& form) {
    std::vector<std::string> rows;
    for (const auto& row : form.lvList->ListItems().All())
      rows.push_back(row->Text() + (FragmentStore::IsShortcutRow(*row) ? " ~" : ""));
    return rows;
  }
  // The name a person types over the selected row's text, Enter ending it.
  static int16_t Rename(frmFragments& form, std::string name) {
    int16_t cancel = 0;
    form.lvList_AfterLabelEdit(cancel, name);
    if (cancel == 0) form.lvList->SelectedItem()->SetText(name);
    return cancel;
  }
};

TEST_F(Maintenance, DeleteAsksByKindAndRemovesOnlyTheAnsweredFile) {
  auto& form = Shown("Favourites");
  ASSERT_EQ(Rows(form), std::vector<std::string>{"Loop ~"});
  user->Answer(ui::vbNo).Answer(ui::vbYes);
  form.cmdDel_Click();
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt, "Do you want to delete the shortcut to the fragment 'Loop.bas'?");
  EXPECT_EQ(user->boxes[0].buttons, 292);
  EXPECT_EQ(user->boxes[0].title, "Fragment Builder");
  EXPECT_TRUE(Exists("Favourites/Loop.bas.lnk"));
  EXPECT_EQ(Rows(form), std::vector<std::string>{"Loop ~"});
  // Yes: the link goes, its target stays, and the folder is listed again.
  form.cmdDel_Click();
  EXPECT_FALSE(Exists("Favourites/Loop.bas.lnk"));
  EXPECT_TRUE(Exists("Loops/Loop.bas"));
  EXPECT_EQ(form.tvFiles->SelectedItem()->Key(), Lib("Favourites"));
  EXPECT_EQ(Rows(form), std::vector<std::string>{});
  EXPECT_FALSE(form.cmdDel->Enabled());
  // Without a row Delete only reloads.
  form.cmdDel_Click();
  EXPECT_EQ(user->boxes.size(), 2u);
  // A fragment row, through the list's menu.
  form.tvFiles->UserSet(Lib("Loops"));
  form.lvList->UserSet("For");
  user->Answer(ui::vbYes);
  form.mnuDelete->Click.Raise();
  EXPECT_EQ(user->boxes.back().prompt, "Do you want to delete the original fragment 'For'?");
  EXPECT_FALSE(Exists("Loops/For.bas"));
  EXPECT_EQ(Rows(form), std::vector<std::string>{"Loop"});
  EXPECT_EQ(user->Pending(), 0u);
  ui::Unload(form);
}

TEST_F(Maintenance, AFailedDeleteIsReportedNamingTheFile) {
  auto& form = Shown("Loops");
  vb::InjectFault("win.Kill", 75);
  tests::ErrorLog log;
  user->Answer(ui::vbYes);
  form.cmdDel_Click();
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].source, "frmFragments.cmdDel_Click");
  EXPECT_NE(log.reports[0].description.find(Lib("Loops\\For.bas")), std::string::npos)
      << log.reports[0].description;
  EXPECT_TRUE(Exists("Loops/For.bas"));
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"For", "Loop"}));
  ui::Unload(form);
}

TEST_F(Maintenance, RenameMovesTheFileOrPutsTheOldTextBack) {
  auto& form = Shown("Loops");
  ASSERT_EQ(form.lvList->SelectedItem()->Text(), "For");
  tests::ErrorLog log;
  // Another letter case: the text as typed, nothing on disk.
  EXPECT_EQ(Rename(form, "FOR"), 0);
  EXPECT_TRUE(Exists("Loops/For.bas"));
  // Taken, empty or not a file name: the old text back; only the last one says why.
  EXPECT_EQ(Rename(form, "Loop"), 1);
  EXPECT_EQ(Rename(form, ""), 1);
  EXPECT_TRUE(user->boxes.empty());
  // A device's name, with an extension or a blank after it too, is no file's name on Windows.
  const std::vector<std::string> bad = {"a\\b", "..", "x:y", "wh?", "CON", "nul", "Com1", "LPT9 ", "aux.txt"};
  for (const auto& name : bad) {
    user->Answer(ui::vbOK);
    EXPECT_EQ(Rename(form, name), 1) << name;
  }
  EXPECT_EQ(user->boxes.size(), bad.size());
  EXPECT_EQ(Rows(form), (std::vector<std::string>{"FOR", "Loop"}));  // as typed in other case above
  EXPECT_TRUE(Exists("Loops/For.bas"));
  EXPECT_TRUE(Exists("Loops/Loop.bas"));
  // A new name: the file moves, the row takes the new key, and Edit opens the moved file.
  EXPECT_EQ(Rename(form, "Cycle"), 0);
  EXPECT_TRUE(Exists("Loops/Cycle.bas"));
  EXPECT_FALSE(Exists("Loops/For.bas"));
  EXPECT_EQ(form.lvList->SelectedItem()->Key(), Lib("Loops\\Cycle.bas"));
  std::string caption;
  user->watch = [&](ui::Form& dialog) { caption = dialog.Caption(); };
  user->Close();
  form.cmdEdit_Click();
  EXPECT_EQ(caption, "Cycle.bas (edit)");
  EXPECT_EQ(log.entries, std::vector<std::string>{});
  ui::Unload(form);
}

TEST_F(Maintenance, RenamingAShortcutKeepsItsExtensionAndTarget) {
  auto& form = Shown("Favourites");
  EXPECT_EQ(Rename(form, "Cycle"), 0);
  EXPECT_TRUE(Exists("Favourites/Cycle.lnk"));
  EXPECT_EQ(LinkTarget("Favourites/Cycle.lnk"), Lib("Loops\\Loop.bas"));
  EXPECT_EQ(form.lvList->SelectedItem()->Tag(), Lib("Favourites\\Cycle.lnk"));
  ui::Unload(form);
}

// Rename from the list's menu: only while the list has the focus.
TEST_F(Maintenance, TheRenameItemEditsTheRowInPlace) {
  auto& form = Shown("Loops");
  form.cmdOK->SetFocus();
  form.mnuRename_Click();
  EXPECT_FALSE(form.lvList->Editing());
  form.lvList->SetFocus();
  form.mnuRename_Click();
  ASSERT_TRUE(form.lvList->Editing());
  ui::SendKeys("Repeat~");
  EXPECT_TRUE(Exists("Loops/Repeat.bas"));
  EXPECT_EQ(form.lvList->SelectedItem()->Text(), "Repeat");
  ui::Unload(form);
}

TEST_F(Maintenance, ACopiedFragmentIsPastedAsAShortcutWhereItIsNotYet) {
  auto& form = Shown("Loops");
  // Nothing copied: the tree's item is disabled and names nothing.
  user->Close();
  form.lvList_MouseUp(ui::vbRightButton, 0, 100, 3000);  // empty space below the rows
  EXPECT_EQ(form.mnuCreateShortcut->Caption(), "Paste shortcut to ");
  EXPECT_FALSE(form.mnuCreateShortcut->Enabled());
  // Copy "Loop" from its row's menu.
  form.lvList->UserSet("Loop");
  user->Click("mnuCopyForShortcut");
  form.lvList->UserRightClick("Loop");
  EXPECT_TRUE(form.mnuCopyForShortcut->Enabled());
  // Its own folder holds the file, Favourites the link: the item stays disabled there.
  user->Close();
  form.tvFiles->UserRightClick(Lib("Loops"));
  EXPECT_FALSE(form.mnuCreateShortcut->Enabled());
  form.tvFiles->UserSet(Lib("Favourites"));
  user->Close();
  form.tvFiles->UserRightClick(Lib("Favourites"));
  EXPECT_FALSE(form.mnuCreateShortcut->Enabled());
  // A right click on a node other than the selected one shows nothing.
  form.tvFiles->UserRightClick(Lib("Empty"));
  EXPECT_EQ(user->Pending(), 0u);
  // "Copy for Shortcut" is disabled on a shortcut row.
  user->Close();
  form.lvList->UserRightClick("Loop");
  EXPECT_FALSE(form.mnuCopyForShortcut->Enabled());
  // Pasted into Empty: a real link, listed grey, its row selected, the copy gone.
  form.tvFiles->UserSet(Lib("Empty"));
  user->Click("mnuCreateShortcut");
  form.tvFiles->UserRightClick(Lib("Empty"));
  EXPECT_EQ(form.mnuCreateShortcut->Caption(), "Paste shortcut to Loop");
  EXPECT_EQ(LinkTarget("Empty/Loop.bas.lnk"), Lib("Loops\\Loop.bas"));
  EXPECT_EQ(form.tvFiles->SelectedItem()->Key(), Lib("Empty"));
  EXPECT_EQ(Rows(form), std::vector<std::string>{"Loop ~"});
  EXPECT_EQ(form.lvList->SelectedItem()->Key(), Lib("Loops\\Loop.bas"));
  user->Close();
  form.tvFiles->UserRightClick(Lib("Empty"));
  EXPECT_EQ(form.mnuCreateShortcut->Caption(), "Paste shortcut to ");
  EXPECT_EQ(user->Pending(), 0u);
  EXPECT_FALSE(user->Failure());
  ui::Unload(form);
}

// Symbolic links that lead out of the library: nothing is written or deleted through them, each
// refusal names the file, and every file in and out of the library keeps its bytes. A fragment that is
// a link itself may go: only the link is removed.
TEST_F(Maintenance, NoWriteOrDeleteLandsOutsideTheLibrary) {
  namespace fs = std::filesystem;
  WriteRaw("outside/victim.bas", "precious\r\n");
  WriteRaw("outside/linked/Trap.bas", "mine\r\n");
  fs::create_directories(Linux("addin/quillo/Fragments/Alias"));
  fs::create_symlink(Linux("outside/victim.bas"), Linux("addin/quillo/Fragments/Alias/Victim.bas"));
  fs::create_directory_symlink(Linux("outside/linked"), Linux("addin/quillo/Fragments/Linked"));
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* source;             // of the one report; "" for none
    std::string named;              // the file the report names
    std::vector<std::string> gone;  // entries that may vanish, below the test's folder
  } cases[] = {
      {"Edit and Save of a fragment linked out",
       [&] {
         auto& form = Shown("Alias");
         user->Set("txtContent", "hacked\r\n").Click("cmdSave").Click("cmdClose");
         form.cmdEdit_Click();
       },
       "frmFragmentEditor.cmdSave_Click",
       Lib("Alias\\Victim.bas"),
       {}},
      {"Save As chosen outside",
       [&] {
         auto& form = Shown("Loops");
         user->Set("txtContent", "new\r\n")
             .Click("cmdSave")
             .ChooseFile(Root("outside\\new.bas"))
             .Click("cmdClose");
         form.cmdNew_Click();
       },
       "frmFragmentEditor.cmdSave_Click",
       Root("outside\\new.bas"),
       {}},
      {"Rename in a linked folder",
       [&] {
         auto& form = Shown("Linked");
         EXPECT_EQ(Rename(form, "Moved"), 1);
         EXPECT_EQ(form.lvList->SelectedItem()->Text(), "Trap");
       },
       "frmFragments.lvList_AfterLabelEdit",
       Lib("Linked\\Trap.bas"),
       {}},
      {"Paste a shortcut into a linked folder",
       [&] {
         auto& form = Shown("Loops");
         form.lvList->UserSet("Loop");
         form.mnuCopyForShortcut_Click();
         form.tvFiles->UserSet(Lib("Linked"));
         form.mnuCreateShortcut_Click();
       },
       "frmFragments.CreateShortCut",
       Lib("Linked\\Loop.bas.lnk"),
       {}},
      {"Delete in a linked folder",
       [&] {
         auto& form = Shown("Linked");
         user->Answer(ui::vbYes);
         form.cmdDel_Click();
       },
       "frmFragments.cmdDel_Click",
       Lib("Linked\\Trap.bas"),
       {}},
      {"Delete of a fragment that is a link",
       [&] {
         auto& form = Shown("Alias");
         user->Answer(ui::vbYes);
         form.cmdDel_Click();
       },
       "",
       "",
       {"addin/quillo/Fragments/Alias/Victim.bas"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto expected = tests::FileSums(Linux());
    for (const auto& rel : c.gone) expected.erase(rel);
    tests::ErrorLog log;
    c.act();
    if (*c.source) {
      EXPECT_EQ(log.reports.size(), 1u) << testing::PrintToString(log.entries);
      if (log.reports.empty()) log.reports.push_back({});
      EXPECT_EQ(log.reports[0].number, vb::errPathFileAccess);
      EXPECT_EQ(log.reports[0].source, c.source);
      EXPECT_NE(log.reports[0].description.find(c.named), std::string::npos) << log.reports[0].description;
    } else {
      EXPECT_EQ(log.entries, std::vector<std::string>{});
    }
    EXPECT_EQ(tests::FileSums(Linux()), expected);
    EXPECT_EQ(user->Pending(), 0u);
    ui::Unload(*ui::Default<frmFragments>());
  }
}

// New: the editor over the builder, a tenth of its size from its corner; the saved fragment selected
// after the reload. Edit: the preview reads the file again.
TEST_F(Maintenance, NewAndEditOpenTheEditorAndShowWhatItSaved) {
  auto& form = Shown("Loops");
  form.Move(1000, 2000, 9690, 5400);
  int32_t left = 0, top = 0;
  std::string caption;
  user->watch = [&](ui::Form& dialog) {
    if (dialog.Name() != "frmFragmentEditor") return;
    left = dialog.Left();
    top = dialog.Top();
    caption = dialog.Caption();
  };
  user->Set("txtContent", "Beep\r\n").Click("cmdSave").ChooseFile(Lib("Loops\\Beep.bas"));
  user->Click("cmdClose");
  form.cmdNew_Click();
  EXPECT_EQ(caption, "Fragment Editor");
  EXPECT_EQ(left, 1000 + 969);
  EXPECT_EQ(top, 2000 + 540);
  EXPECT_EQ(ReadRaw("addin/quillo/Fragments/Loops/Beep.bas"), "Beep\r\n");
  EXPECT_EQ(form.tvFiles->SelectedItem()->Key(), Lib("Loops"));
  EXPECT_EQ(form.lvList->SelectedItem()->Key(), Lib("Loops\\Beep.bas"));
  EXPECT_EQ(form.rtxtContent->Text(), "Beep\r\n");
  user->Set("txtContent", "Beep 2\r\n").Click("cmdSave").Click("cmdClose");
  form.cmdEdit_Click();
  EXPECT_EQ(caption, "Beep.bas (edit)");
  EXPECT_EQ(form.rtxtContent->Text(), "Beep 2\r\n");
  EXPECT_EQ(user->Pending(), 0u);
  EXPECT_FALSE(user->Failure());
  ui::Unload(form);
}

}  // namespace
}  // namespace fragments_test
