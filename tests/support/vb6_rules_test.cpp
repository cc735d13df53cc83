// The check of VB's rules beyond its grammar: what it takes and what it finds, a few rows a rule.
#include "tests/support/vb6_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tests {
namespace {

// Feeds short snippets of VB code to VbRuleBreaks and compares what it reports with what each row
// expects. Every test hands Check a table of rows: the snippet, the ModuleShape it is judged in,
// and the start of the expected break, or "" when VB takes the code. The three shapes here are
// constants shared by the tests, and the same snippet can pass in one and break in another. No row
// depends on another, but a row that reports the wrong number of breaks ends its table early.
const ModuleShape kStandard{ModuleShape::Standard};
// The braces fill ModuleShape by position: kind, controls, designerMembers, userTypes, enums,
// constants. A field added in the middle of that struct would shift these lists. A row that needs
// OrderLine known as a user-defined type must use this shape or kForm, since kStandard lists no
// types.
const ModuleShape kClass{ModuleShape::Class, {}, {}, {"OrderLine"}, {"OrderState"}, {"APP_TITLE"}};
// The two controls and three object members count as names already taken in the module, which the
// duplicate-name rows rely on. It lists no enums and no constants.
const ModuleShape kForm{
    ModuleShape::Designer, {"txtQuantity", "cmdAction"}, {"Caption", "Name", "Show"}, {"OrderLine"}};

// One row of a table, filled by position in the order code, shape, finds.
struct Case {
  std::string code;
  // A reference, so the shape must outlive the row. One written in place inside a Check call lasts
  // until that call ends, which is long enough; a stored table would need named shapes.
  const ModuleShape& shape;
  const char* finds;  // the start of the one break found; "" when the module is taken
};

// Runs each row on its own and prints its code on failure, because the reported source line is the
// one in here and not the row's.
void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const auto breaks = VbRuleBreaks(c.code, c.shape);
    // An empty finds means no break at all is allowed, so this row must not go on to the count of
    // one below.
    if (c.finds[0] == 0) {
      EXPECT_TRUE(breaks.empty()) << c.code << "\n" << (breaks.empty() ? "" : breaks[0]);
      continue;
    }
    // Exactly one break: a snippet that also trips a second rule fails, so keep each refused row
    // down to a single fault. ASSERT returns from Check, which protects breaks[0] below but leaves
    // the table's later rows unrun.
    ASSERT_EQ(breaks.size(), 1u) << c.code << "\n" << (breaks.empty() ? "" : breaks[0]);
    EXPECT_EQ(breaks[0].rfind(c.finds, 0), 0u) << c.code << "\n" << breaks[0];
  }
}

// The refused kinds come back in the last two rows, Private in the class or Public in the standard
// module, to show that it takes both the scope and the module kind to break the rule. WithEvents
// runs the other way: refused in the standard module, taken in the class.
TEST(Vb6Rules, PublicMembersOfObjectModules) {
  Check({
      {"Public Qty(1 To 10) As Long", kClass, "line 1: a Public array in an object module: Qty"},
      {"Public Qty() As Long", kForm, "line 1: a Public array"},
      {"Public Qty As String * 20", kClass, "line 1: a Public fixed-length string"},
      {"Public Qty As OrderLine", kForm, "line 1: a Public user-defined type"},
      {"Option Explicit\r\nPublic Const A As Long = 1", kClass, "line 2: a Public Const"},
      {"Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)", kClass, "line 1: a Public Declare"},
      {"Public WithEvents mCustomer As clsCustomer", kStandard, "line 1: WithEvents outside"},
      // What VB takes there.
      {"Private Qty(1 To 10) As Long\r\nPrivate Const A As Long = 1\r\nPublic Qty2 As Long\r\nPublic Q3 As "
       "clsCustomer\r\nPrivate Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)\r\nPublic WithEvents m "
       "As clsCustomer",
       kClass, ""},
      {"Public Qty(1 To 10) As Long\r\nPublic S As String * 2\r\nPublic L As OrderLine\r\nPublic Const A = 1",
       kStandard, ""},
  });
}

