/*
 * Runs the file dialogs, the folder browser, late-bound calls and the printable view against a
 * scripted user. The fixture installs that user and creates a temporary folder with two files; a
 * test queues choices and answers first, then calls the dialog, which takes them in that order.
 * The transcript keeps what was shown, and Pending tells whether part of the script was left over.
 * The settings form serves the tests of member calls and of controls on tabs.
 */
#include "platform/ui/user.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ui/button.h"
#include "platform/ui/describe.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"
#include "platform/ui/scripted_user.h"
#include "platform/ui/sstab.h"
#include "platform/ui/textbox.h"
#include "platform/win/paths.h"
#include "tests/support/support.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

class UserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetUi();
    SetUser(user);
    dir = folder.Linux();
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "a.bas") << "x";
    std::ofstream(dir / "b.cls") << "y";
    win_dir = win::WindowsPath(dir.string());
  }
  void TearDown() override { ResetUi(); }
  std::shared_ptr<ScriptedUser> user = std::make_shared<ScriptedUser>();
  tests::TempFolder folder;
  fs::path dir;
  std::string win_dir;
};

TEST_F(UserTest, OpenDialogFillsTheRecordAsWindowsDoes) {
  OpenFileName ofn;
  using namespace std::string_literals;
  // The s suffix keeps the null characters inside the literal; a plain C string would end at the
  // first one, after Modules.
  ofn.filter = "Modules\0*.bas\0All Files\0*.*\0\0"s;
  ofn.filterIndex = 1;
  ofn.initialDir = win_dir;
  ofn.flags = OFN_EXPLORER | OFN_FILEMUSTEXIST;
  user->ChooseFile("a.bas");
  ASSERT_NE(GetOpenFileNameA(ofn), 0);
  std::string full = win_dir + "\\a.bas";
  EXPECT_EQ(ofn.file, full + '\0');
  EXPECT_EQ(ofn.fileTitle, "a.bas");
  // Zero-based offset of the name in the full path; the extra 1 steps over the backslash.
  // fileExtension likewise points just past the dot.
  EXPECT_EQ(ofn.fileOffset, static_cast<int16_t>(win_dir.size() + 1));
  EXPECT_EQ(full.substr(static_cast<size_t>(ofn.fileExtension)), "bas");

  // Several files: the folder, then the names; a missing file is refused with a warning, then asked again.
  ofn.flags |= OFN_ALLOWMULTISELECT;
  ofn.maxFile = 13001;
  // The first choice names a missing file, the answer closes the warning, and the second choice
  // gives two files, one by full path and one by name, with filter 2.
  user->ChooseFiles({"missing.bas"}).Answer(vbOK).ChooseFiles({win_dir + "\\a.bas", "b.cls"}, 2);
  ASSERT_NE(GetOpenFileNameA(ofn), 0);
  // Null characters separate the folder and the names, and an additional one ends the list. With
  // several files there is no single title, so fileTitle is empty.
  EXPECT_EQ(ofn.file, win_dir + '\0' + "a.bas" + '\0' + "b.cls" + '\0' + '\0');
  EXPECT_EQ(ofn.filterIndex, 2);
  EXPECT_EQ(ofn.fileTitle, "");

  // Cancel leaves the record as it was.
  OpenFileName before = ofn;
  user->CancelFile();
  EXPECT_EQ(GetOpenFileNameA(ofn), 0);
  EXPECT_EQ(ofn.file, before.file);
  EXPECT_EQ(user->Pending(), 0u);
}

