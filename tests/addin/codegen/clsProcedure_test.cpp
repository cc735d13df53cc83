// Procedures generated from their model: the declaration, the name constant, the merges of the error
// handler, return line and hourglass, and the text written into a module with the caret placed.
#include "addin/codegen/clsProcedure.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/addin/codegen/codegen_fixture.h"

namespace {

// An error-handler template: a top line, the bottom with the exit label, Exit Function and the rest.
const char* const kHandler =
    "    On Error GoTo HandleError\r\n<begin_of_bottom>\r\nHandleExit:\r\n    Exit Function\r\n"
    "REST (the handler's lines)\r\n";

// The fields the tests set, in the model's order.
struct Fields {
  std::string Name = {}, AccessibleType = {}, ProcType = {}, PropertyType = {}, ReturnValueType = {};
  bool IsStatic = false;
  std::string ModuleName = {};
  bool IncludeHourglass = false, ProcedureNameConstant = false, AddReturnStatement = false;
};

clsProcedure Make(const Fields& f) {
  clsProcedure p;
  p.Name = f.Name;
  p.AccessibleType = f.AccessibleType;
  p.ProcType = f.ProcType;
  p.PropertyType = f.PropertyType;
  p.ReturnValueType = f.ReturnValueType;
  p.IsStatic = f.IsStatic;
  p.ModuleName = f.ModuleName;
  p.IncludeHourglass = f.IncludeHourglass;
  p.ProcedureNameConstant = f.ProcedureNameConstant;
  p.AddReturnStatement = f.AddReturnStatement;
  return p;
}

class Procedures : public tests::CodegenTest {
 protected:
  void TearDown() override {
    HostLibraryName.clear();
    CodegenTest::TearDown();
  }
  static void AddArgument(clsProcedure& p, const std::string& name, int32_t number, bool optional = false,
                          bool paramArray = false, const std::string& type = "") {
    p.Arguments()->Add(name, type, optional, "", false, paramArray, number, false);
  }
  // Public Function DoIt(a As Long) As Long with every merge, for host VBRUN.
  static clsProcedure DoIt() {
    clsProcedure p;
    p.Name = "DoIt";
    p.AccessibleType = "Public";
    p.ProcType = "Function";
    p.ReturnValueType = "Long";
    p.ModuleName = "basMain";
    p.ProcedureNameConstant = true;
    p.IncludeErrorHandler = true;
    p.ErrorHandler = kHandler;
    p.AddReturnStatement = true;
    p.IncludeHourglass = true;
    AddArgument(p, "a", 1, false, false, "Long");
    return p;
  }
};

TEST_F(Procedures, TheWorkedExampleMergesHandlerReturnLineAndHourglass) {
  HostLibraryName = "VBRUN";
  Open("");
  clsProcedure p = DoIt();
  const std::string code = p.GenerateCode();
  EXPECT_EQ(code,
            "Public Function DoIt(a As Long) As Long\r\n"
            "    Const cstrProcedure = \"DoIt\"\r\n"
            "    On Error GoTo HandleError\r\n"
            "    Screen.MousePointer = 11\r\n"
            "\r\n"
            "\r\n"
            "    DoIt = Empty\r\n"
            "HandleExit:\r\n"
            "    Screen.MousePointer = 0\r\n"
            "    Exit Function\r\n"
            "REST (the handler's lines)\r\n"
            "End Function\r\n");

  // Into the empty active module: the indent unit on the first empty body line, the caret after it.
  EXPECT_TRUE(p.Create(code, VBInstance->ActiveVBProject(), false, true));
  EXPECT_EQ(Module()->Lines(5, 1), "    ");
  EXPECT_EQ(Module()->Lines(1, 1), "Public Function DoIt(a As Long) As Long");
  EXPECT_EQ(Caret(), (std::vector<int32_t>{5, 5, 5, 5}));
}

TEST_F(Procedures, DeclarationsAndSkeletons) {
  struct Case {
    const char* what;
    Fields procedure;
    const char* code;
  };
  Case cases[] = {
      {"a Sub without options", {.Name = "Go", .ProcType = "Sub"}, "Sub Go()\r\n\r\nEnd Sub\r\n"},
      {"static after the accessibility",
       {.Name = "Total",
        .AccessibleType = "Public",
        .ProcType = "Function",
        .ReturnValueType = "Currency",
        .IsStatic = true},
       "Public Static Function Total() As Currency\r\n\r\nEnd Function\r\n"},
      {"a Property Let, its type written only for a Property",
       {.Name = "Count", .AccessibleType = "Friend", .ProcType = "Property", .PropertyType = "Let"},
       "Friend Property Let Count()\r\n\r\nEnd Property\r\n"},
      {"the type of a Sub is ignored",
       {.Name = "Go", .ProcType = "Sub", .PropertyType = "Get"},
       "Sub Go()\r\n\r\nEnd Sub\r\n"},
      {"the name constant without As",
       {.Name = "Go", .AccessibleType = "Private", .ProcType = "Sub", .ProcedureNameConstant = true},
       "Private Sub Go()\r\n    Const cstrProcedure = \"Go\"\r\n\r\nEnd Sub\r\n"},
  };
  Open("");
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Make(c.procedure).GenerateCode(), c.code);
  }
}

