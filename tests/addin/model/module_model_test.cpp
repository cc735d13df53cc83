// Tests addin/model/declaration_section.cpp, Ky_ProcDef.cpp, proc_areas.cpp.
// What the model reads from code modules of the emulated IDE: declaration sections, Enum, Type and
// Declare records, procedure records and their line positions, and the areas of the procedure at
// hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/model/Ky_ProcDef.h"
#include "addin/model/declaration_section.h"
#include "addin/model/proc_areas.h"
#include "addin/model/project_model.h"
#include "addin/services/globals.h"
#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/vb/text.h"
#include "tests/support/support.h"

namespace {

// Line numbers on the left for reading.
const char* kMain =
    "Option Explicit\r\n"                                                                   // 1
    "' Module: demo\r\n"                                                                    // 2
    "Public Const APP_NAME As String = \"Quillo's demo\"\r\n"                               // 3
    "Private Const MAX_ITEMS As Long = 100: Private Const MIN_ITEMS = 1\r\n"                // 4
    "\r\n"                                                                                  // 5
    "Public Enum eColors\r\n"                                                               // 6
    "    Red = 1\r\n"                                                                       // 7
    "    Green ' no value\r\n"                                                              // 8
    "    Blue = Red + 1\r\n"                                                                // 9
    "End Enum\r\n"                                                                          // 10
    "Private Type tPoint\r\n"                                                               // 11
    "    X As Long\r\n"                                                                     // 12
    "End Type\r\n"                                                                          // 13
    "Public Declare Function GetTickCount& Lib \"kernel32\" ()\r\n"                         // 14
    "Private Declare Function GetWindowText Lib \"user32\" Alias \"GetWindowTextA\" _\r\n"  // 15
    "    (ByVal hwnd As Long, ByVal lpString As String, _\r\n"                              // 16
    "    ByVal cch As Long) As Long\r\n"                                                    // 17
    "\r\n"                                                                                  // 18
    "' Adds two numbers.\r\n"                                                               // 19
    "Public Function Total(ByVal a As Long, _\r\n"                                          // 20
    "        ByVal b As Long) As Currency\r\n"                                              // 21
    "    Dim s As Currency\r\n"                                                             // 22
    "    On Error GoTo Fail\r\n"                                                            // 23
    "    Total = a + b\r\n"                                                                 // 24
    "    Exit Function\r\n"                                                                 // 25
    "Fail:\r\n"                                                                             // 26
    "End Function\r\n"                                                                      // 27
    "\r\n"                                                                                  // 28
    "Private Sub Helper()\r\n"                                                              // 29
    "End Sub\r\n"                                                                           // 30
    "\r\n"                                                                                  // 31
    "Property Get Value() As Long\r\n"                                                      // 32
    "End Property\r\n"                                                                      // 33
    "Property Let Value(ByVal v As Long)\r\n"                                               // 34
    "End Property\r\n";                                                                     // 35

// Each test gets its own fixture object, so the collections below start empty and the IDE is built
// anew. Tests that need other source replace VBInstance themselves.
class ModuleModel : public ::testing::Test {
 protected:
  void SetUp() override {
    VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", kMain},
                               {ide::vbext_ct_VBForm, "frmMain", "Private Sub Form_Load()\r\nEnd Sub"}},
                              {.component = "basMain", .startLine = 24}, {.projectName = "Demo"});
    // This comes after MakeVBE because Module looks the component up through VBInstance.
    module = Module("basMain");
  }
  // TearDown runs even when an ASSERT has ended the test early, so the model's global state is
  // reset before the next test starts.
  void TearDown() override { basGlobal::ModelStateReset(); }

  // The lookup uses whatever VBInstance holds at the time of the call. A test that has replaced
  // the IDE must therefore call Module again, since the member of the fixture still refers to the
  // module from SetUp.
  static std::shared_ptr<ide::CodeModule> Module(const std::string& name) {
    return VBInstance->ActiveVBProject()->VBComponents()->Item(name)->CodeModule();
  }

  std::shared_ptr<ide::CodeModule> module;
  // What the scanners pass the record makers.
  basGlobal::Statements statements;
  // These collections are read both by one-based position and by key, and keys ignore case:
  // "ECOLORS" finds the enum added as eColors.
  vb::Collection<std::shared_ptr<clsEnum>> enums;
  vb::Collection<std::shared_ptr<clsConstant>> constants;
  vb::Collection<std::shared_ptr<clsType>> types;
  vb::Collection<std::shared_ptr<Ky_ProcDef>> procedures;
};

