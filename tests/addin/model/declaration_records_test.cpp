// Tests addin/model/clsConstant.h, clsEnum.h, clsType.h, clsVariable.h.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/model/clsConstant.h"
#include "addin/model/clsEnum.h"
#include "addin/model/clsType.h"
#include "addin/model/clsVariable.h"
#include "tests/support/support.h"

namespace {

// The type comes from the As clause, else from a suffix (% gives Integer, # gives Double), else it
// is Variant. A trailing comment is cut off, but an apostrophe or colon inside quotes belongs to
// the value. A quoted value ends at its closing quote, so "x" & vbTab yields "x".
TEST(clsConstant, Declarators) {
  struct Case {
    std::string text, name, type, value;
  } cases[] = {
      {"MAX_ITEMS As Long = 100", "MAX_ITEMS", "Long", "100"},
      {"Title = \"Quillo: Builder\"", "Title", "Variant", "\"Quillo: Builder\""},
      {"Flag% = -1 ' on", "Flag", "Integer", "-1"},
      {"SEP = \"x\" & vbTab", "SEP", "Variant", "\"x\""},
      {"Q = \"it's\" ' quoted", "Q", "Variant", "\"it's\""},
      {"Limit As Long =5", "Limit", "Long", "5"},
      {"Count", "Count", "Variant", ""},
      {"Rate# = 1.5", "Rate", "Double", "1.5"},
      {"Total As Double = 2 ' as Long", "Total", "Double", "2"},
      {"Odd As = 1", "Odd", "String", "1"},
  };
  for (const auto& c : cases) {
    // A new log for each case, set up before parsing, ties a reported error to the text that
    // caused it.
    tests::ErrorLog log;
    clsConstant k;
    k.init(c.text);
    EXPECT_EQ(k.Name() + "|" + k.Type_() + "|" + k.Value(), c.name + "|" + c.type + "|" + c.value) << c.text;
    EXPECT_TRUE(log.entries.empty()) << c.text;
  }
}

// Blank text returns before anything is set: the old value stays and the type does not even become
// Variant. Text that starts with a parenthesis is reported as error 5, yet the fields read up to
// then are stored, so "kept" gives way to "2".
TEST(clsConstant, EmptyTextChangesNothingAndABadOneIsReported) {
  clsConstant k;
  k.SetValue("kept");
  k.init("   ");
  EXPECT_EQ(k.Value(), "kept");
  EXPECT_EQ(k.Type_(), "");

  tests::ErrorLog log;
  k.init("(x) = 2");
  EXPECT_EQ(log.entries, std::vector<std::string>{"5 clsConstant.Init"});
  EXPECT_EQ(k.Name(), "");
  EXPECT_EQ(k.Type_(), ")");  // as far as it was read: "(x" taken for the word As
  EXPECT_EQ(k.Value(), "2");
}

// Membership follows from the enum name: a non-empty one turns it on, and clearing the name turns
// it off again.
TEST(clsConstant, EnumNameSetsEnumMember) {
  clsConstant k;
  EXPECT_FALSE(k.EnumMember());
  k.SetEnumName("eColors");
  EXPECT_TRUE(k.EnumMember());
  k.SetEnumName("");
  EXPECT_FALSE(k.EnumMember());
}

// The array flag and the bounds are separate: Names() is an array with empty bounds. A suffix may
// stand before the parentheses, as in s$(5), New stays part of the type, and an initial value is
// dropped.
TEST(clsVariable, Declarators) {
  struct Case {
    std::string text, record;  // name|type|array|bounds
  } cases[] = {
      {"Buffer(1 To 512) As Byte", "Buffer|Byte|1|(1 To 512)"},
      {"Names() As String", "Names|String|1|"},
      {"Total#", "Total|Double|0|"},
      {"Total", "Total|Variant|0|"},
      {"conn As New Connection ' main", "conn|New Connection|0|"},
      {"m_col As Collection", "m_col|Collection|0|"},
      {"Grid(10, 10) As Integer", "Grid|Integer|1|(10, 10)"},
      {"s$(5)", "s|String|1|(5)"},
      {"a()", "a|Variant|1|"},
      {"x As Long = 5", "x|Long|0|"},
      {"p(1 To", "p|To|1|"},  // no ")": the rest is read as "As" and a type
  };
  for (const auto& c : cases) {
    clsVariable v;
    v.init(c.text);
    EXPECT_EQ(v.Name() + "|" + v.Type_() + "|" + (v.IsArray() ? "1" : "0") + "|" + v.Bounds(), c.record)
        << c.text;
  }
  tests::ErrorLog log;
  clsVariable bad;
  // The leading space alone makes this fail; the same declarator without it parses in the table
  // above.
  bad.init(" x As Long");
  EXPECT_EQ(log.entries, std::vector<std::string>{"5 clsVariable.Init"});
}

TEST(clsEnum, KeyedMembers) {
  clsEnum e;
  auto red = std::make_shared<clsConstant>();
  red->SetName("Red");
  e.Add(red, "eColors.Red");
  // An empty key adds the member without one, so it can be reached by position only.
  e.Add(std::make_shared<clsConstant>(), "");
  EXPECT_EQ(e.Count(), 2);
  EXPECT_EQ(e.Item("ECOLORS.RED"), red);
  // Positions count from 1, so with two members Item(3) below is out of range.
  EXPECT_EQ(e.Item(1), red);
  EXPECT_EQ(tests::ErrorOf([&] { e.Add(std::make_shared<clsConstant>(), "ecolors.red"); }),
            vb::errDuplicateKey);
  EXPECT_THROW(e.Item("eColors.Blue"), vb::Error);
  EXPECT_THROW(e.Item(3), vb::Error);
  e.Remove("eColors.Red");
  // Two members less the removed one: the duplicate refused above was not stored.
  EXPECT_EQ(e.Count(), 1);
  int seen = 0;
  for (const auto& member : e) seen += member != nullptr;
  EXPECT_EQ(seen, 1);
  // Equal addresses show that Items() hands out the same collection on each call, not a fresh
  // copy.
  EXPECT_EQ(&e.Items(), &e.Items());
}

// A repeated name, compared without regard to case, is skipped here without an error, whereas
// clsEnum raises one for a duplicate key. The project set on the first enum shows which of the two
// was kept.
TEST(colEnums, FirstEnumOfANameStays) {
  colEnums enums;
  auto first = std::make_shared<clsEnum>();
  first->SetProject("VBA");
  auto second = std::make_shared<clsEnum>();
  enums.Add(first, "VbMsgBoxStyle");
  enums.Add(second, "vbmsgboxstyle");
  EXPECT_EQ(enums.Count(), 1);
  EXPECT_EQ(enums.Item("VBMSGBOXSTYLE")->Project(), "VBA");
}

TEST(clsType, HoldsVariables) {
  clsType t;
  auto x = std::make_shared<clsVariable>();
  t.Add(x, "x");
  // A member added with a key can also be removed by its position, counted from 1.
  t.Remove(1);
  EXPECT_EQ(t.Count(), 0);
}

}  // namespace
