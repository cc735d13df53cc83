// Tests addin/toolwindows/direct_access_shortcuts.cpp, docDirectAccess.cpp.
// The Shortcuts page: the shortcut file's rules, the levels of the IDE's context, the window's watch
// on the IDE, and what a shortcut runs.
#include <gtest/gtest.h>

#include "addin/services/modCodeFolders.h"
#include "platform/vb/text.h"
#include "tests/addin/commands/direct_access_fixture.h"

namespace {

using commands_test::Calls;
using Rows = std::vector<std::string>;

// One row for each rule of the parser. A line is a comment when the semicolon is its first
// character, so the second line, with a space in front, is kept as a row. "new VARIABLE" repeats
// an earlier caption in other letters and is dropped. The "Escape" and "Drive" rows name folders
// outside the fragments folder. The last row has blanks around its fields and a field too many.
constexpr const char* kShortcuts =
    "; a comment\r\n"
    " ; not a comment\r\n"
    "Heading\r\n"
    "----------\r\n"
    "New variable, procOpenBuilder, Variable\r\n"
    "new VARIABLE, procQuillo, If Then\r\n"
    "Class here, procOpenBuilder, Class\r\n"
    "class lower, procOpenBuilder, class\r\n"
    "If block, procQuillo, If Then\r\n"
    "Comments, procQuillo, Comment Lines Add\r\n"
    "Empty command, procQuillo\r\n"
    "Other case, PROCQUILLO, If Then\r\n"
    "Line, procCodeLine\r\n"
    "Strings, procFragmentBuilder, Strings\r\n"
    "Database, procFragmentBuilder, Database\r\n"
    "Escape, procFragmentBuilder, Strings\\..\\..\\x\r\n"
    "Drive, procFragmentBuilder, C:\\Windows\r\n"
    "Unknown, procNothing, x\r\n"
    "  Padded  ,  procOpenBuilder , Constant ,extra\r\n";

class ShortcutsTest : public commands_test::DirectAccessTest {
 protected:
  // The base files come first, then the ini that ties the "Database" fragment to an ADODB
  // reference. With it, the "Database" row of kShortcuts appears at none of the levels tested
  // below.
  void AddinFiles() override {
    DirectAccessTest::AddinFiles();
    WriteRaw("addin/qlorefra.ini", "[fragments/reference]\r\nDatabase=ADODB\r\n");
  }
  // Clears the record first, so that what a test compares afterwards comes from this row alone.
  void Run(const std::string& row) {
    Calls().clear();
    doc->lstDirectAccess->UserDblClick(row);
  }
};

TEST_F(ShortcutsTest, TheFilesLinesListedByLevel) {
  // The file has to be there before Open, because a window that finds no file hides itself again.
  WriteRaw("addin/DirectAccess.txt", kShortcuts);
  Open();
  // A row without a command, such as a heading or the unknown keyword, is listed at each level. Of
  // the real commands just the class builder is offered here. The empty string is the blank row
  // that closes the list.
  const Rows level0 = {"; not a comment", "Heading", "----------", "Class here", "Unknown", ""};
  // "class lower" first appears here and not at level 0: its argument "class" is compared with
  // case, so it misses the rule that lets "Class" through.
  const Rows level1 = {"; not a comment", "Heading",  "----------", "New variable", "Class here",
                       "class lower",     "Comments", "Unknown",    "Padded",       ""};
  // "Other case" is listed although its keyword is in capitals. "new VARIABLE", "Database",
  // "Escape" and "Drive" are still absent, so no level brings them in.
  const Rows level2 = {"; not a comment", "Heading",    "----------",
                       "New variable",    "Class here", "class lower",
                       "If block",        "Comments",   "Empty command",
                       "Other case",      "Line",       "Strings",
                       "Unknown",         "Padded",     ""};
  const std::pair<int32_t, Rows> cases[] = {{0, level0}, {1, level1}, {2, level2}};
  for (const auto& [level, rows] : cases) {
    // Passes the level directly, so the position of the caret plays no part in this test.
    doc->ListFill(level);
    EXPECT_EQ(doc->lstDirectAccess->Choices(), rows) << level;
  }
}

// Line ends as other editors write them, and UTF-8 with its byte-order mark, read as the same lines.
TEST_F(ShortcutsTest, LineEndsAndAUtf8MarkReadAsTheSameLines) {
  // \xE4 is one byte, the a-umlaut of the Windows code page. The h after it is no hex digit, so it
  // ends the escape. ToUtf8 turns that byte into two, and the list must show the single byte
  // again.
  const std::string crlf =
      "Heading\r\nN\xE4he, procOpenBuilder, Class\r\n; comment\r\nLast, procOpenBuilder, Class";
  const Rows rows = {"Heading", "N\xE4he", "Last", ""};
  // The LF and UTF-8 cases end with a line end and the other two do not. The expected rows are the
  // same, so a final line end must not add a row.
  const std::pair<const char*, std::string> cases[] = {
      {"CR LF", crlf},
      {"LF", vb::Replace(crlf, "\r\n", "\n") + "\n"},
      {"CR", vb::Replace(crlf, "\r\n", "\r")},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + vb::ToUtf8(crlf) + "\r\n"},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    WriteRaw("addin/DirectAccess.txt", bytes);
    // Open runs once, on the first pass. Later passes keep the same window and rely on hiding and
    // showing it to have the rewritten file read.
    if (!doc) Open();
    window->SetVisible(false);
    window->SetVisible(true);
    doc->ListFill(0);
    EXPECT_EQ(doc->lstDirectAccess->Choices(), rows);
  }
}

