// The names a module's members already take: what VB would refuse a second declaration of.
#include "addin/codegen/module_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/codegen/event_procedure.h"
#include "addin/model/clsScanModule.h"
#include "addin/model/model_upkeep.h"
#include "tests/addin/codegen/codegen_fixture.h"

namespace {

const char* const kClass =
    "Option Explicit\r\n"
    "Public Tag As String\r\n"
    "Private mlngCount As Long, mstrNames() As String\r\n"
    "Public WithEvents Timer1 As Clock\r\n"
    "Private WithEvents mClock As clsClock, WithEvents mAlarm As Project1.clsClock\r\n"
    "Private WithEvents mOk As VB.CommandButton, WithEvents mList As ListView\r\n"
    "Private WithEvents mOrder As frmOrder\r\n"
    "Private Const cMax As Long = 5, cMin = 1\r\n"
    "Public Event Changed(ByVal Name As String)\r\n"
    "Private Enum Phase\r\n    phStart\r\n    phEnd = 2\r\nEnd Enum\r\n"
    "Private Type Range\r\n    Low As Long\r\n    High As Long\r\nEnd Type\r\n"
    "Private Declare Function GetTickCount Lib \"kernel32\" () As Long\r\n"
    "\r\n"
    "Public Property Get CustomerID() As Long\r\nEnd Property\r\n"
    "Public Sub Calc()\r\n    Dim lngLocal As Long\r\nEnd Sub\r\n"
    "Private Sub Class_Initialize()\r\nEnd Sub\r\n"
    "Private Sub Timer1_Tick()\r\nEnd Sub";

const char* const kForm =
    "Begin VB.Form frmOrder \n"
    "   Caption         =   \"Order\"\n"
    "   ClientHeight    =   3195\n"
    "   ClientLeft      =   60\n"
    "   ClientTop       =   345\n"
    "   ClientWidth     =   4680\n"
    "   Begin VB.TextBox txtQuantity \n"
    "      Height          =   372\n"
    "      Left            =   1200\n"
    "      TabIndex        =   0\n"
    "      Top             =   120\n"
    "      Width           =   972\n"
    "   End\n"
    "   Begin VB.CommandButton Command1 \n"
    "      Caption         =   \"OK\"\n"
    "      Height          =   372\n"
    "      Left            =   120\n"
    "      TabIndex        =   1\n"
    "      Top             =   720\n"
    "      Width           =   972\n"
    "   End\n"
    "End\n";

class ModuleNames : public tests::CodegenTest {
 protected:
  void SetUp() override {
    CodegenTest::SetUp();
    VBInstance =
        ide::MakeVBE({{ide::vbext_ct_ClassModule, "clsOrder", kClass},
                      {ide::vbext_ct_ClassModule, "clsClock",
                       "Option Explicit\r\nPublic Event Tick()\r\nEvent Alarm(ByVal At As Date)\r\n"
                       "\r\nPublic Sub Ring()\r\nEnd Sub"},
                      {ide::vbext_ct_VBForm, "frmOrder",
                       "Option Explicit\r\nPublic Event Submitted()\r\n"
                       "Private Sub Form_Load()\r\nEnd Sub\r\n"
                       "Private Sub Command1_Click()\r\nEnd Sub\r\nPrivate Sub Helper_Done()\r\nEnd Sub",
                       kForm},
                      {ide::vbext_ct_StdModule, "basMain", "Public gTotal As Long"}},
                     {.component = "clsOrder", .startLine = 1});
  }
  std::shared_ptr<ide::VBComponent> Component(const std::string& name) const {
    return VBInstance->ActiveVBProject()->VBComponents()->Item(name);
  }
};

TEST_F(ModuleNames, EverythingTheModuleDeclaresIsTaken) {
  struct Row {
    const char* module;
    const char* name;
    bool taken;
  } rows[] = {
      {"clsOrder", "TAG", true},  // a class's public variable
      {"clsOrder", "mlngCount", true},    {"clsOrder", "mstrNames", true},
      {"clsOrder", "Timer1", true},       {"clsOrder", "cMax", true},
      {"clsOrder", "cMin", true},         {"clsOrder", "Changed", true},     // an Event
      {"clsOrder", "phEnd", true},                                           // an Enum member
      {"clsOrder", "GetTickCount", true}, {"clsOrder", "CustomerID", true},  // a property
      {"clsOrder", "Calc", true},         {"clsOrder", "Low", false},  // a Type's member is the Type's alone
      {"clsOrder", "Range", false},                                    // so is the name of a Type
      {"clsOrder", "lngLocal", false},                                 // a procedure's variable
      {"clsOrder", "Caption", false},                                  // a class derives nothing
      {"clsOrder", "gTotal", false},                                   // another module's
      {"frmOrder", "txtQuantity", true},  {"frmOrder", "command1", true},
      {"frmOrder", "Caption", true},  // the form's own members
      {"frmOrder", "Name", true},         {"frmOrder", "Left", true},
      {"frmOrder", "Show", true},         {"frmOrder", "Refresh", true},
      {"frmOrder", "ControlBox", true},   {"frmOrder", "LinkTopic", true},
      {"frmOrder", "Form_Load", true},    {"frmOrder", "Quantity", false},
  };
  for (const Row& row : rows) {
    const auto names = basGlobal::ModuleMemberNames(Component(row.module));
    EXPECT_EQ(names(row.name), row.taken) << row.module << " " << row.name;
  }
  const auto members = basGlobal::TypeMemberNames(Component("clsOrder"), "range");
  EXPECT_TRUE(members("HIGH"));
  EXPECT_FALSE(members("Tag"));
}

TEST_F(ModuleNames, EventProceduresAreKnownByTheirObjects) {
  struct Row {
    const char* module;
    const char* procedure;
    bool event;
  } rows[] = {
      {"clsOrder", "Class_Initialize", true},
      {"clsOrder", "Timer1_Tick", true},  // WithEvents of a class nobody here knows: any event may be
      {"clsOrder", "Timer1_Anything", true},
      // WithEvents of a class the project or the IDE knows: only the events it raises.
      {"clsOrder", "mClock_Tick", true},
      {"clsOrder", "mClock_alarm", true},
      {"clsOrder", "mClock_Ring", false},  // a method, no event
      {"clsOrder", "mClock_Changed", false},
      {"clsOrder", "mAlarm_Tick", true},  // the class named by its project
      {"clsOrder", "mOk_Click", true},
      {"clsOrder", "mOk_Change", false},  // a command button has none
      {"clsOrder", "mList_ItemClick", true},
      {"clsOrder", "mList_Change", false},
      {"clsOrder", "mOrder_Load", true},  // a form's own events
      {"clsOrder", "mOrder_Submitted", true},
      {"clsOrder", "mOrder_Tick", false},
      {"clsOrder", "Calc", false},
      {"clsOrder", "Class_Calc", false},
      {"frmOrder", "Form_Load", true},
      {"frmOrder", "Command1_Click", true},
      {"frmOrder", "Helper_Done", false},
      {"basMain", "Form_Load", false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(basGlobal::IsEventProcedure(Component(row.module), row.procedure), row.event)
        << row.module << " " << row.procedure;
}

// An Enum member in a constant's value is its Long, worked out down its Enum from 0: each member its
// value or the one before's plus one. One of some builds only, one that names itself, and those after
// them, are of no value known. A class's Public Enum is read into the project's model and into the
// module's apart: either record of a member gives its value.
TEST_F(ModuleNames, AnEnumMemberIsItsValueOrTheOneBeforesPlusOne) {
  VBInstance = ide::MakeVBE({{ide::vbext_ct_ClassModule, "clsMood",
                              "Option Explicit\r\n"
                              "Public Enum Mood\r\n"
                              "    mdLow = 4\r\n"
                              "    [mdMid]\r\n"
                              "    mdTop = mdMid * 300\r\n"
                              "    mdLoop = mdLoop + 1\r\n"
                              "    mdNext\r\n"
                              "    mdAgain = -1\r\n"
                              "#If DBG Then\r\n"
                              "    mdDebug = 9\r\n"
                              "#End If\r\n"
                              "    mdLast\r\n"
                              "End Enum\r\n"
                              "Private Enum Shade\r\n"
                              "    shDark = mdAgain\r\n"
                              "End Enum\r\n"}},
                            {.component = "clsMood", .startLine = 1});
  basGlobal::ProjectInitialize();
  std::shared_ptr<VariableCollection> vars;
  std::shared_ptr<ConstantCollection> consts;
  std::shared_ptr<EnumCollection> enums;
  std::shared_ptr<TypeCollection> types;
  basGlobal::ModuleDeclarationsGet("clsMood", vars, consts, enums, types, false);
  const vb::ConstantLookup lookup = basGlobal::ConstantValues(consts, nullptr, enums);
  const struct {
    const char* name;
    std::optional<double> number;
  } rows[] = {{"mdLow", 4},
              {"mdMid", 5},
              {"mdTop", 1500},
              {"mdLoop", std::nullopt},
              {"mdNext", std::nullopt},
              {"mdAgain", -1},
              {"mdDebug", std::nullopt},
              {"mdLast", std::nullopt},
              {"shDark", -1}};
  for (const auto& row : rows) {
    const auto value = lookup(row.name);
    ASSERT_TRUE(value) << row.name;
    EXPECT_EQ(value->kind, vb::ConstantValue::Kind::Number) << row.name;
    EXPECT_EQ(value->number, row.number) << row.name;
  }
  // The project's record of the same member, without the module's.
  EXPECT_EQ(basGlobal::ConstantValues(nullptr, nullptr)("mdTop")->number, std::optional<double>(1500));
  basGlobal::ModelStateReset();
}

}  // namespace