TEST_F(Procedures, ArgumentsJoinOnOneLineOrLineUpUnderTheFirst) {
  Open("");
  clsProcedure p = Make({.Name = "Move", .AccessibleType = "Public", .ProcType = "Sub"});
  // Added out of order: the declaration follows Number.
  p.Arguments()->Add("y", "Single", false, "", false, false, 2, true);
  p.Arguments()->Add("x", "Single", false, "", false, false, 1, true);
  p.Arguments()->Add("Animate", "Boolean", true, "True", false, false, 3, false);
  EXPECT_EQ(p.GenerateCode(),
            "Public Sub Move(ByVal x As Single, ByVal y As Single, Optional Animate As Boolean = "
            "True)\r\n\r\nEnd Sub\r\n");
  p.ArgumentsOnSeparateLine = true;
  EXPECT_EQ(p.GenerateCode(),
            "Public Sub Move(ByVal x As Single, _\r\n"
            "                ByVal y As Single, _\r\n"
            "                Optional Animate As Boolean = True)\r\n\r\nEnd Sub\r\n");
  int32_t start = 0;  // never broken from position 0
  EXPECT_EQ(p.GetArgString(start),
            "ByVal x As Single, ByVal y As Single, Optional Animate As Boolean = True");
}

TEST_F(Procedures, ArgumentOrderChecksAndRenumbering) {
  struct Arg {
    const char* name;
    bool optional, paramArray;
  };
  struct Case {
    std::vector<Arg> args;
    int32_t result;
  };
  const Case cases[] = {
      {{}, 0},
      {{{"a", true, false}, {"b", false, false}}, 1},
      {{{"a", false, true}, {"b", false, false}}, 2},
      {{{"a", false, false}, {"b", true, false}}, 0},
      // VB allows no ParamArray beside Optional arguments: it is not optional, so it counts as required.
      {{{"a", false, false}, {"b", true, false}, {"c", false, true}}, 1},
  };
  for (const auto& c : cases) {
    clsProcedure p;
    int32_t number = 0;
    for (const auto& a : c.args) AddArgument(p, a.name, ++number, a.optional, a.paramArray);
    EXPECT_EQ(p.ArgumentsOrderIsBad(), c.result) << c.args.size();
  }

  clsProcedure p = Make({.Name = "F", .ProcType = "Sub"});
  AddArgument(p, "a", 1);
  AddArgument(p, "b", 2);
  AddArgument(p, "c", 3);
  p.Arguments()->Remove("b");
  p.ArgumentsRenumber(2);
  int32_t start = 0;
  EXPECT_EQ(p.GetArgString(start), "a, c");
}

TEST_F(Procedures, ANumberOutsideTheRangeIsAReportedError) {
  Open("");
  tests::ErrorLog log;
  clsProcedure p = Make({.Name = "F", .ProcType = "Sub"});
  AddArgument(p, "a", 1);
  AddArgument(p, "b", 3);
  int32_t start = 0;
  EXPECT_EQ(p.GetArgString(start), "");
  EXPECT_EQ(p.ArgumentsOrderIsBad(), 0);
  p.Arguments()->Item("b")->Number = 1;  // twice the same place
  EXPECT_EQ(p.GetArgString(start), "");
  EXPECT_EQ(log.entries,
            (std::vector<std::string>{"9 clsProcedure.GetArgString", "9 clsProcedure.ArgumentsOrderIsBad",
                                      "9 clsProcedure.GetArgString"}));
}

