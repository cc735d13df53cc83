// Where a line's comment starts, which lines go on in the next, how a line splits into statements
// and how continued lines join into one.
#include "platform/vb/code_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vb {
namespace {

TEST(CodeText, ContinuedLines) {
  for (const auto& [line, continued] : std::vector<std::pair<std::string, bool>>{{"a = 1 + _", true},
                                                                                 {"_", true},
                                                                                 {"a = b _  ", true},
                                                                                 {"a = b\t_\t", true},
                                                                                 {"a = my_", false},
                                                                                 {"a = 1 +_", false},
                                                                                 {"", false}}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(IsContinued(line), continued);
  }
  // Joined by one blank without their marks; a line of only "_" adds nothing; one line is a view.
  Joiner joiner;
  EXPECT_FALSE(joiner.Add("  Private _"));
  EXPECT_TRUE(joiner.Pending());
  EXPECT_FALSE(joiner.Add("_"));
  EXPECT_TRUE(joiner.Add("\tSub Go(a, b) "));
  EXPECT_EQ(joiner.Joined(), "Private Sub Go(a, b)");
  const std::string line = "\tDim x ";
  EXPECT_TRUE(joiner.Add(line));
  EXPECT_TRUE(joiner.OneLine());
  EXPECT_EQ(joiner.Joined(), "Dim x");
  EXPECT_EQ(joiner.Joined().data(), line.data() + 1);
}

TEST(CodeText, CommentsAndStatements) {
  struct Row {
    const char* text;
    const char* code;
    std::vector<std::string> statements;
  };
  const std::vector<Row> rows = {
      {"Const MSG As String = \"Don't\" ' why",
       "Const MSG As String = \"Don't\"",
       {"Const MSG As String = \"Don't\" "}},
      {"x = 1: Rem note: y", "x = 1:", {"x = 1", " "}},
      {"10 Rem numbered", "10", {"10 "}},
      {"Remark = 1", "Remark = 1", {"Remark = 1"}},
      {"s = \"a: b\": t = 2 'c: d", "s = \"a: b\": t = 2", {"s = \"a: b\"", " t = 2 "}},
      {"Show Title:=s", "Show Title:=s", {"Show Title:=s"}},
      {"' all", "", {""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(WithoutComment(row.text), row.code);
    std::vector<std::string> statements;
    ForEachStatement(row.text, [&](std::string_view s) { statements.emplace_back(s); });
    EXPECT_EQ(statements, row.statements);
  }
}

// The word test and the trim take tabs as blanks: a declaration indented by a tab, or with a tab after
// its keyword, opens with its keyword.
TEST(CodeText, WordsApartByBlanksOrTabs) {
  struct Row {
    const char* text;
    std::vector<std::string_view> words;
    bool starts;
  };
  const std::vector<Row> rows = {
      {"\tDim x As Long", {"Dim"}, true},
      {"Dim\tx", {"Dim"}, true},
      {" \t Select  Case x", {"Select", "Case"}, true},
      {"Dimension = 1", {"Dim"}, false},
      {"End\tIf", {"End", "If"}, true},
      {"EndIf", {"End", "If"}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    std::string_view text = row.text;
    bool starts = true;
    text = TrimBlanks(text);
    for (std::string_view word : row.words) starts = starts && TakeWord(text, word);
    EXPECT_EQ(starts, row.starts);
  }
  EXPECT_TRUE(StartsWithWords("\tOn\tError Resume Next", {"On", "Error"}));
  EXPECT_EQ(TrimBlanks(" \tx = 1\t "), "x = 1");
  // Indents of every length, eight bytes at a time and the rest one by one.
  for (const std::string indent :
       {"", " ", "\t", "       ", "        ", "\t \t \t \t \t", "                 "})
    for (const std::string text : {"x", "x = 1 ' a comment", "\xE9", "!", "\x89 = 1"}) {
      EXPECT_EQ(TrimBlanks(indent + text + indent), text) << '[' << indent << ']' << text;
      EXPECT_EQ(TrimBlanks(indent), "");
    }
}

// A word's length, whether its text is long enough to be measured sixteen bytes at once or not: words
// ending at every place, by a blank, a colon or a byte above 0x7F that is no letter, and made of
// letters above 0x7F too.
TEST(CodeText, WordLengths) {
  for (size_t n = 0; n <= 20; ++n)
    for (const std::string letter : {"a", "Z", "_", "7", "\xE9"})  // e acute: a letter in Windows-1252
      for (const char stop : {' ', ':', '(', '\xD7', '\x80'})      // multiplication sign, euro: no letters
        for (const size_t tail : {size_t{0}, size_t{20}}) {
          std::string text;
          for (size_t i = 0; i < n; ++i) text += letter;
          text += stop;
          text += std::string(tail, 'x');
          EXPECT_EQ(WordLength(text), n) << '[' << text << ']';
        }
  for (const size_t n : {15u, 16u, 17u, 31u, 32u, 40u}) {
    EXPECT_EQ(WordLength(std::string(n, 'q')), n);
    EXPECT_EQ(WordLength(std::string(n, '\xE9')), n);
  }
}

}  // namespace
}  // namespace vb
