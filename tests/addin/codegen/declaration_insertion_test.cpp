// Declarations written on a line, into a module's declarations (a new module made first when asked)
// and into the declaration area of the procedure at the caret.
#include "addin/codegen/declaration_insertion.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/clsProcedure.h"
#include "addin/codegen/clsProperty.h"
#include "addin/codegen/property_insertion.h"
#include "platform/ui/user.h"
#include "tests/addin/codegen/codegen_fixture.h"
#include "tests/support/watching_user.h"

namespace {

const char* const kModule =
    "Option Explicit\r\n"        // 1
    "Option Base 1\r\n"          // 2
    "' shared state\r\n"         // 3
    "\r\n"                       // 4
    "Dim mvarCount As Long\r\n"  // 5
    "\r\n"                       // 6
    "Sub Go(a As Long)\r\n"      // 7
    "    ' what it does\r\n"     // 8
    "    Dim x As Long\r\n"      // 9
    "    Dim y As Long\r\n"      // 10
    "\r\n"                       // 11
    "    x = a\r\n"              // 12
    "    count\r\n"              // 13
    "End Sub\r\n"                // 14
    "Sub Bare()\r\n"             // 15
    "    Bare = 1\r\n"           // 16
    "End Sub";                   // 17

class Declarations : public tests::CodegenTest {
 protected:
  void SetUp() override {
    CodegenTest::SetUp();
    user = std::make_shared<tests::WatchingUser>();
    previousUser_ = ui::SetUser(user);
  }
  void TearDown() override {
    ui::SetUser(previousUser_);
    CodegenTest::TearDown();
  }
  // Lines of basMain, one per entry, from line `from` on.
  std::string Lines(int32_t from, int32_t count, const std::string& module = "basMain") {
    return Module(module)->Lines(from, count);
  }
  bool Add(std::string text, std::string module, bool moduleLevel, bool procArea, int32_t line = 0,
           bool afterOption = false, const std::string& word = "count") {
    written = text;
    moduleName = module;
    const bool ok =
        basGlobal::VarConstCodeAdd(written, moduleName, moduleLevel, procArea, word, line, afterOption);
    return ok;
  }
  std::shared_ptr<tests::WatchingUser> user;
  std::string written, moduleName;

