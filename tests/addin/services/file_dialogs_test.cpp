// Tests addin/services/ComDlg.cpp, modFolderChoose.cpp.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "addin/services/ComDlg.h"
#include "addin/services/modFolderChoose.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_user.h"
#include "platform/win/paths.h"
#include "tests/support/support.h"
#include "tests/support/watching_user.h"

namespace {

using namespace std::string_literals;

// Drive C: is a folder of the sandbox, with C:\d holding a.txt and b.txt.
class FileDialogs : public tests::Sandbox {
 protected:
  // The sandbox comes first, since the folder, the mount and the two files all lie in it. The user
  // is shared with the ui: tests queue answers on it before a dialog opens and read afterwards
  // what the dialog was asked to show.
  void SetUp() override {
    Sandbox::SetUp();
    std::filesystem::create_directories(Linux("c/d"));
    win::Mount("C:", Linux("c"));
    WriteRaw("c/d/a.txt", "a");
    WriteRaw("c/d/b.txt", "b");
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
  }
  void TearDown() override {
    ui::ResetUi();
    // The ui must let go of the scripted user, or the next test could meet answers left over from
    // this one.
    ui::SetUser(nullptr);
    Sandbox::TearDown();
  }
  // Copies the collection into a vector, so that a whole list, order included, can be compared in
  // one expectation.
  static std::vector<std::string> Items(vb::Collection<std::string>& c) {
    std::vector<std::string> items;
    for (const auto& s : c) items.push_back(s);
    return items;
  }

