/*
 * Checks how script text becomes commands, how those commands answer dialog boxes, and how line
 * differences are printed. Script lines are parsed into commands that a ListSource hands out in
 * order. A ScriptUser, installed as the current ui user, draws on its own queue and then on that
 * source whenever a box opens. The dialog tests therefore put their answers in place before they
 * open a box, then check the result, the log and any stored failure. The diff test stands apart
 * and needs no user.
 */
#include "cli/script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/diff.h"
#include "cli/script_user.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/user.h"
#include "platform/vb/error.h"
#include "tests/support/support.h"

namespace cli {
namespace {

// The command name is lowercased, a trailing carriage return is dropped, and inside quotes a
// doubled quote stands for one, so "a ""b"" c" is the single argument a "b" c. An empty pair of
// quotes still counts as an argument: answer "" has one, not none.
TEST(Script, ParsesWordsQuotesAndComments) {
  struct Case {
    const char* line;
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"click \"&Quillo\" \"&If\" \"&Then\"", "click", {"&Quillo", "&If", "&Then"}},
      {"  set txtName \"a \"\"b\"\" c\"  # comment", "set", {"txtName", "a \"b\" c"}},
      {"CARET 3 5\r", "caret", {"3", "5"}},
      {"answer \"\"", "answer", {""}},
      {"answer caf\xC3\xA9", "answer", {"caf\xE9"}},  // typed UTF-8, kept as Windows-1252
  };
  for (const auto& c : cases) {
    auto command = ParseCommand(c.line, "t:1");
    ASSERT_TRUE(command) << c.line;
    EXPECT_EQ(command->name, c.name);
    EXPECT_EQ(command->args, c.args) << c.line;
  }
  // A line with nothing to run gives no command and is no error, while a quote left open throws.
  EXPECT_FALSE(ParseCommand("   # only a comment", "t:2"));
  EXPECT_FALSE(ParseCommand("", "t:3"));
  EXPECT_THROW(ParseCommand("set x \"open", "t:4"), vb::Error);
}

TEST(Script, AScriptReadsAlikeWhateverItsLineEndsAndAByteOrderMark) {
  for (std::string script : {"tick\r\n# a heading\r\nprint log\r\n",
                             "\xEF\xBB\xBFtick\n# a heading\nprint log", "tick\r# a heading\rprint log\r"}) {
    SCOPED_TRACE(testing::PrintToString(script));
    ListSource source;
    source.AddScript(script, "s.txt");
    // The two initialisers run left to right, so first holds the earlier command.
    auto first = source.Next(), second = source.Next();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name, "tick");
    EXPECT_EQ(first->origin, "s.txt:1");
    EXPECT_EQ(second->text, "print log");
    EXPECT_EQ(second->origin, "s.txt:3");
    EXPECT_EQ(second->heading, std::vector<std::string>{"a heading"});
    EXPECT_FALSE(source.Next());
  }
}

class ScriptUserTest : public ::testing::Test {
 protected:
  // SetUser hands back the user it replaces, and TearDown reinstalls that one so later tests don't
  // inherit this fixture's user.
  void SetUp() override { previous_ = ui::SetUser(user_); }
  void TearDown() override { ui::SetUser(previous_); }

  // Keep source_, ran_ and log_ above user_: members are built in order of declaration, and user_
  // is built from them.
  ListSource source_;
  std::vector<std::string> ran_;
  std::ostringstream log_;
  std::shared_ptr<ScriptUser> user_ = std::make_shared<ScriptUser>(
      source_, [this](const Command& c) { ran_.push_back(c.text); }, log_);
  std::shared_ptr<ui::User> previous_;
};

TEST_F(ScriptUserTest, AnswersFromTheQueueThenFromTheScript) {
  user_->Queue(MakeCommand("s:0", "answer", {"no"}));
  source_.AddLine("print dialog", "s:1");
  source_.AddLine("answer \"my name\"", "s:2");
  source_.AddLine("answer <cancel>", "s:3");
  EXPECT_EQ(ui::MsgBox("Replace it?", ui::vbYesNo), ui::vbNo);
  // The queue is now empty, so the box reads on in the source: it runs the print command through
  // the callback, then takes the answer after it.
  EXPECT_EQ(ui::InputBox("Name?"), std::optional<std::string>("my name"));
  EXPECT_EQ(ui::InputBox("Again?"), std::nullopt);
  EXPECT_EQ(ran_, std::vector<std::string>{"print dialog"});
  EXPECT_FALSE(user_->Failure());
}