 private:
  std::shared_ptr<ui::User> previousUser_;
};

TEST_F(Declarations, LineMode) {
  struct Case {
    int32_t line;
    const char* lines;  // lines 11 to 14 afterwards
  };
  const Case cases[] = {
      {13, "\r\n    x = a\r\n    Dim n As Long\r\nEnd Sub"},           // only the word: replaced
      {12, "\r\n    x = a\r\n    Dim n As Long\r\n    count"},         // other code: below it
      {11, "    Dim n As Long\r\n    x = a\r\n    count\r\nEnd Sub"},  // blank: replaced
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Open(kModule, {.component = "basMain", .startLine = 3, .startColumn = 2});
    EXPECT_TRUE(Add("Dim n As Long", "basMain", false, false, c.line));
    EXPECT_EQ(written, "    Dim n As Long");
    EXPECT_EQ(Lines(11, 4), c.lines);
    EXPECT_EQ(Caret(), (std::vector<int32_t>{c.line, 1, c.line, 1}));
  }
  Open("x = 1", {.component = "basMain", .startLine = 1});
  EXPECT_TRUE(Add("Dim n", "basMain", false, false, 2));  // after the end: an empty line is made first
  EXPECT_EQ(Code(), "x = 1\r\n    Dim n");
}

TEST_F(Declarations, ModuleLevelPlacements) {
  // A blank declarations line of the same module at the caret takes it.
  Open(kModule, {.component = "basMain", .startLine = 4});
  EXPECT_TRUE(Add("Private mstrName As String", "BASMAIN", true, false));
  EXPECT_EQ(Lines(3, 3), "' shared state\r\nPrivate mstrName As String\r\nDim mvarCount As Long");
  // The blank line above a procedure is the procedure's, as the IDE counts: after the declarations.
  Open(kModule, {.component = "basMain", .startLine = 6});
  EXPECT_TRUE(Add("Private mstrName As String", "basMain", true, false));
  EXPECT_EQ(Lines(5, 3), "Dim mvarCount As Long\r\nPrivate mstrName As String\r\n");
  // After the Option lines and the opening comments: at the blank line 4.
  Open(kModule, {.component = "basMain", .startLine = 12});
  EXPECT_TRUE(Add("Private Const cA = 1", "basMain", true, false, 0, true));
  EXPECT_EQ(Lines(3, 3), "' shared state\r\nPrivate Const cA = 1\r\n");
  // Without the flag: after all the declaration lines.
  Open(kModule, {.component = "basMain", .startLine = 12});
  EXPECT_TRUE(Add("Private mB As Long", "basMain", true, false));
  EXPECT_EQ(Lines(5, 3), "Dim mvarCount As Long\r\nPrivate mB As Long\r\n");
  // A module without declarations takes it as line 1.
  Open("Sub A()\r\nEnd Sub", {.component = "basMain", .startLine = 1});
  EXPECT_TRUE(Add("Dim q", "basMain", true, false, 0, true));
  EXPECT_EQ(Code(), "Dim q\r\nSub A()\r\nEnd Sub");
}

TEST_F(Declarations, ANewModuleIsAskedFor) {
  Open(kModule, {.component = "basMain", .startLine = 12});
  user->CancelInput().Input("   ").Input(" basShared ");
  EXPECT_FALSE(Add("Public gX As Long", "<new module>", true, false));
  EXPECT_FALSE(Add("Public gX As Long", "<New Module>", true, false));
  EXPECT_EQ(Components(), std::vector<std::string>{"basMain"});
  EXPECT_TRUE(Add("Public gX As Long", "<New Module>", true, false, 0, true));
  EXPECT_EQ(moduleName, "basShared");
  EXPECT_EQ(Code("basShared"), "Public gX As Long");
  ASSERT_EQ(user->inputBoxes.size(), 3u);
  EXPECT_EQ(user->inputBoxes[0].prompt, "Name of Module");
  EXPECT_EQ(user->inputBoxes[0].title, "Quillo");
  EXPECT_FALSE(Module("basShared")->CodePane()->Window()->Visible());

  user->Answer(ui::vbCancel).Answer(ui::vbOK);
  EXPECT_FALSE(Add("Public gY As Long", "basOther", true, false));
  EXPECT_TRUE(Add("Public gY As Long", "basOther", true, false));
  ASSERT_EQ(user->boxes.size(), 2u);
  EXPECT_EQ(user->boxes[0].prompt, "Create module basOther?");
  EXPECT_EQ(user->boxes[0].buttons, ui::vbOKCancel + ui::vbQuestion);
  EXPECT_EQ(Code("basOther"), "Public gY As Long");
}

TEST_F(Declarations, ModuleCreateWithATakenName) {
  Open(kModule, {.component = "basMain", .startLine = 12});
  WriteAddin("quillo/Fragments/Headers And Comments/ModuleHeader.bas", "' {MODULENAME}\r\n\r\n' end\r\n");
  user->Answer(ui::vbOK);
  const std::string name = basGlobal::ModuleCreate("basMain", ide::vbext_ct_StdModule, false);
  EXPECT_EQ(name, "Module1");
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt,
            "It is impossible to give the name 'basMain'.\r\nThe new module has a name 'Module1'.");
  EXPECT_EQ(Code("Module1"),
            "' Module1\r\n' end\r\n    \r\n");  // the first blank line removed, only that one
}

TEST_F(Declarations, ProcedurePlacements) {
  Open(kModule, {.component = "basMain", .startLine = 12});
  EXPECT_TRUE(Add("Dim z As Long", "basMain", false, true));  // after the last declaration
  EXPECT_EQ(Lines(9, 3), "    Dim x As Long\r\n    Dim y As Long\r\n    Dim z As Long");
  Open(kModule, {.component = "basMain", .startLine = 12});
  EXPECT_TRUE(Add("Const cN = 2", "basMain", false, false));  // at the start of the area
  EXPECT_EQ(Lines(8, 3), "    ' what it does\r\n    Const cN = 2\r\n    Dim x As Long");
  Set(Setting::DeclarationIndented, "0");
  Open(kModule, {.component = "basMain", .startLine = 16});
  EXPECT_TRUE(Add("Dim z As Long", "basMain", false, true));  // no declarations yet: after the header
  EXPECT_EQ(Lines(15, 3), "Sub Bare()\r\nDim z As Long\r\n    Bare = 1");
  Open(kModule, {.component = "basMain", .startLine = 5});
  EXPECT_FALSE(Add("Dim z As Long", "basMain", false, false));  // no procedure at the caret
  EXPECT_EQ(Code(), kModule);
}