TEST_F(UserTest, SaveDialogAddsTheExtensionAndAsksBeforeReplacing) {
  OpenFileName ofn;
  ofn.initialDir = win_dir;
  ofn.defExt = "bas";
  ofn.flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
  // a becomes a.bas, which exists, and No goes back to the dialog; nofolder\c fails on its path,
  // and OK goes back again; c is new and becomes c.bas. That makes three dialogs and two messages,
  // the five transcript entries, with the messages at 1 and 3.
  user->ChooseFile("a").Answer(vbNo).ChooseFile("nofolder\\c").Answer(vbOK).ChooseFile("c");
  ASSERT_NE(GetSaveFileNameA(ofn), 0);
  EXPECT_EQ(ofn.fileTitle, "c.bas");
  const auto& t = user->Transcript();
  ASSERT_EQ(t.size(), 5u);
  EXPECT_NE(t[1].find("a.bas already exists."), std::string::npos) << t[1];
  EXPECT_NE(t[3].find("Path does not exist."), std::string::npos) << t[3];
}

TEST_F(UserTest, FolderBrowserStartsWhereTheCallbackSaysAndReturnsThePath) {
  BrowseInfo info;
  info.title = "Choose the base folder";
  info.flags = BIF_RETURNONLYFSDIRS;
  info.callback = [&](int32_t hwnd, int32_t msg, int32_t) {
    // The 1 says that the last argument is a path string and not an item id.
    if (msg == BFFM_INITIALIZED) SendMessageA(hwnd, BFFM_SETSELECTIONA, 1, win_dir + "\\sub");
    return 0;
  };
  user->ChooseFolder(win_dir + "\\sub").CancelFolder();
  int32_t id = SHBrowseForFolderA(info);
  std::string path;
  ASSERT_TRUE(SHGetPathFromIDListA(id, path));
  EXPECT_EQ(path, win_dir + "\\sub");
  EXPECT_EQ(SHBrowseForFolderA(info), 0);
  EXPECT_NE(user->Transcript().front().find("Choose the base folder"), std::string::npos);
}

class frmSettings : public Form {
 public:
  std::shared_ptr<SSTab> tabOptions = Add<SSTab>("tabOptions");
  std::shared_ptr<TextBox> txtDeveloper = Add<TextBox>("txtDeveloper", tabOptions.get(), 0);
  std::shared_ptr<ComboBox> cboDefaultErrorHandle =
      Add<ComboBox>("cboDefaultErrorHandle", tabOptions.get(), 1);
  std::shared_ptr<CommandButton> cmdOK = Add<CommandButton>("cmdOK");
  std::vector<std::string> calls;
  frmSettings() : Form("frmSettings") {}

  vb::Variant CallByName(std::string_view member, Args& args) override {
    // Built once and shared by all instances, so the handlers take the form as a parameter and
    // capture nothing. Names match without regard to case, and the number is the most arguments
    // allowed: init accepts one, and three give 450.
    static const DispatchTable<frmSettings> table =
        DispatchTable<frmSettings>()
            .Add("init", 2,
                 [](frmSettings& f, Args& a) {
                   f.calls.push_back("init " + vb::CStr(Arg(a, 0)) + (vb::IsEmpty(Arg(a, 1)) ? " -" : " +"));
                 })
            .Add("cboDefaultErrorHandle_Click", 0, [](frmSettings& f, Args&) {
              f.calls.push_back("click");
              return vb::Variant(true);
            });
    return table.Call(*this, member, args);
  }

 protected:
  void Design() override {
    SetCaption("Settings");
    tabOptions->SetTabs(2);
    tabOptions->SetTabCaption(0, "Developer");
    tabOptions->SetTabCaption(1, "Error Handling");
    cboDefaultErrorHandle->SetStyle(vbComboDropdownList);
    cboDefaultErrorHandle->AddItem("None");
    cboDefaultErrorHandle->AddItem("Standard");
    cmdOK->SetCaption("OK");
  }
};