// An answer that fits no button is a mistake, said once: a person's box waits for the next answer, and
// a script stops there, the box left unanswered. Only the answer a box took is logged as its.
TEST_F(ScriptUserTest, AWrongAnswerIsAMistakeThatStopsAScript) {
  const std::string mistake =
      "s:1: answer Maybe yes: \"Maybe\" fits none of the buttons of message box \"Save changes?\" (Yes, No, "
      "Cancel)\n";
  // The script pass must come first, since PersonAnswers changes the shared user and nothing here
  // changes it back.
  for (const bool person : {false, true}) {
    SCOPED_TRACE(person ? "a person" : "a script");
    log_.str("");
    if (person) user_->PersonAnswers();
    // One command queues two answers: "Maybe" matches no button, while "yes" matches Yes whatever
    // its case.
    user_->Queue(MakeCommand("s:1", "answer", {"Maybe", "yes"}));
    if (person) {
      EXPECT_EQ(ui::MsgBox("Save changes?", ui::vbYesNoCancel), ui::vbYes);
      EXPECT_EQ(log_.str(), mistake + "  message box \"Save changes?\" -> Yes\n");
    } else {
      EXPECT_THROW(ui::MsgBox("Save changes?", ui::vbYesNoCancel), vb::Error);
      EXPECT_EQ(
          log_.str(),
          mistake + "  message box \"Save changes?\": left unanswered: the script stops at its mistake\n");
      EXPECT_EQ(user_->DropAnswers(), std::nullopt) << "what was queued after the mistake goes with it";
    }
    EXPECT_FALSE(user_->Failure()) << "said once, as the mistake";
    user_->ClearFailure();
  }
}

TEST_F(ScriptUserTest, AnUnansweredQuestionFailsAndNamesIt) {
  try {
    ui::MsgBox("Save changes?", ui::vbYesNoCancel);
    ADD_FAILURE();
  } catch (const vb::Error& e) {
    EXPECT_NE(e.Description().find("Save changes?"), std::string::npos) << e.Description();
  }
  EXPECT_THROW(ui::InputBox("Name?"), vb::Error);  // the script is over
  ASSERT_TRUE(user_->Failure());
  // The second box threw too, yet the stored failure still names the first question.
  EXPECT_NE(user_->Failure()->Description().find("Save changes?"), std::string::npos);
}

// A file dialog takes a bare name from its own folder, as it takes a relative Windows path and as a
// person typing into it would mean; any other path is a Linux path.
TEST_F(ScriptUserTest, AFileDialogTakesABareNameFromItsOwnFolder) {
  tests::TempFolder dir;
  struct Case {
    std::string typed, chosen;
  } cases[] = {
      {"simple.bas", dir.Root("Loops\\simple.bas")},
      {"sub\\deep.bas", dir.Root("Loops\\sub\\deep.bas")},
      {dir.Linux("other.bas"), dir.Root("other.bas")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    source_.AddLine("answer \"" + c.typed + "\"", "s:1");
    ui::OpenFileName ofn;
    ofn.initialDir = dir.Root("Loops");
    ASSERT_EQ(ui::GetSaveFileNameA(ofn), 1);
    // The returned name ends in a NUL that counts towards its length. Adding the character '\0'
    // keeps it, where adding the literal "\0" would add nothing.
    EXPECT_EQ(ofn.file, c.chosen + '\0');
  }
  EXPECT_FALSE(user_->Failure());
}

TEST(Diff, UnifiedHunksWithContext) {
  std::vector<std::string> before = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
  std::vector<std::string> after = {"a", "b", "c", "d", "E", "f", "g", "h", "i", "j", "k"};
  EXPECT_EQ(UnifiedDiff(before, after, "m.bas", 1),
            "--- a/m.bas\n+++ b/m.bas\n"
            "@@ -4,3 +4,3 @@\n d\n-e\n+E\n f\n"
            "@@ -10,1 +10,2 @@\n j\n+k\n");
  EXPECT_EQ(UnifiedDiff(before, before, "m.bas"), "");
  // An empty side is written as 0,0.
  EXPECT_EQ(UnifiedDiff({}, {"x"}, "n.bas"), "--- a/n.bas\n+++ b/n.bas\n@@ -0,0 +1,1 @@\n+x\n");
  EXPECT_EQ(DiffLines("a\r\nb\n"), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace cli
