// Tests addin/services/clsHtmlHelp.cpp, clsHtmlHelpForForm.cpp.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "addin/services/clsHtmlHelp.h"
#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/com/htmlhelp.h"
#include "platform/ui/button.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_user.h"
#include "platform/ui/textbox.h"
#include "platform/ui/window.h"
#include "platform/win/app.h"
#include "tests/support/support.h"

namespace {

// A builder dialog with a Help button, bound as every dialog binds its help in its loading.
class frmWithHelp : public ui::Form {
 public:
  std::shared_ptr<ui::TextBox> txtName = Add<ui::TextBox>("txtName");
  std::shared_ptr<ui::CommandButton> cmdHelp = Add<ui::CommandButton>("cmdHelp");
  clsHtmlHelpForForm help;
  // The number of closes still to be refused: with 1, the first Unload is cancelled and the second
  // goes through.
  int16_t refuseCloses = 0;

  // An empty helpFile goes to help.init as it is, and the tests then see Quillo.chm from the
  // add-in's folder. The handlers capture this, so the form must stay where it was built.
  frmWithHelp(std::string name, int32_t contextId, std::string helpFile = {})
      : Form(std::move(name)), context_id_(contextId), help_file_(std::move(helpFile)) {
    Load.Connect([this] { help.init(*this, *cmdHelp, help_file_); });
    QueryUnload.Connect([this](int16_t& cancel, int16_t) {
      if (refuseCloses > 0) {
        --refuseCloses;
        cancel = 1;
      }
    });
  }

 protected:
  void Design() override { SetHelpContextID(context_id_); }

 private:
  int32_t context_id_;
  std::string help_file_;
};

// The recorded help calls, the open help windows and the scripted user are shared by the whole
// process and not by one fixture object, so TearDown has to clear each of them.
class HtmlHelp : public tests::Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    std::filesystem::create_directories(Linux("addin"));
    win::App::SetLinuxPath(Linux("addin"));
    // The files have only to exist: a display call for one of them gets a window, while
    // missing.chm, which is not written here, gets none.
    for (const char* file : {"addin/Quillo.chm", "a.chm", "b.chm"}) WriteRaw(file, "ITSF");
    user = std::make_shared<ui::ScriptedUser>();
    ui::SetUser(user);
  }
  void TearDown() override {
    // Released first because the release makes help calls itself, ending with HH_UNINITIALIZE;
    // after ResetHtmlHelp these would stay recorded and turn up in the next test.
    basHTMLHelp::HtmlHelpObjectRelease();
    com::ResetHtmlHelp();
    ui::ResetUi();
    ui::SetUser(nullptr);
    Sandbox::TearDown();
  }

  // Each display call as "caller command data -> window?": the window as "window" or "none".
  static std::vector<std::string> Shown() {
    // The last branch reads whatever is not one of the four named commands as a search, so a
    // further command needs its own branch. A call without a caller reads "0 a.chm index ->
    // window".
    std::vector<std::string> shown;
    for (const auto& c : com::HtmlHelpCalls()) {
      if (c.command == com::HH_INITIALIZE || c.command == com::HH_UNINITIALIZE) continue;
      std::string data = c.command == com::HH_HELP_CONTEXT    ? "context " + std::to_string(c.contextId)
                         : c.command == com::HH_DISPLAY_TOPIC ? "topic " + c.topic
                         : c.command == com::HH_DISPLAY_TOC   ? "contents"
                         : c.command == com::HH_DISPLAY_INDEX ? "index"
                                                              : "search";
      shown.push_back(std::to_string(c.caller) + " " + win::SplitLast(c.file).second + " " + data + " -> " +
                      (c.window ? "window" : "none"));
    }
    return shown;
  }
  static std::vector<std::string> OpenWindows() {
    std::vector<std::string> open;
    for (const auto& w : com::HelpWindows())
      open.push_back(win::SplitLast(w.file).second + " " + w.showing + (w.topmost ? " topmost" : ""));
    return open;
  }

  std::shared_ptr<ui::ScriptedUser> user;
};

TEST_F(HtmlHelp, F1AndTheHelpButtonOpenTheDialogsContextAndCloseWithIt) {
  frmWithHelp dialog("frmProcedure", 4100);
  int32_t hwnd = 0;
  user->Keys("{F1}").Click("cmdHelp").Close();
  // The handle is noted during Load, since the expected texts are put together after the modal
  // Show has returned and the dialog is closed.
  dialog.Load.Connect([&] { hwnd = dialog.hWnd(); });
  dialog.Show(ui::vbModal);

  std::string caller = std::to_string(hwnd);
  EXPECT_EQ(Shown(), (std::vector<std::string>{caller + " Quillo.chm context 4100 -> window",
                                               caller + " Quillo.chm context 4100 -> window"}));
  // With KeyPreview on, a form gets keystrokes before the control that has the focus, so F1 works
  // from the text box too.
  EXPECT_TRUE(dialog.KeyPreview());
  // The same help window came back twice; closing the dialog closed it once and forgot both entries.
  EXPECT_TRUE(OpenWindows().empty());
  basHTMLHelp::HtmlHelpObject()->CloseAll();
  EXPECT_TRUE(OpenWindows().empty());
}

