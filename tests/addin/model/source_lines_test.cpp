/*
 * Checks the text helpers that take VB source lines apart: splitting into statements and comma
 * pieces, reading a type suffix, telling whether a position is inside a literal, and finding the
 * declared name in a header. Most tests are tables of input and expected result, run in one loop
 * that prints the input when a case fails. The helpers are called with plain strings, so no
 * project or IDE has to be set up.
 */
#include "addin/model/source_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace basGlobal {
namespace {

using Parts = std::vector<std::string>;

// A colon ends a statement only outside literals and comments and when it is not part of :=. An
// empty statement between two colons is kept, but a colon at the very end adds none, so Dim a: Dim
// b: gives two.
TEST(LineDisjunction, StatementsLiteralsCommentsAndColons) {
  struct Case {
    std::string line;
    Parts statements;
  } cases[] = {
      {"x = 1: y = 2", {"x = 1", "y = 2"}},
      {"  MsgBox \"a:b\"  ", {"MsgBox \"a:b\""}},                   // only colon inside a literal
      {"MsgBox \"Note: \" & s ' tail", {"MsgBox \"Note: \" & s"}},  // ": " in a literal, comment dropped
      {"x = 1 'a: b", {"x = 1"}},
      {"Dim a ' counter", {"Dim a"}},
      {"Dim a: Dim b:", {"Dim a", "Dim b"}},
      {"a: : b", {"a", "", "b"}},
      {"Start: x = 1", {"Start", "x = 1"}},
      {"Rem note: x = 1", {""}},  // a Rem comment runs to the end of the line
      {"x = 1: Rem note", {"x = 1", ""}},
      {"Call Show(Title:=s): x = 1", {"Call Show(Title:=s)", "x = 1"}},  // a named argument's ":="
      {"' only: a comment", {""}},
      {"", {""}},
      {"\tx = 1 ", {"\tx = 1"}},  // tabs are not trimmed
      {"s = \"it's\": t = 1", {"s = \"it's\"", "t = 1"}},
  };
  for (const auto& c : cases) {
    // The vector starts with more entries than any case yields, so leftovers from an earlier call
    // would show.
    Parts parts{"stale", "stale", "stale", "stale"};
    const int32_t n = LineDisjunction(c.line, parts);
    EXPECT_EQ(parts, c.statements) << c.line;
    EXPECT_EQ(n, static_cast<int32_t>(c.statements.size())) << c.line;
  }
}

// Parentheses do not protect a comma: m(1 To 3, 1 To 2) falls into two pieces, and a caller that
// wants whole declarations has to join them again.
TEST(CommaSplitOutsideQuotes, PiecesIgnoreParenthesesButNotLiterals) {
  struct Case {
    std::string text;
    Parts pieces;
  } cases[] = {
      {"m(1 To 3, 1 To 2) As Long, n As Integer", {"m(1 To 3", "1 To 2) As Long", "n As Integer"}},
      {"A = \"x, y\", B = 2", {"A = \"x, y\"", "B = 2"}},
      {"a, , b", {"a", "", "b"}},
      {"a, b,", {"a", "b"}},
      {"a, b, ", {"a", "b", ""}},  // the last piece counts when not empty before trimming
      {"", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string_view> parts{"stale"};
    EXPECT_EQ(CommaSplitOutsideQuotes(c.text, parts), static_cast<int32_t>(c.pieces.size())) << c.text;
    EXPECT_EQ(Parts(parts.begin(), parts.end()), c.pieces) << c.text;
  }
}

// A character that is no type suffix, like an empty string, gives an empty type name.
TEST(TypeFromSuffix, EachCharacter) {
  EXPECT_EQ(TypeFromSuffix("!"), "Single");
  EXPECT_EQ(TypeFromSuffix("#"), "Double");
  EXPECT_EQ(TypeFromSuffix("$"), "String");
  EXPECT_EQ(TypeFromSuffix("%"), "Integer");
  EXPECT_EQ(TypeFromSuffix("&"), "Long");
  EXPECT_EQ(TypeFromSuffix("@"), "Currency");
  EXPECT_EQ(TypeFromSuffix("^"), "");
  EXPECT_EQ(TypeFromSuffix(""), "");
}

// Positions count from 1. The opening quote at 5 counts as inside and the closing one at 9 as
// outside; positions before the start or past the end are outside as well.
TEST(IsInsideString, OpeningQuoteInsideClosingOutside) {
  const std::string line = "s = \"abc\" & t";
  //                        1234 5678 9
  struct Case {
    int32_t position;
    bool inside;
  } cases[] = {{5, true},  {6, true},  {8, true},   {9, false}, {10, false},
               {1, false}, {0, false}, {-3, false}, {40, false}};
  for (const auto& c : cases) EXPECT_EQ(IsInsideString(line, c.position), c.inside) << c.position;
}

// The keyword matches in any case, so type finds Type, and the name is the word after exactly one
// blank. Property therefore yields Get, two blanks yield nothing, and the byte \xe9 counts as a
// letter of the name.
TEST(KindNameGet, NameAfterTheKeyword) {
  struct Case {
    std::string kind, line, name;
  } cases[] = {
      {"Enum", "Public Enum eColors ' comment", "eColors"},
      {"Class", "Public Enum eColors", ""},
      {"type", "Private Type tPoint", "tPoint"},
      {"Property", "Public Property Get Value() As Long", "Get"},
      {"Dim", "Dim  x As Long", ""},  // a second blank
      {"Sub", "Private Sub cmd_OK_Click()", "cmd_OK_Click"},
      {"Function", "Sub Go()", ""},
      {"Const", "Const Caf\xe9 = 1", "Caf\xe9"},
  };
  for (const auto& c : cases) EXPECT_EQ(KindNameGet(c.kind, c.line), c.name) << c.line;
}

// Blanks before the parenthesis are skipped and a type suffix stays on the name, as in Pad$.
// Without a parenthesis there is no name to return.
TEST(HeaderNameGet, LastWordBeforeTheParenthesis) {
  EXPECT_EQ(HeaderNameGet("Public Function Total (x)"), "Total");
  EXPECT_EQ(HeaderNameGet("Private Sub Form_Load()"), "Form_Load");
  EXPECT_EQ(HeaderNameGet("Function Pad$(s)"), "Pad$");
  EXPECT_EQ(HeaderNameGet("Sub NoList"), "");
}

}  // namespace
}  // namespace basGlobal