TEST(Vb6Rules, NamesDeclaredTwice) {
  Check({
      {"Private Const CustomerID As Long = 5\r\nPublic Property Get CustomerID() As Long\r\nEnd Property",
       kClass, "line 2: a name declared twice: customerid"},
      {"Private Const txtQuantity = 1", kForm,
       "line 1: a name declared twice: txtquantity (constant line 1, control)"},
      {"Public Property Get Caption() As String\r\nEnd Property", kForm, "line 1: a name declared twice"},
      {"Public Sub Calc()\r\nEnd Sub\r\nPublic Function Calc() As Long\r\nEnd Function", kClass,
       "line 3: a name declared twice"},
      {"Private Enum E\r\n    A\r\n    B\r\nEnd Enum\r\nDim B As Long", kStandard,
       "line 5: a name declared twice"},
      {"Private Type T\r\n    Quantity As Long\r\n    Quantity As Long\r\nEnd Type", kStandard,
       "line 3: a Type member declared twice: Quantity"},
      {"Public Property Get P() As Long\r\nEnd Property\r\nPublic Property Get P() As Long\r\nEnd Property",
       kClass, "line 3: a name declared twice"},
      {"Dim Dim As Long", kStandard, "line 1: a reserved word as a name: Dim"},
      // A property's three procedures, a Type member named as a module member, a control array.
      {"Public Property Get P() As Object\r\nEnd Property\r\nPublic Property Let P(ByVal v As Object)\r\n"
       "End Property\r\nPublic Property Set P(ByVal v As Object)\r\nEnd Property\r\nPrivate Type T\r\n    P "
       "As "
       "Long\r\nEnd Type\r\nPrivate Sub cmdAction_Click(Index As Integer)\r\nEnd Sub",
       kForm, ""},
  });
}

TEST(Vb6Rules, Arguments) {
  Check({
      {"Sub F(ByVal x As OrderLine)\r\nEnd Sub", kClass, "line 1: a user-defined type passed ByVal: F(x)"},
      {"Sub F(Optional x As OrderLine)\r\nEnd Sub", kClass, "line 1: an Optional user-defined type"},
      {"Sub F(Optional x As clsCustomer = 5)\r\nEnd Sub", kStandard, "line 1: an object's default"},
      {"Sub F(ParamArray a() As Variant, b As Long)\r\nEnd Sub", kStandard, "line 1: a ParamArray not last"},
      {"Sub F(ParamArray a() As Long)\r\nEnd Sub", kStandard, "line 1: a ParamArray that is no Variant"},
      {"Sub F(Optional a As Long, b As Long)\r\nEnd Sub", kStandard, "line 1: a required argument after"},
      {"Sub F(Optional nA As Long = abc)\r\nEnd Sub", kStandard, "line 1: no constant expression"},
      {"Friend Sub F()\r\nEnd Sub", kStandard, "line 1: Friend in a standard module"},
      {"Sub F(a As Long)\r\n    Dim a As Long\r\nEnd Sub", kStandard, "line 2: a local declared twice"},
      {"Sub F(x As OrderLine, Optional o As Collection = Nothing, Optional ByVal n As OrderState = 2, _\r\n"
       "    ParamArray rest())\r\nEnd Sub\r\nFriend Sub G()\r\nEnd Sub",
       kClass, ""},
  });
}