TEST_F(HtmlHelp, ContextZeroOpensTheContentsAndTheHelpStaysOnTop) {
  frmWithHelp dialog("frmAbout", 0);
  dialog.Show();
  dialog.help.OpenHelpEx();
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"Quillo.chm Contents topmost"});

  // -1 and no argument both mean the dialog's own id; another id is taken as it is.
  dialog.SetHelpContextID(7);
  // The id is read at the call and not kept from Load: the dialog was loaded with 0, yet -1 now
  // gives 7.
  dialog.help.OpenHelpEx(-1);
  dialog.help.OpenHelpEx(9);
  auto shown = Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_NE(shown[1].find("context 7"), std::string::npos);
  EXPECT_NE(shown[2].find("context 9"), std::string::npos);
}

TEST_F(HtmlHelp, AListenerMayChangeTheIdOrOpenHelpItself) {
  frmWithHelp dialog("frmVar", 10);
  std::vector<int32_t> seen;
  auto change =
      dialog.help.CustomOpenHelp.Sink([&](int32_t, const std::string& path, int32_t& id, bool& suppress) {
        // The id comes by reference. The first click passes 10, which becomes 11 and is shown. The
        // second click passes 10 again, because the change held for one call, and suppress becomes
        // true, so no second display call is made.
        seen.push_back(id);
        EXPECT_EQ(win::SplitLast(path).second, "Quillo.chm");
        if (id == 10) id = 11;
        suppress = seen.size() == 2;
      });
  dialog.Show();
  dialog.cmdHelp->SetValue(true);
  dialog.cmdHelp->SetValue(true);  // suppressed: the listener opened its own help
  EXPECT_EQ(seen, (std::vector<int32_t>{10, 10}));
  auto shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("context 11"), std::string::npos);
}

TEST_F(HtmlHelp, EachDialogClosesOnlyItsOwnHelpAndTheMenusStaysToTheEnd) {
  frmWithHelp first("frmConst", 1, Root("a.chm"));
  frmWithHelp second("frmProperty", 2, Root("b.chm"));
  first.refuseCloses = 1;
  first.Show();
  second.Show();
  first.help.OpenHelpEx();
  second.help.OpenHelpEx();
  basHTMLHelp::HtmlHelpObject()->OpenTOC(Root("addin\\Quillo.chm"));  // the Help menu: no caller
  EXPECT_EQ(OpenWindows().size(), 3u);

  EXPECT_FALSE(ui::Unload(first));  // cancelled: the binding stays
  EXPECT_EQ(OpenWindows().size(), 3u);
  ui::SendKeys("{F1}");  // still bound
  // Two dialog opens, the contents from the menu and this F1 make four display calls.
  EXPECT_EQ(Shown().size(), 4u);

  EXPECT_TRUE(ui::Unload(second));
  EXPECT_EQ(OpenWindows(),
            (std::vector<std::string>{"a.chm Context 1 topmost", "Quillo.chm Contents topmost"}));
  EXPECT_TRUE(ui::Unload(first));
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"Quillo.chm Contents topmost"});

  // Help opened without a caller belongs to no dialog, so unloading both dialogs left it open
  // until this release.
  basHTMLHelp::HtmlHelpObjectRelease();  // the add-in is unloaded
  EXPECT_TRUE(OpenWindows().empty());
  const auto& calls = com::HtmlHelpCalls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls.front().command, com::HH_INITIALIZE);
  EXPECT_EQ(calls.back().command, com::HH_UNINITIALIZE);
}

TEST_F(HtmlHelp, AnOpenWithoutAWindowRemembersNothing) {
  clsHtmlHelp help;
  help.OpenContext(5, Root("missing.chm"), 0);
  help.SetFile(Root("a.chm"));
  // With no file passed, SetFile's a.chm is used. The topic and the index share that file's
  // window, which is why three successful calls leave two windows.
  help.OpenTopic("html/intro.htm");
  help.OpenIndex();
  help.OpenSearch(Root("b.chm"), 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"0 missing.chm context 5 -> none",
                                               "0 a.chm topic html/intro.htm -> window",
                                               "0 a.chm index -> window", "0 b.chm search -> window"}));
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"a.chm Index topmost", "b.chm Search topmost"}));
  help.CloseAll();
  EXPECT_TRUE(OpenWindows().empty());
}

}  // namespace
