// One property written into a module: the member among the declarations, the procedures by where the
// caret is, and nothing left behind after a failure.
#include "addin/codegen/property_insertion.h"

#include <gtest/gtest.h>

#include <string>

#include "addin/codegen/clsProperty.h"
#include "platform/vb/text.h"
#include "tests/addin/codegen/codegen_fixture.h"
#include "tests/support/vb6_grammar.h"

namespace {

const char* const kModule =
    "Option Explicit\r\n"  // 1
    "\r\n"                 // 2
    "Sub Go()\r\n"         // 3
    "    Beep\r\n"         // 4
    "End Sub\r\n"          // 5
    "\r\n"                 // 6
    "' Two does more\r\n"  // 7
    "Sub Two()\r\n"        // 8
    "End Sub";             // 9
const char* const kMember = "Private mvarCount As Long\r\n";
const char* const kGet = "Public Property Get Count() As Long\r\n    Count = mvarCount\r\nEnd Property\r\n";

class PropertyInsertion : public tests::CodegenTest {
 protected:
  void OpenWithOther(ide::FixtureSelection caret) {
    VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", kModule},
                               {ide::vbext_ct_StdModule, "basOther", "Sub X()\r\nEnd Sub"}},
                              caret);
  }
};

// Wherever they go, the procedures stand one blank line apart from the code around them.
TEST_F(PropertyInsertion, WhereTheProceduresGo) {
  const std::string ahead =
      std::string("Option Explicit\r\n") + kMember + "\r\n" + kGet +
      "\r\nSub Go()\r\n    Beep\r\nEnd Sub\r\n\r\n' Two does more\r\nSub Two()\r\nEnd Sub";
  struct Case {
    const char* what;
    ide::FixtureSelection caret;
    bool toEnd;
    std::string code;
  };
  const Case cases[] = {
      {"the caret on a comment above a procedure: right after the caret line",
       {.component = "basMain", .startLine = 7},
       false,
       std::string("Option Explicit\r\n") + kMember +
           "\r\nSub Go()\r\n    Beep\r\nEnd Sub\r\n\r\n' Two does more\r\n\r\n" + kGet +
           "\r\nSub Two()\r\nEnd Sub"},
      {"the caret inside a body: after the member, ahead of the first procedure",
       {.component = "basMain", .startLine = 4, .startColumn = 5},
       false,
       ahead},
      {"the caret in another module: the same", {.component = "basOther", .startLine = 2}, false, ahead},
      {"added to the end",
       {.component = "basMain", .startLine = 7},
       true,
       std::string("Option Explicit\r\n") + kMember +
           "\r\nSub Go()\r\n    Beep\r\nEnd Sub\r\n\r\n' Two does more\r\nSub Two()\r\nEnd Sub\r\n\r\n" +
           vb::Left(kGet, vb::Len(kGet) - 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenWithOther(c.caret);
    clsProperty p = tests::CountProperty();
    EXPECT_TRUE(basGlobal::BuildPropCodeLines(p, c.toEnd));
    EXPECT_EQ(Code(), c.code);
    EXPECT_TRUE(tests::ParsesAsVb(Code()));
  }
}

TEST_F(PropertyInsertion, NoProceduresAskedForStillDeclaresTheMember) {
  Open(kModule, {.component = "basMain", .startLine = 4});
  clsProperty p = tests::CountProperty();
  p.GetPart = false;
  EXPECT_TRUE(basGlobal::BuildPropCodeLines(p, false));
  EXPECT_EQ(Code(), std::string("Option Explicit\r\n") + kMember + vb::Mid(kModule, 18));
}

TEST_F(PropertyInsertion, AFailureIsReportedAndLeavesTheModuleAsItWas) {
  tests::ErrorLog log;
  struct Case {
    const char* call;
    bool toEnd;
  };
  // The first insertion refused; the second step failing after the member was written.
  for (const Case& c :
       {Case{"ide.CodeModule.InsertLines", false}, Case{"ide.CodeModule.CountOfLines", true}}) {
    SCOPED_TRACE(c.call);
    Open(kModule, {.component = "basMain", .startLine = 4});
    vb::InjectFault(c.call, vb::errPermissionDenied, "basMain");
    clsProperty p = tests::CountProperty();
    EXPECT_FALSE(basGlobal::BuildPropCodeLines(p, c.toEnd));
    vb::ClearFaults();
    EXPECT_EQ(Code(), kModule);
  }
  clsProperty p = tests::CountProperty();
  p.ModuleName = "basGone";
  EXPECT_FALSE(basGlobal::BuildPropCodeLines(p, false));
  EXPECT_EQ(log.entries,
            (std::vector<std::string>{"70 basGlobal.BuildPropCodeLines", "70 basGlobal.BuildPropCodeLines",
                                      "9 basGlobal.BuildPropCodeLines"}));
}

}  // namespace