// Copies the statements into plain strings, so that one EXPECT_EQ compares the whole list and
// prints it on failure.
std::vector<std::string> Texts(const basGlobal::Statements& statements) {
  std::vector<std::string> out;
  for (const auto& s : statements) out.emplace_back(s);
  return out;
}

TEST_F(ModuleModel, DeclarationStatements) {
  basGlobal::DeclarationsParse(module, statements);
  // The order counts beyond this test: the record tests pass one-based positions in this list,
  // with the Enum at 5, the Type at 10 and the two Declares at 13 and 14.
  EXPECT_EQ(Texts(statements),
            (std::vector<std::string>{
                "Option Explicit",
                "Public Const APP_NAME As String = \"Quillo's demo\"",  // a "'" in a literal is no comment
                "Private Const MAX_ITEMS As Long = 100", "Private Const MIN_ITEMS = 1", "Public Enum eColors",
                "Red = 1", "Green", "Blue = Red + 1", "End Enum", "Private Type tPoint", "X As Long",
                "End Type", "Public Declare Function GetTickCount& Lib \"kernel32\" ()",
                // The section's last statement, continued, is kept whole.
                "Private Declare Function GetWindowText Lib \"user32\" Alias \"GetWindowTextA\" (ByVal hwnd "
                "As Long, "
                "ByVal lpString As String, ByVal cch As Long) As Long"}));
}

// The section ends on a continued statement: it is kept, joined with a blank.
TEST_F(ModuleModel, ContinuedStatementEndsTheSection) {
  // No procedure follows, so the module's end is also the section's end, and the last statement
  // has to be stored without a next line to trigger it. A comma does not split: A and B stay in
  // one statement.
  VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basTail", "Public Const A = 1, _\r\n    B = 2"}});
  basGlobal::DeclarationsParse(Module("basTail"), statements);
  EXPECT_EQ(Texts(statements), std::vector<std::string>{"Public Const A = 1, B = 2"});
}

