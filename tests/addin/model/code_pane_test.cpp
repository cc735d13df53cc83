// The procedure at the caret, over inline modules.
#include <gtest/gtest.h>

#include "addin/model/code_pane.h"
#include "addin/services/globals.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/fixture.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"

namespace {

const char* const kCode =
    "Option Explicit\r\n"         // 1
    "Dim x As Long\r\n"           // 2
    "' about Go\r\n"              // 3
    "Public Sub Go(a As Long, _\r\n"  // 4
    "    b As Long)\r\n"          // 5
    "    x = a\r\n"               // 6
    "End Sub\r\n"                 // 7
    "\r\n"                        // 8
    "Function F() As Long\r\n"    // 9
    "End Function";               // 10

class CodePaneTest : public ::testing::Test {
 protected:
  void TearDown() override { VBInstance.reset(); }
  void Caret(int32_t line) {
    VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", kCode}}, {.component = "basMain", .startLine = line});
  }
};

TEST_F(CodePaneTest, CurrentProcGetByCaretLine) {
  struct Case {
    int32_t line;
    bool any, inBody, onHeader;
    const char* name;  // with bodyOnly
  };
  const Case cases[] = {
      {2, false, false, false, ""},    // declarations
      {3, true, false, false, ""},     // the comment above the header belongs to Go, but is not its body
      {4, true, true, true, "Go"},     // header
      {5, true, true, true, "Go"},     // its continuation line
      {6, true, true, false, "Go"},
      {7, true, true, false, "Go"},
      {8, true, false, false, ""},     // the blank line after End Sub counts to F, before its header
      {10, true, true, false, "F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Caret(c.line);
    std::string name = "before";
    int32_t body = 0;
    bool onHeader = false;
    EXPECT_EQ(basGlobal::CurrentProcGet(false, name, body), c.any);
    EXPECT_EQ(basGlobal::CurrentProcGet(true, name, body, &onHeader), c.inBody);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(onHeader, c.onHeader);
  }
}

TEST_F(CodePaneTest, CurrentProcGetWithoutAPaneLeavesTheName) {
  VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", kCode}});
  std::string name = "kept";
  int32_t body = 0;
  EXPECT_FALSE(basGlobal::CurrentProcGet(true, name, body));
  EXPECT_EQ(name, "kept");
}

}  // namespace
