// The "Hel&p" menu clicked through the command bar with the add-in connected on the sample project:
// what each item opened.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/shell/Connect.h"
#include "addin/shell/clsHtmlHelp.h"
#include "addin/shell/frmTip.h"
#include "addin/shell/globals.h"
#include "addin/shell/modIniVarsQuillo.h"
#include "platform/com/htmlhelp.h"
#include "platform/ide/bars_view.h"
#include "platform/ide/command_bars.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/form.h"
#include "platform/win/app.h"
#include "platform/win/paths.h"
#include "platform/win/resources.h"
#include "platform/win/settings.h"
#include "platform/win/shell.h"
#include "tests/addin/shell/watching_user.h"
#include "tests/platform/win/sandbox.h"

namespace {

// Gathers in opened whatever dialogs a menu click brings up, so a test clears the list, clicks and
// compares. Dialogs need their closing click queued on user beforehand, since they open while the
// menu click is still running.
class HelpMenu : public win::Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    ui::ResetUi();
    TestingMode = false;
    ModalFlag = 1;
    TipShownFlags.reset();
    WriteRaw("addin/qlousr.ini",
             "[Developer]\r\nDeveloper=Ann Dev\r\nInitials=AD\r\nOrganization=Shop\r\nCopyright=(c) Shop\r\n");
    WriteRaw("addin/qlotp.ini", "[Prefix]\r\nLong=lng\r\nString=str\r\n");
    // Just the signature that begins a compiled help file; the tests look at the help calls made
    // and not at the content.
    WriteRaw("addin/Quillo.chm", "ITSF");
    // A single line per file leaves the random draw one choice, so the tip text shows which set
    // was opened.
    for (const char* set : {"Quillo_Startup", "VarBuilder", "CodeLineBuilder", "FragmentBuilder", "ProcBuilder"})
      WriteRaw(std::string("addin/") + set + ".txt", std::string("A tip of ") + set + "\r\n");
    // Has to come before the settings are loaded and the add-in connects, because the files
    // written above are looked up in this folder.
    win::App::SetLinuxPath(Linux("addin"));
    modIniVarsQuillo::InitializeGlobalVars(false);  // every key in place: no first-use dialog at connection
    win::SetResourceFolder(std::string(QUILLO_FIXTURES) + "/../../addin/resources");
    user = std::make_shared<tests::WatchingUser>();
    user->watch = [this](ui::Form& dialog) {
      // Tip dialogs share one form name whatever their set, so their text is added to tell them
      // apart; other dialogs are kept by name alone.
      opened.push_back(dialog.Name() + (dialog.Name() == "frmTip" ? " " + tests::Shown(dialog, "lblTipText") : ""));
    };
    previous_user_ = ui::SetUser(user);
    vbe = ide::VBE::Create();
    vbe->VBProjects()->AddFromFile(win::WindowsPath(std::string(QUILLO_FIXTURES) + "/../../examples/sample/Sample.vbp"));
    addIn = vbe->Addins()->Register("Quillo.Connect", "Quillo IDE Add-In", [] { return std::make_shared<Connect>(); });
    vbe->Addins()->Connect(addIn, ide::vbext_cm_AfterStartup);  // the start-up tip is off
  }
  void TearDown() override {
    // Disconnects while the scripted user, the forms and the sandbox files still exist, and only
    // if the add-in is still connected.
    if (addIn->Connect()) vbe->Addins()->Disconnect(addIn);
    basHTMLHelp::HtmlHelpObjectRelease();
    com::ResetHtmlHelp();
    ui::SetUser(previous_user_);
    TimerForm.reset();
    TipShownFlags.reset();
    ui::ResetUi();
    Sandbox::TearDown();
  }
  void Click(std::vector<std::string> path) {
    // Tests give the path below the Help menu: {"Website", "Downloads..."} becomes Quillo, Help,
    // Website, Downloads...
    path.insert(path.begin(), {"Quillo", "Help"});
    ide::Click(*vbe->CommandBars(), path);
  }

  std::shared_ptr<tests::WatchingUser> user;
  std::shared_ptr<ide::VBE> vbe;
  std::shared_ptr<ide::AddIn> addIn;
  std::vector<std::string> opened;

 private:
  std::shared_ptr<ui::User> previous_user_;
};