// Feeds the parsed statements to the three record makers, as a scanner would, and then checks what
// each put in its collection. The log is opened before the calls, so that a report from one of
// them shows up.
TEST_F(ModuleModel, EnumTypeAndDeclareRecords) {
  basGlobal::DeclarationsParse(module, statements);
  auto green = std::make_shared<clsConstant>();
  constants.Add(green, "Green");  // already a constant: stays in the enum only

  tests::ErrorLog log;
  // The last argument has opposite senses: for EnumAdd and TypeAdd true means private, for
  // DeclaredProcAdd true means public. The number is the position of the statement that opens the
  // block, from which the enum's members are read on.
  basGlobal::EnumAdd("eColors", statements, 5, enums, constants, "basMain", false);
  basGlobal::TypeAdd("tPoint", statements, 10, types, "basMain", true);
  basGlobal::DeclaredProcAdd("Function GetTickCount& Lib \"kernel32\" ()", statements, 13, procedures,
                             "basMain", true);
  // The record maker expects the text from Sub or Function on. "Private Declare " is 16 characters
  // long, so substr(16) leaves "Function GetWindowText Lib ...".
  basGlobal::DeclaredProcAdd(std::string(statements.Item(14).substr(16)), statements, 14, procedures,
                             "basMain", false);
  // A comment after the declaration must not reach the record. The module name may be empty,
  // because the key is made of the project and the procedure name.
  basGlobal::DeclaredProcAdd("Sub Sleep Lib \"kernel32\" (ByVal ms As Long) ' pause", statements, 0,
                             procedures, "", true);
  // PtrSafe stands before the Function keyword and has to be stepped over, otherwise the procedure
  // would be refused or get a wrong name.
  basGlobal::DeclaredProcAdd("PtrSafe Function GetActiveWindow Lib \"user32\" () As LongPtr", statements, 0,
                             procedures, "", false);
  // Lines VB refuses, or still being typed, declare nothing and report nothing.
  for (const char* nothing : {"1", "Sub", "Function 1x Lib \"k\" ()", "Beep Lib \"k\" ()", "PtrSafe"})
    basGlobal::DeclaredProcAdd(nothing, statements, 0, procedures, "", false);
  // This covers the calls above as well as the refused lines, since the log has been open since
  // before EnumAdd.
  EXPECT_TRUE(log.entries.empty());

  ASSERT_EQ(enums.Count(), 1);
  const auto& colors = enums.Item("ECOLORS");
  EXPECT_EQ(colors->Project(), "Demo");
  EXPECT_EQ(colors->Module(), "basMain");
  EXPECT_FALSE(colors->IsPrivate());
  std::vector<std::string> members;
  // Two of the six fields come out empty, Value and ModuleName: the members do not repeat the
  // module that the enum itself carries. Type is Long for each member.
  for (const auto& m : *colors)
    members.push_back(m->Name() + ":" + m->Type_() + ":" + m->Value() + ":" + m->EnumName() + ":" +
                      m->Project() + ":" + m->ModuleName());
  EXPECT_EQ(members, (std::vector<std::string>{"Red:Long::eColors:Demo:", "Green:Long::eColors:Demo:",
                                               "Blue:Long::eColors:Demo:"}));
  // Inside an enum a member's key is qualified by the enum's name, whereas the shared constants
  // use the bare name, as in "Green" below.
  EXPECT_EQ(colors->Item("eColors.Blue")->Name(), "Blue");
  // Red and Blue were added beside the Green put there beforehand. Comparing pointers on the next
  // line shows that the earlier object was kept, not replaced by the enum's own Green.
  EXPECT_EQ(constants.Count(), 3);
  EXPECT_EQ(constants.Item("Green"), green);

  ASSERT_EQ(types.Count(), 1);
  EXPECT_EQ(types.Item(1)->Name(), "tPoint");
  EXPECT_TRUE(types.Item(1)->IsPrivate());
  EXPECT_EQ(types.Item(1)->Count(), 0);

  // Four Declares were taken, and the five refused lines left nothing behind. The test stops here
  // if the count is off, because the lookups that follow would have no record to return.
  ASSERT_EQ(procedures.Count(), 4);
  const auto& tick = procedures.Item("Demo.GetTickCount");
  EXPECT_EQ(tick->Name(), "GetTickCount");
  EXPECT_EQ(tick->GroupName(), "Demo");
  EXPECT_EQ(tick->ModuleName(), "basMain");
  EXPECT_TRUE(tick->ProcIsFunction());
  EXPECT_TRUE(tick->ProcIsPublic());
  EXPECT_EQ(tick->ProcReturnType(), "Long");  // from the "&"
  EXPECT_EQ(tick->ProcArguments()->Count(), 0);
  const auto& text = procedures.Item("Demo.GetWindowText");
  EXPECT_FALSE(text->ProcIsPublic());
  EXPECT_EQ(text->ProcReturnType(), "Long");
  // The short form keeps only the names. The full form, checked for Total further down, keeps
  // ByVal and the types.
  EXPECT_EQ(text->ProcArguments()->ShortStringOfArguments, "hwnd, lpString, cch");
  EXPECT_EQ(text->ProcKind(), 0);
  EXPECT_EQ(text->ProcBodyLine(), 0);
  EXPECT_EQ(text->ProcDef(), "");
  const auto& sleep = procedures.Item("Demo.Sleep");
  EXPECT_FALSE(sleep->ProcIsFunction());
  EXPECT_EQ(sleep->ProcReturnType(), "");
  EXPECT_EQ(procedures.Item("Demo.GetActiveWindow")->ProcReturnType(), "LongPtr");
}