// Two checks meet here: the arithmetic must fit the operands' type, then the result must fit the
// constant's. 200 * 200 is 40000, over Integer's 32767, so it overflows although A is a Long; 200&
// * 200 is worked out as Long and passes. osCancelled * 40000 is already Long arithmetic, so
// -40000 is reported as out of range for Integer and not as an overflow.
TEST(Vb6Rules, ConstantValues) {
  // Other numbers behind the rows: &H8000& is the Long 32768, one too many for Integer, while
  // &HFFFF without the suffix is the Integer -1. True is -1, below Byte's 0. #1/31/2020# is day
  // 43861 and #1/1/1900# day 2. In the last row B is 251, so B + 4 is exactly 255. Y under #If is
  // 301 or 0 depending on the build, so it is not judged.
  Check({
      {"Const A As Byte = 300", kStandard, "line 1: a value out of range for Byte"},
      {"Const A As Long = 3000000000", kStandard, "line 1: a value out of range for Long"},
      {"Const A As Integer = &H8000&", kStandard, "line 1: a value out of range for Integer"},
      {"Const A As Long = \"q\"", kStandard, "line 1: a value of the wrong kind for Long"},
      {"Const A As Date = \"q\"", kStandard, "line 1: a value of the wrong kind for Date"},
      {"Const A As Long = abc", kStandard, "line 1: no constant expression: A: no constant the module knows"},
      {"Const A As Long = Len(\"ab\")", kStandard, "line 1: no constant expression: A: a function call"},
      {"Const A As Byte = True", kStandard, "line 1: a value out of range for Byte"},
      {"Const A As clsCustomer = Nothing", kStandard, "line 1: a Const of a type no constant has"},
      {"Private Enum E\r\n    A = 3000000000\r\nEnd Enum", kStandard,
       "line 2: a value out of range for Long"},
      {"Sub F()\r\n    Const B As Integer = 40000\r\nEnd Sub", kStandard, "line 2: a value out of range"},
      {"Const A As Long = 5\r\nConst B As Byte = A * 100", kStandard,
       "line 2: a value out of range for Byte"},
      // A date is its day number; an Enum member its value, or the one before's plus one.
      {"Const A As Byte = #1/31/2020#", kStandard, "line 1: a value out of range for Byte"},
      {"Const A As Integer = #1/31/2020# + 1", kStandard, "line 1: a value out of range for Integer"},
      {"Private Enum E\r\n    A = -1\r\nEnd Enum\r\nConst B As Byte = A", kStandard,
       "line 4: a value out of range for Byte"},
      {"Private Enum E\r\n    A\r\n    B\r\n    C\r\nEnd Enum\r\nConst D As Byte = C * 200", kStandard,
       "line 6: a value out of range for Byte"},
      // Whole numbers are worked out in their own types: 200 is an Integer, a constant of a type that type.
      {"Const A As Long = 200 * 200", kStandard, "line 1: an arithmetic overflow: A: an overflow of Integer"},
      {"Const A As Integer = 5\r\nConst B As Long = A * 10000", kStandard,
       "line 2: an arithmetic overflow: B: an overflow of Integer"},
      {"Const A As Byte = 200\r\nConst B As Byte = 100\r\nConst C As Integer = B - A", kStandard,
       "line 3: an arithmetic overflow: C: an overflow of Byte"},
      {"Const A As Integer = osCancelled * 40000",
       ModuleShape{ModuleShape::Class, {}, {}, {}, {}, {"osCancelled"}, {}, {{"osCancelled", -1}}},
       "line 1: a value out of range for Integer"},
      // Values VB takes.
      {"Const A As Byte = 255\r\nConst B As Integer = &HFFFF\r\nConst C As Long = -2147483648#\r\n"
       "Const D As Date = #1/31/2020#\r\nConst E As String = \"a\" & APP_TITLE\r\nConst F As Boolean = "
       "A > 2 And Not False\r\nConst G As Currency = 1.5@\r\nConst H = osNew\r\nConst I As Long = \"12\"\r\n"
       "Const J As Double = 1.5E+300\r\nConst K As Single = (A + 1) / 3\r\nConst L As Long = 200& * 200\r\n"
       "Const M As Long = 5\r\nConst N As Long = M * 10000\r\nConst O = 200 * 200#\r\nConst P As Long = -A * "
       "100",
       ModuleShape{ModuleShape::Standard, {}, {}, {}, {}, {"APP_TITLE", "osNew"}}, ""},
      // A member some builds leave out: its value, and the next one's, depend on the build.
      {"Private Enum E\r\n#If A Then\r\n    X = 300\r\n#End If\r\n    Y\r\nEnd Enum\r\nConst B As Byte = Y",
       kStandard, ""},
      {"Private Enum E\r\n    A = 250\r\n    B\r\nEnd Enum\r\nConst C As Byte = B + 4\r\n"
       "Const D As Long = #12/31/9999#\r\nConst F As Integer = #1/1/1900#",
       kStandard, ""},
  });
}

// Types a declaration cannot name, bounds and lengths out of range, names too long, and the arguments
// VB refuses beside the function they belong to.
TEST(Vb6Rules, TypesBoundsLengthsAndNames) {
  // AppState sits in the seventh place, hiddenTypes; one place earlier it would be a known
  // constant instead.
  const ModuleShape hidden{ModuleShape::Class, {}, {}, {}, {}, {}, {"AppState"}};
  // The limits are tried from both sides where it matters: lengths 0 and 70000 are refused and
  // 65526 taken, and the name of 256 letters is one over. -5 To -1 holds values, 10 To 1 none. An
  // argument named F clashes in Function F, whose name is also its result, but not in Sub F, which
  // has none.
  Check({
      {"Private Type T\r\n    X As Long\r\nEnd Type\r\nPublic Qty As T", kStandard,
       "line 4: a Private Enum or Type in a Public member: Qty: T"},
      {"Private Enum E\r\n    A\r\nEnd Enum\r\nPublic Function F() As E\r\nEnd Function", kStandard,
       "line 4: a Private Enum or Type in a Public member: F: E"},
      {"Private Qty As AppState", hidden, "line 1: a type the module cannot see: Qty: AppState"},
      {"Dim Qty(10 To 1) As Long", kStandard, "line 1: an array's range with no values: Qty"},
      {"Dim Qty(1 To Nope) As Long", kStandard, "line 1: an array's bound no constant expression: Qty"},
      {"Dim S As String * 0", kStandard, "line 1: a fixed-length string's length out of range: S"},
      {"Sub F()\r\n    Dim S As String * 70000\r\nEnd Sub", kStandard,
       "line 2: a fixed-length string's length out of range: S"},
      {"Dim " + std::string(256, 'a') + " As Long", kStandard, "line 1: a name longer than 255 characters"},
      {"Function F(ByVal F As Long) As Long\r\nEnd Function", kStandard,
       "line 1: an argument declared twice, as its procedure's result: F(F)"},
      {"Sub F(ByVal a() As Long)\r\nEnd Sub", kStandard, "line 1: an array passed ByVal: F(a)"},
      // What VB takes.
      {"Private Type T\r\n    X As Long\r\nEnd Type\r\nPrivate Qty As T\r\nPublic Q(-5 To -1, 3) As "
       "String * 65526\r\nSub F(F As Long)\r\nEnd Sub\r\nPrivate Function G(a() As Long) As T\r\nEnd "
       "Function",
       kStandard, ""},
  });
}