TEST_F(Declarations, AFailingInsertIsReportedAndChangesNothing) {
  Open(kModule, {.component = "basMain", .startLine = 12});
  tests::ErrorLog log;
  vb::InjectFault("ide.CodeModule.InsertLines", vb::errInternal, "basMain");
  EXPECT_FALSE(Add("Dim z As Long", "basMain", false, false));
  EXPECT_FALSE(Add("Private mZ", "basMain", true, false, 0, true));
  EXPECT_EQ(log.entries,
            (std::vector<std::string>{"51 basGlobal.VarConstCodeAdd", "51 basGlobal.VarConstCodeAdd"}));
  EXPECT_EQ(Code(), kModule);
}

TEST_F(Declarations, ModuleNameConstAddOnce) {
  Open(kModule, {.component = "basMain", .startLine = 12});
  EXPECT_FALSE(basGlobal::ModuleNameConstAdd("basMain", true));
  EXPECT_EQ(Code(), kModule);
  EXPECT_TRUE(basGlobal::ModuleNameConstAdd("basMain", false));
  EXPECT_TRUE(basGlobal::ModuleNameConstAdd("basMain", false));
  EXPECT_EQ(Lines(3, 3), "' shared state\r\nPrivate Const cstrModule As String = \"basMain\"\r\n");
  EXPECT_EQ(Module()->CountOfLines(), 18);
  EXPECT_TRUE(basGlobal::ModuleNameConstAdd("basMain", true));
  // A longer name that begins with the constant's is another constant, and one commented out is none.
  for (const char* other : {"Private Const cstrModuleName As String = \"x\"",
                            "' Private Const cstrModule As String = \"x\"", "x = 1 ' Const cstrModule"}) {
    Open(std::string(other) + "\r\nSub A()\r\nEnd Sub", {.component = "basMain", .startLine = 2});
    EXPECT_FALSE(basGlobal::ModuleNameConstAdd("basMain", true)) << other;
  }
  EXPECT_FALSE(basGlobal::ModuleNameConstAdd("basNone", true));
}

// A module shared between projects: its last declarations and its first procedure in one #If block.
// Whatever a writer adds at module level stands outside the block, so the module compiles with the
// block on or off: a declaration above it, a procedure below its #End If.
TEST_F(Declarations, ModuleLevelLinesStayOutOfAnIfBlockOfTheFirstProcedure) {
  const std::vector<std::string> module = {"Option Explicit",             // 1
                                           "Private m_Start As Integer",  // 2
                                           "",                            // 3
                                           "#If Not PREPROC_X Then",      // 4
                                           "Public gPathExe As String",   // 5
                                           "Public Sub Main()",           // 6
                                           "    gPathExe = App.Path",     // 7
                                           "End Sub",                     // 8
                                           "#End If",                     // 9
                                           "",                            // 10
                                           "Public Sub Other()",          // 11
                                           "    Beep",                    // 12
                                           "End Sub"};                    // 13
  // The module with lines put in before line `at` (from 1).
  auto with = [&](int32_t at, std::vector<std::string> added) {
    std::vector<std::string> lines = module;
    lines.insert(lines.begin() + (at - 1), added.begin(), added.end());
    return vb::Join(lines, "\r\n");
  };
  struct Row {
    const char* writer;
    std::function<bool()> write;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {"a variable", [&] { return Add("Private mlngX As Long", "basMain", true, false); },
       with(3, {"Private mlngX As Long"})},
      {"the module-name constant", [&] { return basGlobal::ModuleNameConstAdd("basMain", false); },
       with(2, {"Private Const cstrModule As String = \"basMain\""})},
      {"a property: its member above, its procedures below",
       [&] {
         clsProperty p = tests::CountProperty();
         return basGlobal::BuildPropCodeLines(p, false);
       },
       [&] {
         std::vector<std::string> lines = module;
         lines.insert(lines.begin() + 9,
                      {"", "Public Property Get Count() As Long", "    Count = mvarCount", "End Property"});
         lines.insert(lines.begin() + 2, "Private mvarCount As Long");
         return vb::Join(lines, "\r\n");
       }()},
      {"a procedure",
       [&] {
         clsProcedure p;
         p.Name = "Added";
         p.ProcType = "Sub";
         p.ModuleName = "basMain";
         return p.Create("Sub Added()\r\nEnd Sub\r\n", VBInstance->ActiveVBProject(), false, false);
       },
       with(10, {"", "Sub Added()", "End Sub"})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.writer);
    Open(vb::Join(module, "\r\n"), {.component = "basMain", .startLine = 12, .startColumn = 5});
    EXPECT_TRUE(row.write());
    EXPECT_EQ(Code(), row.expected);
  }
}

}  // namespace