// The list follows the caret: level-2 rows come with a procedure and go in the declarations; the
// focus moving into the window itself keeps them.
TEST_F(ShortcutsTest, TheListFollowsTheContext) {
  // One row for each level: Class shows from level 0, Variable from level 1 and If Then from level
  // 2.
  WriteRaw("addin/DirectAccess.txt",
           "Class here, procOpenBuilder, Class\r\nNew variable, procOpenBuilder, Variable\r\n"
           "If block, procQuillo, If Then\r\n");
  Open();
  EXPECT_EQ(docDirectAccess::ShortcutLevel(), 0);
  EXPECT_EQ(doc->lstDirectAccess->Choices(), (Rows{"Class here", ""}));
  CaretIn("modMain", 63);
  // Moving the caret does not refill the list by itself; the window's timer has to tick first.
  Ticks(1);
  EXPECT_EQ(docDirectAccess::ShortcutLevel(), 2);
  EXPECT_EQ(doc->lstDirectAccess->Choices(), (Rows{"Class here", "New variable", "If block", ""}));
  window->SetFocus();
  Ticks(1);
  EXPECT_EQ(doc->lstDirectAccess->Choices(), (Rows{"Class here", "New variable", "If block", ""}));
  CaretIn("modMain", 10);
  Ticks(1);
  EXPECT_EQ(docDirectAccess::ShortcutLevel(), 1);
  EXPECT_EQ(doc->lstDirectAccess->Choices(), (Rows{"Class here", "New variable", ""}));
}

TEST_F(ShortcutsTest, RunningAShortcut) {
  WriteRaw("addin/DirectAccess.txt", kShortcuts);
  Open();
  // Puts the caret inside a procedure, which gives level 2, so that the commands run below are in
  // the list.
  CaretIn("modMain", 63);
  Ticks(1);
  const std::string strings = modCodeFolders::FragmentsFolder() + "\\Strings";
  // Each row with the calls it must record, in order. "New variable" opens frmVar, which shows
  // that the first of the two rows with that caption won. "Empty command" has no third field and
  // passes an empty command name.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"Heading", {}},
      {"----------", {}},
      {"", {}},
      {"Other case", {}},  // listed, but only the exact keyword runs
      {"If block", {"basQuillo.QuilloHandle \"If Then\" \"\""}},
      {"Empty command", {"basQuillo.QuilloHandle \"\" \"\""}},
      {"New variable", {"frmVar.init", "frmVar shown"}},
      {"class lower", {"frmClass.init", "frmClass shown"}},
      {"Line",
       {"frmCodeLineTLI.OpenedFromShortcutWindow \"True\"", "frmCodeLineTLI.init", "frmCodeLineTLI shown"}},
      {"Strings", {"frmFragments.init \"" + strings + "\"", "frmFragments shown"}},
  };
  for (const auto& [row, calls] : cases) {
    Run(row);
    EXPECT_EQ(Calls(), calls) << row;
  }
  // Enter does what a double-click does.
  Calls().clear();
  // The index counts from zero in the level 2 list: 0 is "; not a comment", 1 "Heading", 2 the
  // dashes and 3 "New variable".
  doc->lstDirectAccess->SetListIndex(3);
  int16_t enter = ui::vbKeyReturn;
  doc->lstDirectAccess->KeyPress.Raise(enter);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"frmVar.init", "frmVar shown"}));
}

TEST_F(ShortcutsTest, WithoutTheFileTheWindowCannotStayOpen) {
  Open();
  EXPECT_FALSE(window->Visible());
  // An interval of 0 means the timer is off, so no later tick can bring this window back.
  EXPECT_EQ(doc->Timer1->Interval(), 0);
  window->SetVisible(true);
  EXPECT_FALSE(window->Visible());
}

// Without a project the window goes and its timer keeps running; it comes back, the file read again,
// with the next project. An empty file starts no timer, so that window simply stays.
TEST_F(ShortcutsTest, TheWindowFollowsTheProjects) {
  WriteRaw("addin/DirectAccess.txt", "Class here, procOpenBuilder, Class\r\n");
  Open();
  EXPECT_TRUE(window->Visible());
  vbe->VBProjects()->Remove(Sample());
  Ticks(1);
  EXPECT_FALSE(window->Visible());
  // The caption changes while the window is hidden. Finding "Class again" below proves that the
  // file was read anew and the old rows were not kept.
  WriteRaw("addin/DirectAccess.txt", "Class again, procOpenBuilder, Class\r\n");
  vbe->VBProjects()->AddFromFile(Root("project\\Sample.vbp"));
  Ticks(2);
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(doc->lstDirectAccess->Choices(), (Rows{"Class again", ""}));

  WriteRaw("addin/DirectAccess.txt", "");
  window->SetVisible(false);
  window->SetVisible(true);
  EXPECT_EQ(doc->Timer1->Interval(), 0);
  // An empty file gives no rows at all, not even the blank one that closes the other lists.
  EXPECT_TRUE(doc->lstDirectAccess->Choices().empty());
  vbe->VBProjects()->Remove(vbe->VBProjects()->Item(1));
  Ticks(2);
  EXPECT_TRUE(window->Visible());
}

}  // namespace