  // Its fileDialogs and folderBrowsers hold one record per dialog shown, oldest first, cancelled
  // ones included.
  std::shared_ptr<tests::WatchingUser> user;
};

TEST_F(FileDialogs, FilterTextsAndArraysGiveTheSameDialog) {
  ComDlg piped, nuls, array;
  piped.SetFilter("All Files|*.*|Modules|*.bas;*.cls");
  // The s suffix is essential: as a plain C string the text would end at the first NUL and leave
  // just "All Files".
  nuls.SetFilter("All Files\0*.*\0Modules\0*.bas;*.cls"s);
  array.SetFilter(std::vector<std::string>{"All Files", "*.*", "Modules", "*.bas;*.cls"});
  for (ComDlg* dialog : {&piped, &nuls, &array}) {
    EXPECT_EQ(dialog->Filter(), std::nullopt);  // filter index 0
    // The index counts from 1, so 2 selects the Modules pair. Filter() returns it in the piped
    // form, whichever form was set.
    dialog->SetFilterIndex(2);
    EXPECT_EQ(dialog->Filter(), "Modules|*.bas;*.cls");
    // The answer has to be queued before the dialog opens. Cancelling is enough here, because the
    // request is recorded all the same and checked after the loop.
    user->CancelFile();
    EXPECT_FALSE(dialog->ShowOpen());
  }
  ASSERT_EQ(user->fileDialogs.size(), 3u);
  for (const auto& q : user->fileDialogs) {
    EXPECT_EQ(q.filters, (std::vector<std::pair<std::string, std::string>>{{"All Files", "*.*"},
                                                                           {"Modules", "*.bas;*.cls"}}));
    EXPECT_EQ(q.filterIndex, 2);
  }
}

TEST_F(FileDialogs, OneChosenFileSplitIntoItsParts) {
  ComDlg dialog;
  dialog.SetDialogTitle("Import");
  dialog.SetDirectory("C:\\d");
  dialog.SetFileName("start.txt");
  dialog.SetExtension(".BAS");
  user->ChooseFile("C:\\x.txt");
  ASSERT_TRUE(dialog.ShowOpen());
  EXPECT_EQ(user->fileDialogs[0].title, "Import");
  EXPECT_EQ(user->fileDialogs[0].initialDir, "C:\\d");
  EXPECT_EQ(user->fileDialogs[0].fileName, "start.txt");
  // The extension was set as ".BAS"; the dialog gets it without the dot and in lower case.
  EXPECT_EQ(user->fileDialogs[0].defaultExt, "bas");
  EXPECT_FALSE(user->fileDialogs[0].multiSelect);
  EXPECT_EQ(dialog.FileName(), "C:\\x.txt");
  EXPECT_EQ(dialog.FileTitle(), "x.txt");
  // The root keeps its backslash, while a deeper folder such as C:\d further down comes without
  // one.
  EXPECT_EQ(dialog.Directory(), "C:\\");
  EXPECT_EQ(dialog.Extension(), "txt");
  EXPECT_EQ(Items(dialog.FileNames()), std::vector<std::string>{"C:\\x.txt"});
  EXPECT_EQ(Items(dialog.FileTitles()), std::vector<std::string>{"x.txt"});

  // A name typed without an extension gets the default one; the same object adds to its lists.
  dialog.SetExtension(".html");
  user->ChooseFile("page");
  ASSERT_TRUE(dialog.ShowOpen());
  EXPECT_EQ(dialog.FileName(), "C:\\d\\page.htm");
  EXPECT_EQ(dialog.Directory(), "C:\\d");
  EXPECT_EQ(dialog.Extension(), "htm");
  EXPECT_EQ(Items(dialog.FileTitles()), (std::vector<std::string>{"x.txt", "page.htm"}));

  // Cancel leaves what the last choice gave; a name of 261 characters is not offered at all.
  dialog.SetFileName(std::string(261, 'n'));
  user->CancelFile();
  EXPECT_FALSE(dialog.ShowOpen());
  // The overlong name did not replace the earlier one. The dialog still offers start.txt, as the
  // files chosen since then do not change the name to start with either.
  EXPECT_EQ(user->fileDialogs[2].fileName, "start.txt");
  EXPECT_EQ(dialog.FileName(), "C:\\d\\page.htm");
  // With no earlier choice to keep, a cancelled dialog leaves the file name empty.
  ComDlg fresh;
  user->CancelFile();
  EXPECT_FALSE(fresh.ShowOpen());
  EXPECT_EQ(fresh.FileName(), "");
}

TEST_F(FileDialogs, SeveralFilesComeAsFolderAndNames) {
  struct Case {
    std::vector<std::string> chosen;
    std::string directory;
    std::vector<std::string> names, titles;
  } cases[] = {
      {{"C:\\d\\a.txt", "C:\\d\\b.txt"}, "C:\\d", {"C:\\d\\a.txt", "C:\\d\\b.txt"}, {"a.txt", "b.txt"}},
      {{"C:\\b", "C:\\a"}, "C:\\", {"C:\\b", "C:\\a"}, {"b", "a"}},  // the root, in the order chosen
  };
  for (const auto& c : cases) {
    // A new dialog for each case, because the lists of a reused one would still hold the files of
    // the case before.
    ComDlg dialog;
    dialog.SetAllowMultiSelect(true);
    user->ChooseFiles(c.chosen);
    ASSERT_TRUE(dialog.ShowOpen());
    EXPECT_TRUE(user->fileDialogs.back().multiSelect);
    // With several files there is no single name, so callers must read FileNames. Those are joined
    // from folder and name; the root already ends in a backslash, so "C:\" and "b" must give
    // "C:\b" without a second one.
    EXPECT_EQ(dialog.FileName(), "");
    EXPECT_EQ(dialog.Directory(), c.directory);
    EXPECT_EQ(Items(dialog.FileNames()), c.names);
    EXPECT_EQ(Items(dialog.FileTitles()), c.titles);
  }
}

TEST_F(FileDialogs, SaveTakesOneFileAsksBeforeOverwritingAndNeedsItsFolder) {
  ComDlg dialog;
  dialog.SetAllowMultiSelect(true);
  dialog.SetDialogTitle("Export");
  user->ChooseFile("C:\\nowhere\\x.txt").Answer(ui::vbOK);  // the folder does not exist: told, asked again
  user->ChooseFile("C:\\d\\a.txt").Answer(ui::vbNo);        // exists: not replaced, asked again
  user->ChooseFile("C:\\d\\b.txt").Answer(ui::vbYes);
  ASSERT_TRUE(dialog.ShowSave());
  // Multiple selection was switched on above, but saving ignores it.
  EXPECT_FALSE(user->fileDialogs[0].multiSelect);
  EXPECT_TRUE(user->fileDialogs[0].save);
  EXPECT_EQ(dialog.FileName(), "C:\\d\\b.txt");
  // No answer is left over, so each question was really asked. Three file dialogs and three
  // message boxes make the six lines of the transcript.
  EXPECT_EQ(user->Pending(), 0u);
  EXPECT_EQ(user->Transcript().size(), 6u);
}

TEST_F(FileDialogs, ReadOnlyBoxFollowsThePersonsAnswer) {
  ComDlg dialog;
  dialog.SetCheckBoxVisible(true);
  dialog.SetCheckBoxSelected(true);
  user->ChooseFile("C:\\d\\a.txt");  // the scripted answer leaves the box unticked
  ASSERT_TRUE(dialog.ShowOpen());
  // The property works both ways: it sets the box before the dialog and afterwards holds what the
  // person left there, here overwriting true.
  EXPECT_FALSE(dialog.CheckBoxSelected());
}

TEST_F(FileDialogs, FolderBrowserStartsAtTheFolderAndReportsItsErrors) {
  user->ChooseFolder("C:\\d");
  EXPECT_EQ(modFolderChoose::BrowseForFolder("Library Folder", "C:\\d", 0), "C:\\d");
  EXPECT_EQ(user->folderBrowsers[0].title, "Library Folder");
  EXPECT_EQ(user->folderBrowsers[0].startFolder, "C:\\d");

  user->CancelFolder();
  EXPECT_EQ(modFolderChoose::BrowseForFolder("Base Folder", "C:\\missing", 0), "");
  EXPECT_EQ(user->folderBrowsers[1].startFolder, "");  // a start that does not exist: the browser's default

  tests::ErrorLog log;
  // A chosen folder that does not exist gives error 76, path not found. It is logged, and the
  // result is empty just as after Cancel, so a caller cannot tell the two apart by the result.
  user->ChooseFolder("C:\\not there");
  EXPECT_EQ(modFolderChoose::BrowseForFolder("Base Folder", "", 0), "");
  EXPECT_EQ(log.entries, std::vector<std::string>{"76 modFolderChoose.BrowseForFolder"});
}

}  // namespace
