// Property procedures by the kind of their type, the member variable's name, and the handler and
// hourglass merged into each procedure.
#include "addin/codegen/clsProperty.h"

#include <gtest/gtest.h>

#include <string>

#include "addin/codegen/globals.h"
#include "addin/codegen/prefix_table.h"
#include "addin/model/type_kinds.h"
#include "tests/addin/codegen/codegen_fixture.h"

namespace {

struct Fields {
  std::string Name = {}, datatype = {};
  int32_t DataType2 = 0;
  std::string AccessibleType = {};
  bool IsStatic = false, ProcedureNameConstant = false;
};

clsProperty Make(const Fields& f) {
  clsProperty p;
  p.Name = f.Name;
  p.datatype = f.datatype;
  p.DataType2 = f.DataType2;
  p.AccessibleType = f.AccessibleType;
  p.IsStatic = f.IsStatic;
  p.ProcedureNameConstant = f.ProcedureNameConstant;
  return p;
}

class Properties : public tests::CodegenTest {
 protected:
  void SetUp() override {
    CodegenTest::SetUp();
    Prefixes("String=str\r\n");
  }
  void Prefixes(const std::string& rows) {
    WriteAddin("qlotp.ini", "[Prefix]\r\n" + rows);
    basGlobal::TypePrefixFromIniFile();
  }
};

TEST_F(Properties, ProceduresByTheKindOfTheType) {
  struct Case {
    const char* what;
    Fields property;
    const char* code;
  };
  const Case cases[] = {
      {"a value type: Get and Let",
       {.Name = "Count", .datatype = "Long", .AccessibleType = "Public"},
       "Public Property Get Count() As Long\r\n    Count = mvarCount\r\nEnd Property\r\n\r\n"
       "Public Property Let Count(rData As Long)\r\n    mvarCount = rData\r\nEnd Property\r\n\r\n"},
      {"an object type: Get with Set, and Set",
       {.Name = "Items", .datatype = "Collection", .AccessibleType = "Public"},
       "Public Property Get Items() As Collection\r\n    Set Items = mvarItems\r\nEnd Property\r\n\r\n"
       "Public Property Set Items(rData As Collection)\r\n    Set mvarItems = rData\r\nEnd Property\r\n\r\n"},
      {"no type: Get with the IsObject test, Let and Set, no As clause",
       {.Name = "Value"},
       "Property Get Value()\r\n    If IsObject(mvarValue) Then\r\n        Set Value = mvarValue\r\n    "
       "Else\r\n"
       "        Value = mvarValue\r\n    End if\r\n\r\nEnd Property\r\n\r\n"
       "Property Let Value(rData)\r\n    mvarValue = rData\r\nEnd Property\r\n\r\n"
       "Property Set Value(rData)\r\n    Set mvarValue = rData\r\nEnd Property\r\n\r\n"},
      {"an enum the type list marked: the value forms",
       {.Name = "Color", .datatype = "ColorKind", .DataType2 = BuilderKind::Enum},
       "Property Get Color() As ColorKind\r\n    Color = mvarColor\r\nEnd Property\r\n\r\n"
       "Property Let Color(rData As ColorKind)\r\n    mvarColor = rData\r\nEnd Property\r\n\r\n"},
      {"the same enum unmarked: the object forms",
       {.Name = "Color", .datatype = "ColorKind"},
       "Property Get Color() As ColorKind\r\n    Set Color = mvarColor\r\nEnd Property\r\n\r\n"
       "Property Set Color(rData As ColorKind)\r\n    Set mvarColor = rData\r\nEnd Property\r\n\r\n"},
      {"a basic type in lower case is still a value; its prefix row is found too",
       {.Name = "Title", .datatype = "string", .AccessibleType = "Friend"},
       "Friend Property Get Title() As string\r\n    Title = mstrTitle\r\nEnd Property\r\n\r\n"
       "Friend Property Let Title(rData As string)\r\n    mstrTitle = rData\r\nEnd Property\r\n\r\n"},
      {"Static without accessibility begins with a blank; the name constant has no As",
       {.Name = "Total", .datatype = "Decimal", .IsStatic = true, .ProcedureNameConstant = true},
       " Static Property Get Total() As Decimal\r\n    Const cstrProcedure = \"Total\"\r\n"
       "    Set Total = mvarTotal\r\nEnd Property\r\n\r\n"
       " Static Property Set Total(rData As Decimal)\r\n    Const cstrProcedure = \"Total\"\r\n"
       "    Set mvarTotal = rData\r\nEnd Property\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Make(c.property).PropertyProceduresCodeCreate(true, true), c.code);
  }

  clsProperty p = Make({.Name = "Count", .datatype = "Long", .AccessibleType = "Public", .IsStatic = true});
  EXPECT_EQ(p.PropertyProceduresCodeCreate(true, false),
            "Public  Static Property Get Count() As Long\r\n    Count = mvarCount\r\nEnd Property\r\n\r\n");
  EXPECT_EQ(p.PropertyProceduresCodeCreate(false, false), "");
}

TEST_F(Properties, TheMemberVariableTakesTheTypesPrefixOnce) {
  Set(Setting::PrefixModule, "m_");
  Prefixes("Long=lng\r\nString=str,s\r\n");
  struct Case {
    const char* name;
    const char* type;
    const char* member;
    const char* typeFound;  // what an empty type argument receives
  };
  const Case cases[] = {
      {"Total", "Long", "m_lngTotal", "Long"},
      {"lngTotal", "Long", "m_lngTotal", "Long"},  // the name carries the prefix already
      {"sTitle", "String", "m_sTitle", "String"},
      {"Items", "Collection", "m_varItems", "Collection"},  // a type without a row
      {"strTitle", "", "m_strTitle", "String"},             // no type: the prefix names one
      {"Title", "", "m_varTitle", ""},
  };
  for (const auto& c : cases) {
    clsProperty p = Make({.Name = c.name, .datatype = c.type});
    std::string type = c.type, name = c.name;
    EXPECT_EQ(p.PrivPropVarName(type, name), c.member) << c.name;
    EXPECT_EQ(type, c.typeFound) << c.name;
  }
}

TEST_F(Properties, TheHandlerAndTheHourglassGoIntoEachProcedure) {
  HostLibraryName = "VBRUN";
  clsProperty p = Make({.Name = "Count", .datatype = "Long", .AccessibleType = "Public"});
  p.ModuleName = "clsOrder";
  p.IncludeErrorHandler = true;
  p.IncludeHourglass = true;
  p.ErrorHandler =
      "    On Error GoTo HandleError\r\n<begin_of_bottom>\r\nHandleExit:\r\n    Exit {PROCEDURETYPE}\r\n"
      "HandleError:\r\n    MsgBox \"{MODULENAME}.{PROCEDURENAME}\"\r\n";
  const std::string get =
      "Public Property Get Count() As Long\r\n"
      "    On Error GoTo HandleError\r\n"
      "    Screen.MousePointer = 11\r\n"
      "    Count = mvarCount\r\n"
      "HandleExit:\r\n"
      "    Screen.MousePointer = 0\r\n"
      "    Exit Property\r\n"
      "HandleError:\r\n"
      "    MsgBox \"clsOrder.Count\"\r\n"
      "End Property\r\n"
      "\r\n";
  EXPECT_EQ(p.PropertyProceduresCodeCreate(true, false), get);
  // A blank line parts the Let from the Get, as without a handler.
  const std::string both = p.PropertyProceduresCodeCreate(true, true);
  EXPECT_TRUE(both.starts_with(get + "Public Property Let Count(rData As Long)\r\n")) << both;
  EXPECT_TRUE(both.ends_with("End Property\r\n\r\n")) << both;
}

}  // namespace
