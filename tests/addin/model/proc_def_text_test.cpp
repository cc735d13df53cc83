// Tests addin/model/Ky_ProcDef.cpp.
// Procedure records built from library text.
#include <gtest/gtest.h>

#include <string>

#include "addin/model/Ky_ProcDef.h"
#include "tests/support/support.h"

namespace {

TEST(Ky_ProcDef, LibraryProcedureContinuedHeader) {
  const std::string text =
      "Public Function Total(ByVal a As Long, _\r\n"
      "        ByVal b As Long) As Currency\r\n"
      "    Total = a + b\r\n"
      "End Function";
  Ky_ProcDef p;
  // The module name given here becomes the group name too, and the project is set to the fixed
  // word Library.
  p.Init2(text, "basMath");
  EXPECT_EQ(p.Name(), "Total");
  EXPECT_EQ(p.Project(), "Library");
  EXPECT_EQ(p.ModuleName(), "basMath");
  EXPECT_EQ(p.GroupName(), "basMath");
  EXPECT_TRUE(p.IsLibraryProcedure());
  EXPECT_EQ(p.ProcKind(), 0);
  EXPECT_EQ(p.ProcKindStr(), "Sub/Function");
  EXPECT_EQ(p.ProcStartLine(), 1);
  EXPECT_EQ(p.ProcBodyLine(), 1);
  EXPECT_EQ(p.ProcCountLines(), 4);
  EXPECT_EQ(p.ProcCode(), text);
  EXPECT_EQ(p.ProcDefStartLine(), 1);
  // Both lines count, because the first one ends in a continuation. ProcDef returns them
  // unchanged, with the underscore, the break and the indentation.
  EXPECT_EQ(p.ProcDefCountOfLines(), 2);
  EXPECT_EQ(p.ProcDef(), "Public Function Total(ByVal a As Long, _\r\n        ByVal b As Long) As Currency");
  // Joining drops the underscore, the break and the indentation and leaves one space, so "Long, _"
  // and the indented "ByVal b" become "Long, ByVal b".
  EXPECT_EQ(p.OneLineProcDef(), "Public Function Total(ByVal a As Long, ByVal b As Long) As Currency");
  EXPECT_TRUE(p.ProcIsFunction());
  EXPECT_TRUE(p.ProcIsPublic());
  EXPECT_FALSE(p.ProcIsStatic());
  EXPECT_EQ(p.ProcReturnType(), "Currency");
  EXPECT_EQ(p.ProcArguments()->ShortStringOfArguments, "a, b");
}

// name|F(unction) P(ublic) S(tatic)|return type|short arguments|one-line header
std::string Describe(const Ky_ProcDef& p) {
  std::string flags;
  if (p.ProcIsFunction()) flags += 'F';
  if (p.ProcIsPublic()) flags += 'P';
  if (p.ProcIsStatic()) flags += 'S';
  return p.Name() + "|" + flags + "|" + p.ProcReturnType() + "|" + p.ProcArguments()->ShortStringOfArguments +
         "|" + p.OneLineProcDef();
}

// Keywords are recognised in any case. A type suffix is cut from the name and gives the return
// type, so Pad$ is Pad with String and Rate# is Rate with Double, but an As clause wins: Pad$(s)
// As Variant returns Variant. The one-line header keeps the suffix and ends before a trailing
// colon or comment.
TEST(Ky_ProcDef, HeadersOfEveryKind) {
  struct Case {
    std::string header, record;
  } cases[] = {
      {"Sub Tick()", "Tick|P|||Sub Tick()"},
      {"Static Sub Tick()", "Tick|S|||Static Sub Tick()"},
      {"Private Static Sub Tick()", "Tick|S|||Private Static Sub Tick()"},
      {"private sub LowerPriv()", "LowerPriv||||private sub LowerPriv()"},
      {"PUBLIC STATIC FUNCTION Loud()", "Loud|FPS|||PUBLIC STATIC FUNCTION Loud()"},
      {"Public Static Function Count() As Long", "Count|FPS|Long||Public Static Function Count() As Long"},
      {"Friend Sub Tick()", "Tick|P|||Friend Sub Tick()"},
      {"Private Function Pad$(s)", "Pad|F|String|s|Private Function Pad$(s)"},
      {"Function Pad$(s) As Variant", "Pad|FP|Variant|s|Function Pad$(s) As Variant"},
      {"Function Rate#()", "Rate|FP|Double||Function Rate#()"},
      {"Public Property Get Value() As Long", "Value|P|||Public Property Get Value() As Long"},
      {"Public Property Let Value(ByVal vNew As Long)",
       "Value|P||vNew|Public Property Let Value(ByVal vNew As Long)"},
      {"Property Set Font(ByVal f As StdFont)", "Font|P||f|Property Set Font(ByVal f As StdFont)"},
      {"Sub Go() ' starts", "Go|P|||Sub Go()"},
      {"Sub Go(): ' starts", "Go|P|||Sub Go()"},
      {"Sub Go() ' Function list", "Go|P|||Sub Go()"},  // a comment's word does not count
      {"Public Function Find(ParamArray Keys() As Variant) As Collection",
       "Find|FP|Collection|Keys|Public Function Find(ParamArray Keys() As Variant) As Collection"},
      {"Public Function Names() As String()", "Names|FP|String()||Public Function Names() As String()"},
      {"Private Function Open_(Optional ByVal Mode As Long = 1, Optional Path = \"C:\\\") As Boolean",
       "Open_|F|Boolean|[Mode], [Path]|Private Function Open_(Optional ByVal Mode As Long = 1, Optional Path "
       "= "
       "\"C:\\\") As Boolean"},
      // A Sub whose argument name holds "Function" is no function.
      {"Public Sub Save(ByVal strFunction As String)",
       "Save|P||strFunction|Public Sub Save(ByVal strFunction As String)"},
      // A Function without a return type returns a Variant, whatever its arguments.
      {"Function Sum(values() As Double)", "Sum|FP||values|Function Sum(values() As Double)"},
      {"Function Size() As Long ' in bytes", "Size|FP|Long||Function Size() As Long"},
      // Continued between two words, and between the list and As.
      {"Public Function _\r\n    Total(a) As Long", "Total|FP|Long|a|Public Function Total(a) As Long"},
      {"Function F(a) _\r\n    As Long", "F|FP|Long|a|Function F(a) As Long"},
      {"Sub S(Optional x _\r\n    As Long)", "S|P||[x]|Sub S(Optional x As Long)"},
      {"Sub S(a, _\r\n  b, _\r\n  c)", "S|P||a, b, c|Sub S(a, b, c)"},
  };
  for (const auto& c : cases) {
    // A new log for each header ties a reported error to the header that caused it.
    tests::ErrorLog log;
    Ky_ProcDef p;
    // End Sub closes the Function and Property headers as well, since the expected records depend
    // on the header alone.
    p.Init2(c.header + "\r\nEnd Sub", "basLib");
    EXPECT_EQ(Describe(p), c.record) << c.header;
    EXPECT_TRUE(log.entries.empty()) << c.header;
  }
}

// Init2 is not all or nothing: the name is already set when the repeated argument raises, while
// the library mark is not. A caller that catches the error holds a partly filled record and must
// not take it for a complete one.
TEST(Ky_ProcDef, RepeatedArgumentNameReachesTheCaller) {
  Ky_ProcDef p;
  EXPECT_THROW(p.Init2("Sub A(x, x)\r\nEnd Sub", "basLib"), vb::Error);
  EXPECT_EQ(p.Name(), "A");
  EXPECT_FALSE(p.IsLibraryProcedure());
}

// The key comes from the caller and not from the record, so records that were never filled will do
// here. Keys ignore case: library.pad repeats Library.Pad, so the second call adds nothing, and it
// neither raises nor logs an error.
TEST(Ky_ProcDefs, AddProcKeepsTheFirstOfAKey) {
  tests::ErrorLog log;
  Ky_ProcDefs list;
  auto first = std::make_shared<Ky_ProcDef>();
  auto second = std::make_shared<Ky_ProcDef>();
  list.AddProc(first, "Library.Pad");
  list.AddProc(second, "library.pad");
  list.AddProc(second, "");
  EXPECT_EQ(list.Count(), 2);
  // This compares pointers: the list holds the very object it was given, not a copy.
  EXPECT_EQ(list.Items().Item("Library.Pad"), first);
  // Item also takes a position, counted from 1, so an entry can be reached without its key.
  EXPECT_EQ(list.Items().Item(2), second);
  EXPECT_TRUE(log.entries.empty());
}

}  // namespace