// Both collections already hold the name, once in another case, and the makers must leave the held
// record in place without reporting a duplicate key. The constants start empty here, so all three
// members go in.
TEST_F(ModuleModel, RecordsOfANameAlreadyHeldAreSkipped) {
  basGlobal::DeclarationsParse(module, statements);
  auto first = std::make_shared<clsEnum>();
  enums.Add(first, "eColors");
  auto type = std::make_shared<clsType>();
  types.Add(type, "TPOINT");
  tests::ErrorLog log;
  basGlobal::EnumAdd("eColors", statements, 5, enums, constants, "", false);
  basGlobal::TypeAdd("tPoint", statements, 10, types, "", false);
  EXPECT_TRUE(log.entries.empty());
  EXPECT_EQ(enums.Item(1), first);
  EXPECT_EQ(constants.Count(), 3);  // the members went in before the enum was refused
  EXPECT_EQ(constants.Item("Red")->EnumName(), "eColors");
  EXPECT_EQ(types.Count(), 1);
}

// Error 91 is VB's "object variable not set", raised because VBInstance is gone. Each maker
// reports it under its own name and returns, so one failure does not stop the next call, and the
// collections stay empty.
TEST_F(ModuleModel, WithoutAnIdeTheRecordsAreReported) {
  VBInstance.reset();
  tests::ErrorLog log;
  basGlobal::EnumAdd("eColors", statements, 1, enums, constants, "", false);
  basGlobal::TypeAdd("tPoint", statements, 1, types, "", false);
  basGlobal::DeclaredProcAdd("Sub Beep Lib \"k\" ()", statements, 1, procedures, "", false);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"91 basGlobal.EnumAdd", "91 basGlobal.TypeAdd",
                                                   "91 basGlobal.DeclaredProcAdd"}));
  EXPECT_EQ(enums.Count() + types.Count() + procedures.Count(), 0);
}

// Every line of the module in turn, as the scanners pass them.
Ky_ProcDefs ProceduresOf(const std::shared_ptr<ide::CodeModule>& module,
                         Ky_ProcDefs::Wanted wanted = nullptr) {
  // Add is called for each line, those of the declarations included. The list has to pass over
  // lines outside a procedure and take a procedure once however many lines it has: the 35 lines of
  // kMain give four records. A null choice takes every procedure the list can record.
  Ky_ProcDefs list;
  list.init("Demo", module);
  for (int32_t line = 1; line <= module->CountOfLines(); ++line) list.Add(module, line, wanted);
  return list;
}

// The text has the form of the list's own keys, name and kind joined by "*". The kind is needed
// because Property Get and Let share a name: Value*3 and Value*1 are two records.
std::vector<std::string> Keys(const Ky_ProcDefs& list) {
  std::vector<std::string> keys;
  for (const auto& p : list.Items()) keys.push_back(p->Name() + "*" + std::to_string(p->ProcKind()));
  return keys;
}

TEST_F(ModuleModel, ProceduresOfAModuleOnceEach) {
  const auto everything = ProceduresOf(module);
  EXPECT_EQ(Keys(everything), (std::vector<std::string>{"Total*0", "Helper*0", "Value*3", "Value*1"}));
  EXPECT_EQ(everything.ModuleType(), 0);
  EXPECT_EQ(everything.ModuleTypeStr(), "Standard module");
  EXPECT_EQ(everything.ModuleName(), "basMain");
  EXPECT_EQ(everything.Items().Item("value*3")->ProcKindStr(), "Property Get");
  EXPECT_EQ(everything.Items().Item("value*1")->ProcKindStr(), "Property Let");

  // Helper is Private and drops out. Property Get Value has no scope word and counts as public.
  const auto public_ones = ProceduresOf(module, [](const Ky_ProcDefs::Head& p) { return p.is_public; });
  EXPECT_EQ(Keys(public_ones), (std::vector<std::string>{"Total*0", "Value*3", "Value*1"}));
  // A kept procedure has its arguments read.
  EXPECT_EQ(public_ones.Items().Item("total*0")->ProcArguments()->StringOfArguments,
            "ByVal a As Long, ByVal b As Long");

  // A form is reported as a class module; its own component type is not told apart here.
  const auto form = ProceduresOf(Module("frmMain"));
  EXPECT_EQ(form.ModuleType(), 1);
  EXPECT_EQ(form.ModuleTypeStr(), "Class module");
  EXPECT_EQ(Keys(form), std::vector<std::string>{"Form_Load*0"});
}

