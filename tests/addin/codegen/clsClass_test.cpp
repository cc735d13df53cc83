// A class module generated from its model and added to the project, with its collection class from a
// template; its methods and properties kept under their keys.
#include "addin/codegen/clsClass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ide/window.h"
#include "platform/vb/random.h"
#include "tests/addin/codegen/codegen_fixture.h"
#include "tests/support/vb6_grammar.h"

namespace {

const char* const kCollectionTemplate = "quillo/Templates/CollectionClass/CollectionClass.cls";

class Classes : public tests::CodegenTest {
 protected:
  void SetUp() override {
    CodegenTest::SetUp();
    WriteAddin("quillo/Fragments/Headers And Comments/ModuleHeader.bas", "' {MODULENAME}: {DESCRIPTION}\r\n");
    Open("Sub Go()\r\n    Beep\r\nEnd Sub", {.component = "basMain", .startLine = 2, .startColumn = 5});
  }

  static std::shared_ptr<clsProperty> Property(const std::string& name, const std::string& type, bool set) {
    auto p = std::make_shared<clsProperty>();
    p->Name = name;
    p->datatype = type;
    p->AccessibleType = "Public";
    p->SetPart = set;
    return p;
  }
  static std::shared_ptr<clsProcedure> Method(const std::string& argument) {
    auto m = std::make_shared<clsProcedure>();
    m->Name = "Load";
    m->AccessibleType = "Public";
    m->ProcType = "Sub";
    if (!argument.empty()) m->Arguments()->Add(argument, "String", false, "", false, false, 1, true);
    return m;
  }
  // clsOrder: a description, the module constant, two properties and two methods named Load.
  static clsClass Order() {
    clsClass c;
    c.Name = "clsOrder";
    c.Description = "The orders of one customer";
    c.ModuleNameConstant = true;
    c.CollectionClassName = "colOrders";
    c.Properties()->Add(Property("Count", "Long", true));
    c.Properties()->Add(Property("Items", "Collection", false));
    c.Methods()->Add(Method(""));
    c.Methods()->Add(Method("strFile"));
    return c;
  }
};

// The header's lines end with their last word and the description's lines; one blank line parts the
// declarations, each property's procedures and each method; the module ends with its last line.
const char* const kOrder =
    "' clsOrder:\r\n'   The orders of one customer\r\n"
    "Private Const cstrModule As String = \"clsOrder\"\r\n"
    "Private mvarCount As Long\r\n"
    "Private mvarItems As Collection\r\n"
    "\r\n"
    "Public Property Get Count() As Long\r\n    Count = mvarCount\r\nEnd Property\r\n\r\n"
    "Public Property Let Count(rData As Long)\r\n    mvarCount = rData\r\nEnd Property\r\n\r\n"
    "Public Property Get Items() As Collection\r\n    Set Items = mvarItems\r\nEnd Property\r\n\r\n"
    "Public Sub Load()\r\n\r\nEnd Sub\r\n\r\n"
    "Public Sub Load(ByVal strFile As String)\r\n\r\nEnd Sub";

TEST_F(Classes, TheMembersComeInTheirOrderAfterTheHeader) {
  clsClass order = Order();
  EXPECT_EQ(order.GenerateCode(), kOrder);
  EXPECT_TRUE(tests::ParsesAsVb(kOrder));
  for (const auto& property : *order.Properties()) EXPECT_EQ(property->ModuleName, "clsOrder");

  // Without description or constant the header gets an empty description.
  clsClass plain;
  plain.Name = "clsPlain";
  plain.Properties()->Add(Property("Tag", "", false));
  EXPECT_EQ(plain.GenerateCode(),
            "' clsPlain:\r\nPrivate mvarTag\r\n\r\n"
            "Public Property Get Tag()\r\n    If IsObject(mvarTag) Then\r\n        Set Tag = mvarTag\r\n    "
            "Else\r\n"
            "        Tag = mvarTag\r\n    End if\r\n\r\nEnd Property");
}

TEST_F(Classes, CreateAddsTheNamedClassAndItsCollectionClass) {
  TabWidth(3);
  WriteAddin(kCollectionTemplate,
             "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = "
             "\"{modulename}\"\r\n"
             "{ModuleHeader}Option Explicit\r\n"
             "Public Property Get Item(ByVal Index As Variant) As {BASECLASSNAME}\r\n"
             "        Set Item = mcolItems(Index)\r\n"
             "      ' six blanks\r\n"
             "End Property\r\n");
  clsClass order = Order();
  order.MakeCollectionClass = true;
  auto marked = std::make_shared<clsProcedure>();
  marked->SetProcContent(
      "Private Sub Class_Terminate()\r\n    Set mvarItems = Nothing<CurSor>\r\nEnd Sub\r\n");
  order.Methods()->Add(marked);

  ASSERT_TRUE(order.Create(VBInstance->ActiveVBProject()));
  EXPECT_EQ(Components(), (std::vector<std::string>{"basMain", "clsOrder", "colOrders"}));
  EXPECT_EQ(VBInstance->ActiveVBProject()->VBComponents()->Item("clsOrder")->Type(),
            ide::vbext_ct_ClassModule);
  const std::string code = Code("clsOrder");
  EXPECT_EQ(code.find("<"), std::string::npos);
  EXPECT_NE(code.find("    Set mvarItems = Nothing\r\nEnd Sub"), std::string::npos);
  EXPECT_EQ(Code("colOrders"),
            "' colOrders: Collection Class for clsOrder\r\nOption Explicit\r\n"
            "Public Property Get Item(ByVal Index As Variant) As clsOrder\r\n"
            "      Set Item = mcolItems(Index)\r\n"
            "     ' six blanks\r\n"
            "End Property");
  // Its code window closed, the temporary copy gone, the caret where it was.
  EXPECT_FALSE(Module("colOrders")->CodePane()->Window()->Visible());
  EXPECT_TRUE(std::filesystem::is_empty(Linux("temp")));
  EXPECT_EQ(VBInstance->ActiveCodePane()->CodeModule()->Name(), "basMain");
  EXPECT_EQ(Caret(), (std::vector<int32_t>{2, 5, 2, 5}));
}

TEST_F(Classes, BadInputLeavesNoHalfWrittenClass) {
  tests::ErrorLog log;
  // A name the project has: refused, and the new module goes again.
  clsClass taken = Order();
  taken.Name = "BASMAIN";
  EXPECT_FALSE(taken.Create(VBInstance->ActiveVBProject()));
  EXPECT_EQ(Components(), std::vector<std::string>{"basMain"});

  // The project refuses the module.
  vb::InjectFault("ide.VBComponents.Add", vb::errInvalidCall);
  EXPECT_FALSE(Order().Create(VBInstance->ActiveVBProject()));
  vb::ClearFaults();
  EXPECT_EQ(log.entries, (std::vector<std::string>{"5 clsClass.Create", "91 clsClass.Create"}));

  // No collection-class template: the class alone, and nothing to report.
  clsClass order = Order();
  order.MakeCollectionClass = true;
  EXPECT_TRUE(order.Create(VBInstance->ActiveVBProject()));
  EXPECT_EQ(Components(), (std::vector<std::string>{"basMain", "clsOrder"}));
  EXPECT_EQ(log.entries.size(), 2u);
}

TEST_F(Classes, MethodsOfOneNameLiveSideBySidePropertiesDoNot) {
  vb::ResetRandom();
  clsClass order = Order();
  auto methods = order.Methods();
  ASSERT_EQ(methods->Count(), 2);
  const std::string first = methods->Item(1)->ID, second = methods->Item(2)->ID;
  EXPECT_NE(first, second);
  EXPECT_EQ(first.rfind("Load", 0), 0u);
  EXPECT_EQ(methods->Item(first), methods->Item(1));
  vb::ResetRandom();  // the same seed gives the same keys
  EXPECT_EQ(Order().Methods()->Item(2)->ID, second);

  auto properties = order.Properties();
  auto again = Property("COUNT", "String", true);
  EXPECT_EQ(tests::ErrorOf([&] { properties->Add(again); }), vb::errDuplicateKey);
  EXPECT_EQ(properties->Count(), 2);
  EXPECT_EQ(properties->Item("count")->datatype, "Long");
}

TEST_F(Classes, InitCodeCreatesEachPropertysObject) {
  clsClass c;
  colProperties properties;
  EXPECT_EQ(c.GenerateInitCode(properties), "");
  properties.Add(Property("Items", "Collection", true));
  properties.Add(Property("Owner", "clsCustomer", true));
  EXPECT_EQ(c.GenerateInitCode(properties),
            "Private Sub Class_Initialize()\r\n    Set Items = New Collection\r\n    Set Owner = New "
            "clsCustomer\r\n"
            "\r\n\r\nEnd Sub\r\n");
}

}  // namespace