TEST_F(Procedures, TheReturnLineByTypeAndTheHourglassByHost) {
  Open("");
  struct Case {
    const char* type;
    const char* line;
  };
  // Basic types in any case, Variant and no type take Empty; anything else is an object.
  const Case returns[] = {{"Long", "    F = Empty"},
                          {"long", "    F = Empty"},
                          {"", "    F = Empty"},
                          {"variant", "    F = Empty"},
                          {"Recordset", "    Set F = Nothing"},
                          {"Decimal", "    Set F = Nothing"}};
  for (const auto& c : returns) {
    clsProcedure p =
        Make({.Name = "F", .ProcType = "Function", .ReturnValueType = c.type, .AddReturnStatement = true});
    const std::string as = *c.type ? std::string(" As ") + c.type : "";
    // Without an exit label the line goes before End, after the empty line left before its marker.
    EXPECT_EQ(p.GenerateCode(), "Function F()" + as + "\r\n\r\n\r\n" + c.line + "\r\nEnd Function\r\n")
        << c.type;
  }

  struct Host {
    const char* name;
    const char* on;
    const char* off;
  };
  const Host hosts[] = {{"Access", "    Screen.MousePointer = 11", "    Screen.MousePointer = 0"},
                        {"Excel", "    Application.Cursor=xlWait", "    Application.Cursor=xlDefault"},
                        {"Word", "    System.Cursor=wdCursorWait", "    System.Cursor=wdCursorNormal"},
                        {"Outlook", "", ""},
                        {"vbrun", "", ""}};
  for (const auto& host : hosts) {
    HostLibraryName = host.name;
    clsProcedure p = Make({.Name = "G", .ProcType = "Sub", .IncludeHourglass = true});
    EXPECT_EQ(p.GenerateCode(),
              std::string("Sub G()\r\n") + host.on + "\r\n\r\n" + host.off + "\r\nEnd Sub\r\n")
        << host.name;
  }
}

TEST_F(Procedures, AReadyMadeTextIsReturnedAsItIs) {
  clsProcedure p = Make({.Name = "Go", .ProcType = "Sub", .ProcedureNameConstant = true});
  p.SetProcContent("Sub Ready()\r\nEnd Sub\r\n");
  EXPECT_EQ(p.GenerateCode(), "Sub Ready()\r\nEnd Sub\r\n");
}

TEST_F(Procedures, CreateWritesAtTheEndOrAheadOfTheFirstProcedure) {
  const std::string module = "Option Explicit\r\nSub First()\r\nEnd Sub";
  clsProcedure p = Make({.Name = "Go", .ProcType = "Sub", .ModuleName = "basMain"});
  const std::string code = "Sub Go()\r\n    <Cursor>x = 1\r\nEnd Sub\r\n";

  // The active module: ahead of its first procedure, one blank line from each neighbour, the caret
  // where the marker stood.
  Open(module);
  ASSERT_TRUE(p.Create(code, VBInstance->ActiveVBProject(), false, true));
  EXPECT_EQ(Code(), "Option Explicit\r\n\r\nSub Go()\r\n    x = 1\r\nEnd Sub\r\n\r\nSub First()\r\nEnd Sub");
  EXPECT_EQ(Caret(), (std::vector<int32_t>{4, 5, 4, 5}));

  // At the end, without caret placement: the marker is only removed.
  Open(module, {.component = "basMain", .startLine = 2, .startColumn = 3});
  ASSERT_TRUE(p.Create(code, VBInstance->ActiveVBProject(), true, false));
  EXPECT_EQ(Code(), module + "\r\n\r\nSub Go()\r\n    x = 1\r\nEnd Sub");
  EXPECT_EQ(Caret(), (std::vector<int32_t>{2, 3, 2, 3}));
}

TEST_F(Procedures, CreateIntoAnotherModuleRemovesTheMarkersButLeavesTheCaret) {
  VBInstance = ide::MakeVBE(
      {{ide::vbext_ct_StdModule, "basMain", "Sub A()\r\nEnd Sub"}, {ide::vbext_ct_StdModule, "basOther", ""}},
      {.component = "basMain", .startLine = 2, .startColumn = 4});
  clsProcedure p = Make({.Name = "Go", .ProcType = "Sub", .ModuleName = "basOther"});
  ASSERT_TRUE(p.Create(p.GenerateCode() + "<CURSOR>", VBInstance->ActiveVBProject(), false, true));
  EXPECT_EQ(Code("basOther"), "Sub Go()\r\n\r\nEnd Sub\r\n");
  EXPECT_EQ(Code(), "Sub A()\r\nEnd Sub");
  EXPECT_EQ(Caret(), (std::vector<int32_t>{2, 4, 2, 4}));
}

TEST_F(Procedures, CreateFailuresAreReportedAndAnswerFalse) {
  Open("Sub A()\r\nEnd Sub");
  tests::ErrorLog log;
  clsProcedure p = Make({.Name = "Go", .ProcType = "Sub", .ModuleName = "basGone"});
  EXPECT_FALSE(p.Create("Sub Go()\r\nEnd Sub\r\n", VBInstance->ActiveVBProject(), false, true));
  p.ModuleName = "basMain";
  EXPECT_FALSE(p.Create("", VBInstance->ActiveVBProject(), false, true));  // nothing to write
  vb::InjectFault("ide.CodeModule.InsertLines", vb::errPermissionDenied);
  EXPECT_FALSE(p.Create("Sub Go()\r\nEnd Sub\r\n", VBInstance->ActiveVBProject(), false, true));
  EXPECT_EQ(Code(), "Sub A()\r\nEnd Sub");
  EXPECT_EQ(log.entries, (std::vector<std::string>{"9 clsProcedure.Create", "70 clsProcedure.Create"}));
}

}  // namespace