// Headers of every scope and shape, continued ones and those whose #If branches differ in scope.
const char* kScopes =
    "Option Explicit\r\n"
    "Public Sub PublicSub()\r\nEnd Sub\r\n"
    "Private Function PrivateFunction() As Long\r\nEnd Function\r\n"
    "Friend Sub FriendSub()\r\nEnd Sub\r\n"
    "Sub NoScope()\r\nEnd Sub\r\n"
    "Static Sub StaticSub()\r\nEnd Sub\r\n"
    "Private Static Sub PrivateStatic()\r\nEnd Sub\r\n"
    "Public Static Function PublicStatic()\r\nEnd Function\r\n"
    "' A comment above the header\r\n"
    "Property Get Value() As Long\r\nEnd Property\r\n"
    "Private Property Let Value(ByVal v As Long)\r\nEnd Property\r\n"
    "Public Property Set Item(ByVal v As Object)\r\nEnd Property\r\n"
    "Private Sub ContinuedScope _\r\n    (ByVal a As Long)\r\nEnd Sub\r\n"
    "  Public Function Indented(ByVal a As Long, _\r\n    ByVal b As Long) As Long\r\nEnd Function\r\n"
    "Public Sub Twice(a, a)\r\nEnd Sub\r\n"
    "#If Win64 Then\r\nPrivate Sub Branch(ByVal p As LongPtr)\r\n#Else\r\n"
    "Public Sub Branch(ByVal p As Long)\r\n#End If\r\nEnd Sub\r\n"
    "#If VBA7 Then\r\nPublic Function Other() As LongPtr\r\n#Else\r\n"
    "Private Function Other() As Long\r\n#End If\r\nEnd Function\r\n";

// A list chooses its procedures by the header before it builds their records: it takes exactly those
// whose record the choice holds for, also when the module fails to give its lines.
TEST_F(ModuleModel, AListChoosesTheProceduresTheirRecordsWould) {
  VBInstance = ide::MakeVBE(
      {{ide::vbext_ct_StdModule, "basScopes", kScopes}, {ide::vbext_ct_ClassModule, "clsScopes", kScopes}},
      {}, {.projectName = "Demo"});
  // The first two choices are opposites, so each procedure belongs to exactly one of them. The
  // third looks at the kind alone and leaves out the properties.
  const Ky_ProcDefs::Wanted choices[] = {
      [](const Ky_ProcDefs::Head& p) { return p.is_public; },
      [](const Ky_ProcDefs::Head& p) { return !p.is_public; },
      [](const Ky_ProcDefs::Head& p) { return p.kind == 0; },
  };
  // Gives the expected answer by the slow way: it applies the choice to finished records instead
  // of headers. The braces fill a Head by position, kind first and then is_public, so the order of
  // its fields matters.
  const auto chosen_from_records = [](const Ky_ProcDefs& all, Ky_ProcDefs::Wanted wanted) {
    std::vector<std::string> keys;
    for (const auto& p : all.Items())
      if (wanted({p->ProcKind(), p->ProcIsPublic()}))
        keys.push_back(p->Name() + "*" + std::to_string(p->ProcKind()));
    return keys;
  };
  for (const std::string name : {"basScopes", "clsScopes"}) {
    const auto all = ProceduresOf(Module(name));
    // kScopes has fifteen procedures and fourteen records, as Twice gets none. The count is
    // asserted first because two equally short lists would compare equal below.
    ASSERT_EQ(all.Count(), 14) << name;  // Twice names an argument twice
    for (const auto wanted : choices)
      EXPECT_EQ(Keys(ProceduresOf(Module(name), wanted)), chosen_from_records(all, wanted)) << name;
  }
  // Friend and a missing scope word count as public. Where the #If branches differ, the result
  // follows the first one: Branch starts with a Private header and is left out, Other starts with
  // a Public one and is taken.
  EXPECT_EQ(Keys(ProceduresOf(Module("basScopes"), choices[0])),
            (std::vector<std::string>{"PublicSub*0", "FriendSub*0", "NoScope*0", "PublicStatic*0", "Value*3",
                                      "Item*2", "Indented*0", "Other*0"}));

  // From here to ClearFaults only EXPECT is used. An ASSERT would return early on failure and
  // leave the fault set for the tests that follow.
  vb::InjectFault("ide.CodeModule.Lines", vb::errPermissionDenied, "basScopes");
  tests::ErrorLog log;
  const auto unread = ProceduresOf(Module("basScopes"));
  // The count is saved before the next list adds to the same log. It must be above zero, or the
  // later comparison with twice its value would hold for no reports at all.
  const size_t reported = log.entries.size();
  EXPECT_GT(reported, 0u);
  // When the header can't be read a procedure counts as not public, so the choice of the
  // non-public ones gives the whole list and the choice of the public ones gives an empty one.
  EXPECT_EQ(Keys(ProceduresOf(Module("basScopes"), choices[1])), Keys(unread));
  EXPECT_EQ(log.entries.size(), 2 * reported);  // each record tells what failed, taken or not
  EXPECT_EQ(Keys(ProceduresOf(Module("basScopes"), choices[0])), std::vector<std::string>{});
  vb::ClearFaults();
}

