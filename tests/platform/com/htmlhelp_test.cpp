#include "platform/com/htmlhelp.h"

#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "tests/support/support.h"

namespace com {
namespace {

class HtmlHelpViewer : public tests::Sandbox {
 protected:
  void TearDown() override {
    ResetHtmlHelp();
    ui::ResetUi();
    Sandbox::TearDown();
  }
};

TEST_F(HtmlHelpViewer, OneWindowPerFileUntilItIsClosed) {
  WriteRaw("Help.chm", "ITSF");
  std::string file = Root("Help.chm");
  int32_t cookie = 0;
  HtmlHelpA(0, "", HH_INITIALIZE, &cookie);
  EXPECT_NE(cookie, 0);

  int32_t first = HtmlHelpA(0, file, HH_DISPLAY_TOC, 0);
  ASSERT_NE(first, 0);
  EXPECT_TRUE(ui::IsWindow(first));
  // The same file, named in other letters: the same window, now at the context asked for.
  EXPECT_EQ(HtmlHelpA(5, Root("HELP.CHM"), HH_HELP_CONTEXT, 42), first);
  ASSERT_EQ(HelpWindows().size(), 1u);
  EXPECT_EQ(HelpWindows()[0].showing, "Context 42");

  ui::SendMessageA(first, ui::WM_CLOSE, 0, 0);
  EXPECT_FALSE(ui::IsWindow(first));
  EXPECT_TRUE(HelpWindows().empty());
  int32_t second = HtmlHelpA(0, file, HH_DISPLAY_TOPIC, std::string_view("intro.htm"));
  EXPECT_NE(second, first);
  EXPECT_EQ(HelpWindows()[0].showing, "Topic intro.htm");

  // No such file, or a folder: nothing opens, and the call is still on record.
  EXPECT_EQ(HtmlHelpA(0, Root("none.chm"), HH_DISPLAY_INDEX, 0), 0);
  EXPECT_EQ(HtmlHelpA(0, Root(), HH_DISPLAY_INDEX, 0), 0);
  HtmlHelpA(0, "", HH_UNINITIALIZE, &cookie);
  const auto& calls = HtmlHelpCalls();
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[2].caller, 5);
  EXPECT_EQ(calls[2].contextId, 42);
  EXPECT_EQ(calls[2].window, first);
  EXPECT_EQ(calls[3].topic, "intro.htm");
  EXPECT_EQ(calls[4].window, 0);
}

}  // namespace
}  // namespace com