TEST(Vb6Rules, PropertyProceduresAgree) {
  Check({
      {"Property Get P() As Long\r\nEnd Property\r\nProperty Let P(ByVal v As String)\r\nEnd Property",
       kClass, "line 3: a property whose Let or Set type differs"},
      {"Property Get P() As Long\r\nEnd Property\r\nProperty Let P(i As Long, ByVal v As Long)\r\nEnd "
       "Property",
       kClass, "line 3: property procedures with different arguments"},
      {"Property Get P(i As Long)\r\nEnd Property\r\nProperty Let P(i As Long, ByVal v As Variant)\r\n"
       "End Property\r\nProperty Get Q() As Long\r\nEnd Property",
       kClass, ""},
  });
}

TEST(Vb6Rules, NothingBetweenSelectCaseAndItsFirstCase) {
  const std::string sub = "Sub S(ByVal y As Long)\r\n";
  Check({
      {sub + "    Select Case y\r\n    ' note\r\n\r\n    Case 1\r\n    End Select\r\nEnd Sub", kStandard, ""},
      {sub + "    Select Case y\r\n    x = 1\r\n    Case 1\r\n    End Select\r\nEnd Sub", kStandard,
       "line 3: a statement between Select Case and its first Case: x = 1"},
      {sub + "    x = 1: Select Case y\r\n    ' note\r\n    lngX\r\n    Case 1\r\n    End Select\r\nEnd Sub",
       kStandard, "line 4: a statement between Select Case and its first Case: lngX"},
      {sub + "    Select Case y\r\n100     Rem note\r\n    Case 1\r\n    End Select\r\nEnd Sub", kStandard,
       "line 3: a statement between Select Case and its first Case: 100     Rem note"},
      {sub + "    Select Case y\r\nHandleExit:\r\n    Case 1: Exit Sub\r\n    End Select\r\nEnd Sub",
       kStandard, "line 3: a statement between Select Case and its first Case: HandleExit"},
      {sub + "    Select Case y: Case 1: x = 1\r\n    x = 2\r\n    End Select\r\nEnd Sub", kStandard, ""},
      {sub + "    Select Case y\r\n#If A Then\r\n    Case 1\r\n#End If\r\n    x = 2\r\n    Case 2\r\n"
             "    End Select\r\nEnd Sub",
       kStandard, "line 6: a statement between Select Case and its first Case: x = 2"},
      {sub +
           "    Select Case y\r\n#If A Then\r\n    Case 1\r\n#Else\r\n    Case 2\r\n#End If\r\n    x = 2\r\n"
           "    End Select\r\nEnd Sub",
       kStandard, ""},
      {sub + "    Select Case y\r\nEnd Sub\r\nSub T()\r\n    x = 1\r\nEnd Sub", kStandard, ""},
  });
}

TEST(Vb6Rules, CommentsContinuationsAndBodiesAreRead) {
  Check({
      {"' Public Qty() As Long\r\nPublic S As String ' * 20", kClass, ""},
      {"Public Qty _\r\n    (1 To 10) As Long", kClass, "line 1: a Public array"},
      {"Sub F()\r\n    Dim F2 As Long\r\n    x = \"Public Qty() As Long\"\r\nEnd Sub\r\nPublic Qty() As Long",
       kClass, "line 5: a Public array"},
  });
}

}  // namespace
}  // namespace tests