TEST_F(ModuleModel, ProcedureRecordFromTheCodeModule) {
  Ky_ProcDef total;
  total.init("Demo", module, "Total", ide::vbext_pk_Proc);
  EXPECT_EQ(total.Project(), "Demo");
  EXPECT_EQ(total.GroupName(), "Demo");
  EXPECT_EQ(total.ModuleName(), "basMain");
  EXPECT_FALSE(total.IsLibraryProcedure());
  EXPECT_EQ(total.ProcStartLine(), module->ProcStartLine("Total", ide::vbext_pk_Proc));
  EXPECT_EQ(total.ProcBodyLine(), 20);
  EXPECT_EQ(total.ProcCountLines(), module->ProcCountLines("Total", ide::vbext_pk_Proc));
  EXPECT_EQ(total.ProcDefStartLine(), 20);
  EXPECT_EQ(total.ProcDefCountOfLines(), 2);
  // ProcCountLines counts from ProcStartLine, which may lie above the header, while the code
  // starts at the header; the lines between are taken off. With a start at 18 and a count of 10,
  // that leaves 10 - 2 = 8 lines, 20 to 27.
  EXPECT_EQ(total.ProcCode(), module->Lines(20, total.ProcCountLines() - (20 - total.ProcStartLine())));
  // The first 40 characters are exactly the first header line, with its continuation mark still
  // there. OneLineProcDef is the form with the lines joined.
  EXPECT_EQ(total.ProcCode().substr(0, 40), "Public Function Total(ByVal a As Long, _");
  EXPECT_EQ(total.OneLineProcDef(), "Public Function Total(ByVal a As Long, ByVal b As Long) As Currency");
  EXPECT_EQ(total.ProcReturnType(), "Currency");
  EXPECT_EQ(total.ProcArguments()->StringOfArguments, "ByVal a As Long, ByVal b As Long");

  // A procedure of another project than the active one is listed under no group.
  Ky_ProcDef other;
  other.init("Library1", module, "Helper", ide::vbext_pk_Proc);
  EXPECT_EQ(other.GroupName(), "");
  EXPECT_FALSE(other.ProcIsPublic());
}

