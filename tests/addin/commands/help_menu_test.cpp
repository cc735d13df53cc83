// Tests addin/commands/connect_help_commands.cpp.
// The "Hel&p" menu clicked through the command bar with the add-in connected on the sample project:
// what each item opened.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/commands/Connect.h"
#include "addin/services/clsHtmlHelp.h"
#include "addin/services/frmTip.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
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
#include "tests/support/sample_addin.h"
#include "tests/support/watching_user.h"

namespace {

// Clicks items below the Help menu of a connected add-in and checks what came of them. Dialogs are
// noted in opened by the scripted user's watch callback, while help windows and web pages are read
// from the call records of the HTML Help and shell layers. The dialogs are modal, so a test queues
// the closing click on the user first and clicks the menu item second. The tip flags are shared by
// the whole process, so they are reset before each test connects the add-in.
class HelpMenu : public tests::SampleAddInTest {
 protected:
  // The help file and a tip in each set.
  void AddinFiles() override {
    WriteRaw("addin/Quillo.chm", "ITSF");
    for (const char* set :
         {"Quillo_Startup", "VarBuilder", "CodeLineBuilder", "FragmentBuilder", "ProcBuilder"})
      WriteRaw(std::string("addin/") + set + ".txt", std::string("A tip of ") + set + "\r\n");
  }
  // The order matters: the flags are cleared and the watch is set before Connected(), so that a
  // dialog opened while connecting would land in opened too.
  void SetUp() override {
    TipShownFlags.reset();
    SampleAddInTest::SetUp();
    user->watch = [this](ui::Form& dialog) {
      // A tip is noted with its text, as in "frmTip A tip of VarBuilder", because the five sets
      // share one form. Other dialogs are noted by name alone, as in "frmAbout".
      opened.push_back(dialog.Name() +
                       (dialog.Name() == "frmTip" ? " " + tests::Shown(dialog, "lblTipText") : ""));
    };
    Connected();  // the start-up tip is off
  }
  void TearDown() override {
    // The add-in goes first, then the help object, then the recorded help calls. The base class
    // comes last because the lines before it still use its vbe and addIn.
    if (addIn->Connect()) vbe->Addins()->Disconnect(addIn);
    basHTMLHelp::HtmlHelpObjectRelease();
    com::ResetHtmlHelp();
    SampleAddInTest::TearDown();
  }
  void Click(std::vector<std::string> path) {
    // {"Contents..."} becomes {"Quillo", "Help", "Contents..."}, so tests name just the part below
    // the Help menu.
    path.insert(path.begin(), {"Quillo", "Help"});
    ide::Click(*vbe->CommandBars(), path);
  }

  std::vector<std::string> opened;
};

TEST_F(HelpMenu, ContentsOpenTheHelpFilesTableOfContents) {
  Click({"Contents..."});
  const auto& calls = com::HtmlHelpCalls();
  // An assertion that stops the test, since back() on an empty list is undefined.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().command, com::HH_DISPLAY_TOC);
  EXPECT_EQ(calls.back().caller, 0);
  EXPECT_EQ(calls.back().file, win::App::Path() + "\\Quillo.chm");
  ASSERT_EQ(com::HelpWindows().size(), 1u);
  EXPECT_EQ(com::HelpWindows()[0].showing, "Contents");
}

TEST_F(HelpMenu, TipItemsShowTheirSetEvenWhenSwitchedOffOrShownBefore) {
  win::SaveSetting("Quillo", "Quillo", "Show Tips at Builder Open", "0");
  // Menu caption and tip set, which is also the tip file's name without ".txt".
  const std::vector<std::pair<std::string, std::string>> items = {
      {"Quillo...", "Quillo_Startup"},
      {"Variable Builder...", "VarBuilder"},
      {"Line of Code Builder...", "CodeLineBuilder"},
      {"Fragment Builder...", "FragmentBuilder"},
      {"Procedure Builder...", "ProcBuilder"},
  };
  // The second round asks for sets that the first has already shown.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [item, set] : items) {
      opened.clear();
      user->Click("cmdOK");
      Click({"Tip of the Day", item});
      EXPECT_EQ(opened, std::vector<std::string>{"frmTip A tip of " + set}) << item;
    }
  }
  // A set without its file shows nothing.
  std::filesystem::remove(Linux("addin/ProcBuilder.txt"));
  opened.clear();
  Click({"Tip of the Day", "Procedure Builder..."});
  EXPECT_TRUE(opened.empty());
  // Ten clicks on OK were queued above, five items in two rounds, and none is left over.
  EXPECT_EQ(user->Pending(), 0u);
}

TEST_F(HelpMenu, WebItemsOpenTheirPagesThroughTheShell) {
  Click({"Website", "Check for New Version..."});
  Click({"Website", "Technical Support..."});
  Click({"Website", "Downloads..."});
  Click({"Website", "VB Directory..."});
  std::vector<std::string> files;
  for (const auto& request : win::shell::Requests()) files.push_back(request.file);
  // Requests are compared in click order. The version check and the downloads item lead to the
  // same page.
  EXPECT_EQ(files,
            (std::vector<std::string>{"https://www.quillo.example.com/download.htm",
                                      "https://www.quillo.example.com/support.htm",
                                      "https://www.quillo.example.com/download.htm",
                                      "https://www.quillo.example.com/visual-basic-source-code/index.htm"}));
  EXPECT_TRUE(user->Transcript().empty());
}

}  // namespace

namespace {

TEST_F(HelpMenu, SettingsAndAboutOpenTheirDialogsModal) {
  struct Case {
    const char* item;
    const char* dialog;
    const char* closeWith;
  } cases[] = {{"Settings...", "frmSettings", "cmdCancel"}, {"About...", "frmAbout", "cmdOK"}};
  for (const auto& c : cases) {
    opened.clear();
    user->Click(c.closeWith);
    Click({c.item});
    EXPECT_EQ(opened, std::vector<std::string>{c.dialog}) << c.item;
    // The queued button was used up, so the dialog was open and waiting when the menu click ran.
    EXPECT_EQ(user->Pending(), 0u) << c.item;
  }
}

}  // namespace
