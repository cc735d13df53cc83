// A procedure header rewritten with one more argument, as the module holds it: continued, commented,
// written once per #If branch.
#include "addin/codegen/header_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vb/error.h"
#include "tests/support/vb6_grammar.h"

namespace {

// Passes headers to HeaderWithArgument as a module holds them and compares the whole text that
// comes back, then parses it as VB, so an expected text that is not valid VB fails as well. The
// place is the number, counted from 1, of the argument the new one goes in front of; a place the
// header lacks raises an error. HeaderWithArgument is tested apart from ArgumentOrderRefusal,
// which judges the order of a list of arguments and answers with a sentence, or an empty string
// when VB accepts it.
const char* const kTotal =
    "Public Function Total(ByVal a As Long, _\r\n"
    "        ByVal b As Long) As Currency";
// One procedure with a header in each branch. Both have to get the argument, or F would take
// different arguments depending on VBA7.
const char* const kIfHeaders =
    "#If VBA7 Then\r\n"
    "Private Function F(ByVal h As LongPtr) As LongPtr\r\n"
    "#Else\r\n"
    "Private Function F(ByVal h As Long) As Long\r\n"
    "#End If";

TEST(HeaderWithArgument, AddsTheArgumentWhereItGoes) {
  struct Case {
    const char* header;
    const char* argument;
    int32_t before;  // 0: after the last one
    bool eachOnANewLine;
    const char* after;
  };
  // A header on one line stays on one line even when new lines are asked for. In kTotal, b starts
  // its own line, so an argument put before it takes that line over and b moves down, even with
  // the setting off. The argument a stands on the first line, so one put before it stays there
  // even with the setting on. The #If branches are laid out one by one: before n, c gets a line of
  // its own in the Win64 branch, where n starts a line, and stays inline in the other two.
  const Case cases[] = {
      {"Sub F()", "c As Long", 0, false, "Sub F(c As Long)"},
      {"Sub F(a As Long, b As Long)", "c As Long", 0, true, "Sub F(a As Long, b As Long, c As Long)"},
      {"Sub F(a As Long, b As Long)", "c As Long", 1, false, "Sub F(c As Long, a As Long, b As Long)"},
      {"    Private Sub F(a As Long, b As Long)", "c As Long", 2, false,
       "    Private Sub F(a As Long, c As Long, b As Long)"},
      {"Function G(a() As Long) As Long()", "c As Long", 0, false,
       "Function G(a() As Long, c As Long) As Long()"},
      // Continued: a new line for the new argument where the setting or the neighbour asks for one,
      // indented as the first continuation line.
      {kTotal, "c As Long", 0, true,
       "Public Function Total(ByVal a As Long, _\r\n"
       "        ByVal b As Long, _\r\n"
       "        c As Long) As Currency"},
      {kTotal, "c As Long", 0, false,
       "Public Function Total(ByVal a As Long, _\r\n"
       "        ByVal b As Long, c As Long) As Currency"},
      {kTotal, "c As Long", 2, false,
       "Public Function Total(ByVal a As Long, _\r\n"
       "        c As Long, _\r\n"
       "        ByVal b As Long) As Currency"},
      {kTotal, "c As Long", 1, true,
       "Public Function Total(c As Long, ByVal a As Long, _\r\n"
       "        ByVal b As Long) As Currency"},
      {"Sub F( _\r\n\ta As Long)", "c As Long", 1, false, "Sub F( _\r\n\tc As Long, _\r\n\ta As Long)"},
      // Optional and ParamArray.
      {"Sub F(a As Long, Optional b As Long = 1)", "Optional c As Long = 5", 0, false,
       "Sub F(a As Long, Optional b As Long = 1, Optional c As Long = 5)"},
      {"Function Joined(ByVal sep As String, ParamArray parts() As Variant) As String", "ByVal c As Long", 2,
       false,
       "Function Joined(ByVal sep As String, ByVal c As Long, ParamArray parts() As Variant) As String"},
      {"Sub F(Optional s As String = \"a, b\", Optional b As Long)", "Optional c As Long", 2, false,
       "Sub F(Optional s As String = \"a, b\", Optional c As Long, Optional b As Long)"},
      // Comments and literals: their parentheses and commas are none of the list's.
      {"Sub F() ' (see Go)", "c As Long", 0, false, "Sub F(c As Long) ' (see Go)"},
      {"Sub F(a As Long) ' a, b", "c As Long", 0, false, "Sub F(a As Long, c As Long) ' a, b"},
      {"Sub F(Optional s As String = \"a)\")", "Optional c As Long", 0, false,
       "Sub F(Optional s As String = \"a)\", Optional c As Long)"},
      {"Sub F(a As Long, _\r\n    b As Long) ' (a, b)", "c As Long", 0, true,
       "Sub F(a As Long, _\r\n    b As Long, _\r\n    c As Long) ' (a, b)"},
      {"Sub F(a As Long): Beep", "c As Long", 0, false, "Sub F(a As Long, c As Long): Beep"},
      // A header written once per #If branch gets the argument in every branch; the branches' other
      // lines stay as they are.
      {kIfHeaders, "ByVal c As Long", 0, false,
       "#If VBA7 Then\r\nPrivate Function F(ByVal h As LongPtr, ByVal c As Long) As LongPtr\r\n#Else\r\n"
       "Private Function F(ByVal h As Long, ByVal c As Long) As Long\r\n#End If"},
      {kIfHeaders, "ByVal c As Long", 1, false,
       "#If VBA7 Then\r\nPrivate Function F(ByVal c As Long, ByVal h As LongPtr) As LongPtr\r\n#Else\r\n"
       "Private Function F(ByVal c As Long, ByVal h As Long) As Long\r\n#End If"},
      {"#If Win64 Then ' (64 bits)\r\n"
       "Sub F(ByVal h As LongLong, _\r\n"
       "      ByVal n As Long)\r\n"
       "    x = Array(1, 2) ' (1, 2)\r\n"
       "#ElseIf VBA7 Then\r\n"
       "Sub F(ByVal h As LongPtr, ByVal n As Long)\r\n"
       "#Else\r\n"
       "Sub F(ByVal h As Long, ByVal n As Long)\r\n"
       "#End If",
       "c As Long", 2, false,
       "#If Win64 Then ' (64 bits)\r\n"
       "Sub F(ByVal h As LongLong, _\r\n"
       "      c As Long, _\r\n"
       "      ByVal n As Long)\r\n"
       "    x = Array(1, 2) ' (1, 2)\r\n"
       "#ElseIf VBA7 Then\r\n"
       "Sub F(ByVal h As LongPtr, c As Long, ByVal n As Long)\r\n"
       "#Else\r\n"
       "Sub F(ByVal h As Long, c As Long, ByVal n As Long)\r\n"
       "#End If"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    const std::string after = HeaderWithArgument(c.header, c.argument, c.before, c.eachOnANewLine);
    EXPECT_EQ(after, c.after) << "before " << c.before;
    // A header alone does not parse, so the matching End line is added. The word Function is
    // looked for in the whole text, so a Sub case must not contain it, not even in a comment. In
    // the #If cases one End line after #End If closes the header of every branch.
    const std::string end = after.find("Function") != std::string::npos ? "End Function" : "End Sub";
    EXPECT_TRUE(tests::ParsesAsVb(after + "\r\n" + end + "\r\n"));
  }
}

TEST(HeaderWithArgument, AHeaderWithoutThePlaceIsRefused) {
  struct Case {
    const char* header;
    int32_t before;
    int32_t number;
    const char* description;
  };
  // An unclosed list is reported like a missing one, and parentheses or commas in a comment count
  // for neither the list nor its arguments. An empty list takes place 0 but not place 1, since
  // there is no argument to go in front of. In the #If case the first branch has an argument 2 and
  // the second has not, and that is enough to refuse the whole text.
  const Case cases[] = {
      {"Sub F", 0, vb::errInvalidCall, "The header of F has no argument list"},
      {"Sub F ' (see Go)", 0, vb::errInvalidCall, "The header of F has no argument list"},
      {"Sub F(a As Long", 0, vb::errInvalidCall, "The header of F has no argument list"},
      {"' Sub F()", 0, vb::errInvalidCall, "The text holds no procedure header"},
      {"Sub F()", 1, vb::errSubscript, "The header of F has no argument 1"},
      {"Sub F(a As Long) ' a, b", 2, vb::errSubscript, "The header of F has no argument 2"},
      {"#If VBA7 Then\r\nSub F(a As LongPtr, b As Long)\r\n#Else\r\nSub F(a As Long)\r\n#End If", 2,
       vb::errSubscript, "The header of F has no argument 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    // The returned text is ignored: the call has to raise, and the number separates an unusable
    // header from a missing place.
    const auto [done, error] =
        vb::TryCall([&] { HeaderWithArgument(c.header, "c As Long", c.before, false); });
    EXPECT_FALSE(done);
    EXPECT_EQ(error.Number(), c.number);
    EXPECT_EQ(error.Description(), c.description);
  }
}

TEST(ArgumentOrderRefusal, NamesWhatVbRefuses) {
  // The two flags after the name are Optional and ParamArray, in that order; left out, they make a
  // plain required argument.
  const ArgumentShape required{"a"}, optional{"o", true}, paramArray{"p", false, true}, later{"c", true},
      more{"m"};
  struct Case {
    std::vector<ArgumentShape> arguments;
    const char* refusal;
  };
  // The sentence names the argument at fault and the earlier one it clashes with. When an Optional
  // argument follows a ParamArray, both rules are broken, and the one about position is reported;
  // the one about mixing the two appears only when the ParamArray comes last.
  const Case cases[] = {
      {{}, ""},
      {{required, optional, later}, ""},
      {{required, paramArray}, ""},
      {{paramArray, more}, "m follows the ParamArray argument p: VB takes no argument after a ParamArray."},
      {{required, optional, paramArray},
       "p is a ParamArray argument and o is Optional: VB refuses the two in one procedure."},
      {{paramArray, optional},
       "o follows the ParamArray argument p: VB takes no argument after a ParamArray."},
      {{required, optional, more},
       "m follows the Optional argument o: VB refuses it unless it is Optional too."},
  };
  for (const auto& c : cases) {
    std::string names;
    // The shapes have no text of their own, so the joined names tell which case failed.
    for (const auto& argument : c.arguments) names += argument.name + " ";
    EXPECT_EQ(ArgumentOrderRefusal(c.arguments), c.refusal) << names;
  }
}

}  // namespace