// The header must come back as the module's own lines, with directives, indentation and trailing
// comments unchanged. It is checked on records built in two ways, directly and through a list.
TEST_F(ModuleModel, TheHeaderIsItsLinesAsTheModuleHoldsThem) {
  const char* const code =
      "Option Explicit\r\n"                                              // 1
      "\r\n"                                                             // 2
      "' Gives the handle back.\r\n"                                     // 3
      "#If VBA7 Then\r\n"                                                // 4
      "Private Function F(ByVal h As LongPtr) As LongPtr ' 64 bits\r\n"  // 5
      "#Else\r\n"                                                        // 6
      "Private Function F(ByVal h As Long) As Long\r\n"                  // 7
      "#End If\r\n"                                                      // 8
      "    F = h\r\n"                                                    // 9
      "End Function\r\n"                                                 // 10
      "#If VBA7 Then\r\n"                                                // 11
      "    Private Sub G(a As Long) ' (a)\r\n"                           // 12
      "    End Sub\r\n"                                                  // 13
      "#End If";                                                         // 14
  VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basIf", code}});
  const auto lines = vb::Split(code, "\r\n");
  struct Row {
    const char* name;
    int32_t start, count;
  };
  // The records of a list that judges each procedure before it builds one read the header as it is.
  const auto listed = ProceduresOf(Module("basIf"), [](const Ky_ProcDefs::Head&) { return true; });
  // A header written once per #If branch is the whole block; a header alone in an #If block is itself.
  for (const Row& row : {Row{"F", 4, 5}, Row{"G", 12, 1}}) {
    SCOPED_TRACE(row.name);
    Ky_ProcDef p;
    p.init("Project1", Module("basIf"), row.name, ide::vbext_pk_Proc);
    const std::vector<std::string> held(lines.begin() + row.start - 1,
                                        lines.begin() + row.start - 1 + row.count);
    for (const Ky_ProcDef* record : {&p, listed.Items().Item(std::string(row.name) + "*0").get()}) {
      EXPECT_EQ(record->ProcDefStartLine(), row.start);
      EXPECT_EQ(record->ProcDefCountOfLines(), row.count);
      EXPECT_EQ(record->ProcDef(), vb::Join(held, "\r\n"));
      // F has a header in each branch, yet its argument is counted once. For G the parentheses in
      // the trailing comment add no argument.
      EXPECT_EQ(record->ProcArguments()->Count(), 1);
    }
  }
  // Directives indented by a tab are directives: the block is the header all the same.
  VBInstance =
      ide::MakeVBE({{ide::vbext_ct_StdModule, "basTab",
                     "Option Explicit\r\n\t#If VBA7 Then\r\nPublic Sub H(ByVal h As LongPtr)\r\n\t#Else\r\n"
                     "Public Sub H(ByVal h As Long)\r\n\t#End If\r\nEnd Sub"}});
  Ky_ProcDef h;
  h.init("Project1", Module("basTab"), "H", ide::vbext_pk_Proc);
  EXPECT_EQ(h.ProcDefStartLine(), 2);
  EXPECT_EQ(h.ProcDefCountOfLines(), 5);
}

// Error 35 is VB's "Sub or Function not defined". It goes to the sink once and init returns
// normally, leaving a record that has its name, no code and an argument list that is empty but can
// still be asked for its count.
TEST_F(ModuleModel, MissingProcedureIsReportedAndTheRecordGoesOn) {
  tests::ErrorLog log;
  Ky_ProcDef p;
  p.init("Demo", module, "Gone", ide::vbext_pk_Proc);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0], "35 Ky_ProcDef.ProcedureParameters");
  EXPECT_EQ(p.Name(), "Gone");
  EXPECT_EQ(p.ProcCode(), "");
  EXPECT_EQ(p.ProcArguments()->Count(), 0);
}

// None of these calls names a module: they work on the active pane, which SetUp placed in basMain.
// Results come back through the reference arguments.
TEST_F(ModuleModel, AreasOfTheProcedureInTheActivePane) {
  std::string text;
  int32_t start = 0, end = 0, header_count = 0;
  basGlobal::ProcDeclAreaGet(start, end, 20, header_count, false, text);
  EXPECT_EQ(header_count, 2);
  EXPECT_EQ(start, 22);
  EXPECT_EQ(end, 22);
  EXPECT_EQ(text.substr(0, 22), "Public Function Total(");
  basGlobal::ProcDeclAreaGet(start, end, 20, header_count, true, text);
  // With the flag set the end moves on by one, to the line of On Error GoTo Fail.
  EXPECT_EQ(end, 23);

  std::string code;
  EXPECT_EQ(basGlobal::ProcExitLineGet(20, 27, "Function", code, false), 25);
  EXPECT_EQ(code, module->Lines(20, 8));
  EXPECT_EQ(basGlobal::ProcExitLineGet(29, 30, "Sub", code, false), 30);  // none: the last line
}

}  // namespace
