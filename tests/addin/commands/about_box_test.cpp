// Tests addin/commands/frmAbout.cpp.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "addin/commands/frmAbout.h"
#include "addin/services/clsHtmlHelp.h"
#include "platform/com/htmlhelp.h"
#include "platform/win/app.h"
#include "platform/win/shell.h"
#include "tests/support/support.h"
#include "tests/support/watching_user.h"

namespace {

class AboutBox : public tests::Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    std::filesystem::create_directories(Linux("addin"));
    win::App::SetLinuxPath(Linux("addin"));
    WriteRaw("addin/Quillo.chm", "ITSF");
    user = std::make_shared<tests::WatchingUser>();
    user->watch = [this](ui::Form& dialog) {
      seen.push_back(dialog.Caption() + " | " + tests::Shown(dialog, "lblTitle") + " | " +
                     tests::Shown(dialog, "lblQuilloCom"));
    };
    ui::SetUser(user);
  }
  void TearDown() override {
    basHTMLHelp::HtmlHelpObjectRelease();
    com::ResetHtmlHelp();
    ui::ResetUi();
    ui::SetUser(nullptr);
    Sandbox::TearDown();
  }
  static void Open() { ui::Default<frmAbout>()->Show(ui::vbModal); }

  std::shared_ptr<tests::WatchingUser> user;
  std::vector<std::string> seen;
};

const char* const kShown = "About Quillo | Quillo v.4.1.39 | https://www.quillo.example.com";

TEST_F(AboutBox, ShowsTitleAndVersionAndOpensTheSiteWithoutAMessage) {
  user->Click("lblQuilloCom").Click("cmdOK");
  Open();
  ASSERT_FALSE(user->Failure());
  EXPECT_EQ(seen, (std::vector<std::string>{kShown, kShown}));
  ASSERT_EQ(win::shell::Requests().size(), 1u);
  const win::ShellRequest& request = win::shell::Requests()[0];
  EXPECT_EQ(request.file, "https://www.quillo.example.com");
  EXPECT_EQ(request.operation, "");
  EXPECT_EQ(request.parameters, "");
  EXPECT_EQ(request.showCmd, 1);
  EXPECT_FALSE(ui::Default<frmAbout>()->Loaded());

  // Closed by its close box, the next opening shows the same again.
  seen.clear();
  user->Close();
  Open();
  user->Close();
  Open();
  EXPECT_EQ(seen, (std::vector<std::string>{kShown, kShown}));
}

TEST_F(AboutBox, WhenTheShellCallFailsTheAddressIsGivenInAMessage) {
  auto previous = win::shell::SetHandler(
      [](const win::ShellRequest&) -> int32_t { throw std::runtime_error("no shell"); });
  user->Click("lblQuilloCom").Answer(ui::vbOK).Click("cmdOK");
  Open();
  win::shell::SetHandler(previous);
  ASSERT_FALSE(user->Failure());
  const auto& t = user->Transcript();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1], "the message box \"Please open your browser to :https://www.quillo.example.com\" -> 1");
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].buttons, ui::vbExclamation | ui::vbOKOnly);
  EXPECT_EQ(user->boxes[0].title, "Quillo");
}

TEST_F(AboutBox, HelpButtonAndF1OpenTheAboutTopicAndCloseWithTheBox) {
  user->Click("cmdHelp").Keys("{F1}").Click("cmdOK");
  Open();
  std::vector<int32_t> contexts;
  for (const auto& call : com::HtmlHelpCalls())
    if (call.command == com::HH_HELP_CONTEXT) contexts.push_back(call.contextId);
  EXPECT_EQ(contexts, (std::vector<int32_t>{1180, 1180}));
  EXPECT_TRUE(com::HelpWindows().empty());
}

}  // namespace