TEST_F(HelpMenu, ContentsOpenTheHelpFilesTableOfContents) {
  Click({"Contents..."});
  const auto& calls = com::HtmlHelpCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().command, com::HH_DISPLAY_TOC);
  // A caller of 0 means the help window is opened without an owner window.
  EXPECT_EQ(calls.back().caller, 0);
  EXPECT_EQ(calls.back().file, win::App::Path() + "\\Quillo.chm");
  ASSERT_EQ(com::HelpWindows().size(), 1u);
  EXPECT_EQ(com::HelpWindows()[0].showing, "Contents");
}

TEST_F(HelpMenu, TipItemsShowTheirSetEvenWhenSwitchedOffOrShownBefore) {
  // Turns off the switch for the builder sets, so their tips can appear only because the menu
  // forces them.
  win::SaveSetting("Quillo", "Quillo", "Show Tips at Builder Open", "0");
  const std::vector<std::pair<std::string, std::string>> items = {
      {"Quillo...", "Quillo_Startup"},
      {"Variable Builder...", "VarBuilder"},
      {"Line of Code Builder...", "CodeLineBuilder"},
      {"Fragment Builder...", "FragmentBuilder"},
      {"Procedure Builder...", "ProcBuilder"},
  };
  // In the second round every set has been shown once already, which must not keep it from
  // appearing again.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [item, set] : items) {
      opened.clear();
      // Queued before the menu click, which returns only after the tip has been closed.
      user->Click("cmdOK");
      Click({"Tip of the Day", item});
      EXPECT_EQ(opened, std::vector<std::string>{"frmTip A tip of " + set}) << item;
    }
  }
  // A set without its file shows nothing.
  std::filesystem::remove(Linux("addin/ProcBuilder.txt"));
  // Nothing is queued this time, as no dialog is expected to need closing.
  opened.clear();
  Click({"Tip of the Day", "Procedure Builder..."});
  EXPECT_TRUE(opened.empty());
  // Every queued OK was used, so each of the ten clicks in the loop did open a dialog.
  EXPECT_EQ(user->Pending(), 0u);
}

TEST_F(HelpMenu, WebItemsOpenTheirPagesThroughTheShell) {
  Click({"Website", "Check for New Version..."});
  Click({"Website", "Technical Support..."});
  Click({"Website", "Downloads..."});
  Click({"Website", "VB Directory..."});
  std::vector<std::string> files;
  for (const auto& request : win::shell::Requests()) files.push_back(request.file);
  // The first and third items lead to the same page, so it's listed twice; comparing the whole
  // list also checks the order and that no further request was made.
  EXPECT_EQ(files, (std::vector<std::string>{"https://www.quillo.example.com/download.htm",
                                             "https://www.quillo.example.com/support.htm",
                                             "https://www.quillo.example.com/download.htm",
                                             "https://www.quillo.example.com/visual-basic-source-code/index.htm"}));
  // No dialog or message box came up along the way.
  EXPECT_TRUE(user->Transcript().empty());
}

}  // namespace

namespace {

TEST_F(HelpMenu, SettingsAndAboutOpenTheirDialogsModal) {
  struct Case {
    const char* item;
    const char* dialog;
    // The button that closes the dialog: Settings is left through Cancel, About through its OK
    // button.
    const char* closeWith;
  } cases[] = {{"Settings...", "frmSettings", "cmdCancel"}, {"About...", "frmAbout", "cmdOK"}};
  for (const auto& c : cases) {
    opened.clear();
    user->Click(c.closeWith);
    Click({c.item});
    EXPECT_EQ(opened, std::vector<std::string>{c.dialog}) << c.item;
    // Checked for each item, so an unused click can't carry over and close the next dialog.
    EXPECT_EQ(user->Pending(), 0u) << c.item;
  }
}

}  // namespace