TEST_F(UserTest, LateBoundCallsByMemberName) {
  auto form = std::make_shared<frmSettings>();
  CallByName(form, "INIT", {vb::Variant("x")});
  EXPECT_EQ(vb::CBool(CallByName(form, "cbodefaulterrorhandle_click")), true);
  EXPECT_EQ(form->calls, (std::vector<std::string>{"init x -", "click"}));
  EXPECT_EQ(tests::ErrorOf([&] { CallByName(form, "cboForm_Click"); }), 438);
  EXPECT_EQ(tests::ErrorOf([&] { CallByName(form, "init", {1, 2, 3}); }), 450);
  EXPECT_EQ(tests::ErrorOf([&] { CallByName(std::shared_ptr<frmSettings>(), "init"); }), 91);
  EXPECT_EQ(tests::ErrorOf([&] { CallByName(std::make_shared<Form>("frmPlain"), "init"); }), 438);
}

TEST_F(UserTest, ControlsOnAnotherTabAreOutOfReachAndThePrintableViewShowsIt) {
  auto form = std::make_shared<frmSettings>();
  form->Show();
  // The combo sits on tab 1 while tab 0 is in front, so the person can't reach it until the tab is
  // picked by caption.
  EXPECT_THROW(Perform(*form, {DialogAction::Set, "cboDefaultErrorHandle", "Standard", 0}), vb::Error);
  Perform(*form, {DialogAction::Set, "tabOptions", "error handling", 0});
  Perform(*form, {DialogAction::Set, "cboDefaultErrorHandle", "Standard", 0});
  EXPECT_EQ(form->cboDefaultErrorHandle->ListIndex(), 1);
  EXPECT_EQ(Describe(*form),
            "\"Settings\" (frmSettings)\n"
            "    SSTab tabOptions = \"Error Handling\" of [Developer, Error Handling]\n"
            "    TextBox txtDeveloper (hidden or disabled)\n"
            "  * ComboBox cboDefaultErrorHandle = \"Standard\" of [None, Standard]\n"
            "    CommandButton cmdOK \"OK\"\n");
  // The star marks the default button, the second one because of vbDefaultButton2; the numbers are
  // the values the buttons return.
  EXPECT_EQ(
      Describe(MessageBoxQuestion{"Overwrite?", vbYesNoCancel + vbExclamation + vbDefaultButton2, "Quillo"}),
      "Message box \"Quillo\" (Exclamation):\nOverwrite?\nButtons: [Yes]=6 [No*]=7 [Cancel]=2\n");
}

// A name holding a line break cannot pass for a line of the view: a list entry stays on its line, and a
// prompt keeps only its own line breaks (CR LF).
TEST_F(UserTest, ThePrintableViewKeepsANamesLineBreakOnItsLine) {
  auto form = std::make_shared<frmSettings>();
  form->Show();
  form->cboDefaultErrorHandle->AddItem("Orders\r\n    CommandButton cmdKill");
  form->cboDefaultErrorHandle->AddItem("two\nlines\r");
  const std::string view = Describe(*form);
  EXPECT_NE(view.find("of [None, Standard, Orders\\x0D\\x0A    CommandButton cmdKill, two\\x0Alines\\x0D]"),
            std::string::npos)
      << view;
  // Only CR LF pairs break lines here: the lone LF after a and the lone CR after b are escaped, so
  // the prompt cannot imitate the line of buttons.
  EXPECT_EQ(Describe(MessageBoxQuestion{"Left out:\r\na\nButtons: [Yes]=6\r\nb\r", vbOKOnly, "Quillo"}),
            "Message box \"Quillo\":\nLeft out:\r\na\\x0AButtons: [Yes]=6\r\nb\\x0D\nButtons: [OK*]=1\n");
  // OnOneLine escapes even CR LF and tabs, whereas ShownText keeps both and escapes other control
  // characters such as \x01.
  EXPECT_EQ(OnOneLine("a\r\nb"), "a\\x0D\\x0Ab");
  EXPECT_EQ(OnOneLine("a\tb\x1B[2J\x7F"), "a\\x09b\\x1B[2J\\x7F");
  EXPECT_EQ(ShownText("a\tb\x01\r\n"), "a\tb\\x01\r\n");
}

}  // namespace
}  // namespace ui
