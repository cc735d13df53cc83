// Tests addin/model/Ky_ProcArgument.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/model/Ky_ProcArgument.h"
#include "platform/vb/error.h"
#include "tests/support/support.h"

namespace {

// name|type|by|flags|default, flags being O(ptional) V(ByVal) P(aramArray) A(rray).
std::string Describe(const Ky_ProcArgument& a) {
  // The flags are added in a fixed order, so one string comparison covers them all: ParamArray
  // Items() gives PA, Optional ByVal gives OV.
  std::string flags;
  if (a.IsOptional()) flags += 'O';
  if (a.IsPassedByVal()) flags += 'V';
  if (a.IsParamArray()) flags += 'P';
  if (a.IsArray()) flags += 'A';
  return a.Name() + "|" + a.Type_() + "|" + a.PassedBy() + "|" + flags + "|" + a.DefaultValue();
}

// A declaration without a type is a Variant, and one without ByVal or ByRef is ByRef, but blank
// text gets neither. A default is kept even without Optional: x As Long =5 yields 5 and no O flag.
TEST(Ky_ProcArgument, OneDeclaration) {
  struct Case {
    std::string text, record;
  } cases[] = {
      {"x", "x|Variant|ByRef||"},
      {"ByVal hWnd As Long", "hWnd|Long|ByVal|V|"},
      {"ByRef s As String", "s|String|ByRef||"},
      {"Optional x = 5", "x|Variant|ByRef|O|5"},
      {"x As Long =5", "x|Long|ByRef||5"},
      {"x As Long =", "x|Long|ByRef||"},
      {"x() As Integer", "x|Integer|ByRef|A|"},
      {"ParamArray Items() As Variant", "Items|Variant|ByRef|PA|"},
      {"Optional ByVal Caption As String = \"Save, Close\"", "Caption|String|ByVal|OV|\"Save, Close\""},
      {"Optional ByRef lngMode As eMode = eMode.emFast", "lngMode|eMode|ByRef|O|eMode.emFast"},
      {"ByVal frm As VB.Form", "frm|VB.Form|ByVal|V|"},
      {"", "||||"},
      {"   ", "||||"},
      // Names that merely begin with a keyword keep it.
      {"ByValue As Long", "ByValue|Long|ByRef||"},
      {"OptionalArgs As Variant", "OptionalArgs|Variant|ByRef||"},
      {"ByRefCount As Long", "ByRefCount|Long|ByRef||"},
  };
  for (const auto& c : cases) {
    Ky_ProcArgument a;
    a.init(c.text);
    EXPECT_EQ(Describe(a), c.record) << c.text;
    EXPECT_EQ(a.ArgDef(), c.text);
    // init leaves this false even where the type is eMode, so the declaration's text alone does
    // not mark an argument as an enum.
    EXPECT_FALSE(a.IsEnum());
  }
}

std::vector<std::string> Records(const Ky_ProcArguments& list) {
  std::vector<std::string> out;
  for (const auto& a : list.Items()) out.push_back(Describe(*a));
  return out;
}

// Parentheses inside string literals do not open the list: in Lib "k(32).dll" (ByVal n As Long) it
// starts after the literal, and the "(a, b)" of a default value neither ends nor splits it.
TEST(Ky_ProcArguments, ListsOfHeadersAndDeclares) {
  struct Case {
    // list is the text between the parentheses with its spacing kept, while short_list has only
    // the trimmed names, optional ones in square brackets: ( a , b ) gives " a , b " and "a, b".
    std::string header, list, short_list;
    std::vector<std::string> records;
  } cases[] = {
      {"Sub Store(ByVal s As String, Optional ByRef n As Long = 10, ParamArray v())",
       "ByVal s As String, Optional ByRef n As Long = 10, ParamArray v()",
       "s, [n], v",
       {"s|String|ByVal|V|", "n|Long|ByRef|O|10", "v|Variant|ByRef|PA|"}},
      {"Private Sub Clear()", "", "", {}},
      {"Sub Inc(a)", "a", "a", {"a|Variant|ByRef||"}},
      {"Sub Go( a , b )", " a , b ", "a, b", {"a|Variant|ByRef||", "b|Variant|ByRef||"}},
      {"Sub Say(Optional s As String = \"(a, b)\")",
       "Optional s As String = \"(a, b)\"",
       "[s]",
       {"s|String|ByRef|O|\"(a, b)\""}},
      {"Function GetWindowText Lib \"user32\" Alias \"GetWindowTextA\" (ByVal hwnd As Long, "
       "ByVal lpString As String, ByVal cch As Long) As Long",
       "ByVal hwnd As Long, ByVal lpString As String, ByVal cch As Long",
       "hwnd, lpString, cch",
       {"hwnd|Long|ByVal|V|", "lpString|String|ByVal|V|", "cch|Long|ByVal|V|"}},
      {"Sub Beep Lib \"k(32).dll\" (ByVal n As Long)", "ByVal n As Long", "n", {"n|Long|ByVal|V|"}},
      {"Function GetTickCount Lib \"kernel32\" () As Long", "", "", {}},
      // Only the list that follows the name: not an array return type, not a comment.
      {"Public Function Names(ByVal n As Long) As String()", "ByVal n As Long", "n", {"n|Long|ByVal|V|"}},
      {"Public Function Names() As String()", "", "", {}},
      {"Sub Go(a) ' see (b)", "a", "a", {"a|Variant|ByRef||"}},
      {"Sub Sum(values() As Double)", "values() As Double", "values", {"values|Double|ByRef|A|"}},
  };
  for (const auto& c : cases) {
    Ky_ProcArguments list;
    list.init(c.header);
    EXPECT_EQ(list.StringOfArguments, c.list) << c.header;
    EXPECT_EQ(list.ShortStringOfArguments, c.short_list) << c.header;
    EXPECT_EQ(Records(list), c.records) << c.header;
    EXPECT_EQ(list.Count(), static_cast<int32_t>(c.records.size()));
  }
}

// A second init keeps the arguments but replaces StringOfArguments: Sub B has no list, so that
// text becomes empty while Count and the short string still reflect x. The two agree only when
// each header gets a new object, as in the table test above.
TEST(Ky_ProcArguments, InitAddsToWhatIsThere) {
  Ky_ProcArguments list;
  list.init("Sub A(Optional x)");
  list.init("Sub B");
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.ShortStringOfArguments, "[x]");
  EXPECT_EQ(list.StringOfArguments, "");
  EXPECT_EQ(list.Items().Item("X")->Name(), "x");  // keyed by name, without case
}

// Keys ignore case, so A clashes with a. Arguments are added one by one, which is why a and b stay
// in the list after the error, and the list still accepts c as item 3.
TEST(Ky_ProcArguments, RepeatedNameRaisesAfterTheFirst) {
  Ky_ProcArguments list;
  EXPECT_EQ(tests::ErrorOf([&] { list.init("Sub A(a, b, A)"); }), vb::errDuplicateKey);
  EXPECT_EQ(list.Count(), 2);
  auto extra = std::make_shared<Ky_ProcArgument>();
  extra->SetName("c");
  list.Add(extra);
  EXPECT_EQ(list.Items().Item(3)->Name(), "c");
}

}  // namespace
