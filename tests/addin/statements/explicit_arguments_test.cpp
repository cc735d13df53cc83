// Explicit Argument: the called procedure found left of the caret, its arguments not named yet offered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/addin/statements/statements_fixture.h"

namespace statements_test {
namespace {

// A chooser shows itself through the watcher, which copies the entries of lstList while the dialog
// is up; where none opens, offered stays empty, and that is what the cases without a chooser
// expect.
TEST_F(StatementsTest, ExplicitArgumentsOffered) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;    // in place of lines 21 and 22, the caret at the end of the last
    std::vector<std::string> offered;  // empty: no chooser
    const char* message;               // a message box instead
  };
  const std::vector<std::string> all = {"Prompt", "Buttons", "Title", "HelpFile", "Context"};
  const Case cases[] = {
      {"MsgBox and a blank: every argument", {"", "    MsgBox "}, all, ""},
      {"named ones left out, names without case",
       {"", "    MsgBox \"x\", title:=\"t\", "},
       {"Prompt", "Buttons", "HelpFile", "Context"},
       ""},
      {"positional arguments typed: nothing", {"", "    Describe 1, "}, {}, ""},
      {"a name in a string is no call", {"", "    x = \"MsgBox\" & Describe("}, {"lngValue"}, ""},
      {"a call continued from the line above",
       {"    MsgBox \"a\", _", "        Title:=\"t\", "},
       {"Prompt", "Buttons", "HelpFile", "Context"},
       ""},
      {"no known procedure", {"", "    Frobnicate "}, {}, "The called procedure is missing"},
      {"the name still being typed", {"", "    MsgBox"}, {}, "The called procedure is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    Reset();
    Code()->ReplaceLine(21, c.lines[0]);
    Code()->ReplaceLine(22, c.lines[1]);
    // A column counts from 1 and stands before its character, so the end of a line is its length
    // plus one: "    MsgBox " has 11 characters and puts the caret at column 12.
    const int32_t end = vb::Len(c.lines[1]) + 1;
    Code()->CodePane()->SetSelection(22, end, 22, end);
    std::vector<std::string> offered;
    user->watch = [&](ui::Form& dialog) { offered = dialog.Controls().Item("lstList").Choices(); };
    // An answer is queued just for the dialog or box the case expects. One that did not appear
    // would leave its answer behind, and the check of Pending at the end of the case would fail.
    if (!c.offered.empty()) user->Click("cmdCancel");
    if (*c.message) user->Answer(ui::vbOK);
    tests::ErrorLog log;
    Click({"&Quillo", "Explicit Arg&ument..."});
    EXPECT_EQ(offered, c.offered);
    ASSERT_EQ(user->boxes.size(), *c.message ? 1u : 0u);
    if (*c.message) {
      EXPECT_EQ(user->boxes[0].prompt, c.message);
    }
    EXPECT_EQ(log.entries, std::vector<std::string>{});
    EXPECT_EQ(user->Pending(), 0u);
  }
}

}  // namespace
}  // namespace statements_test
