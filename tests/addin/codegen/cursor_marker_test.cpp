// The "<cursor>" markers a template leaves, removed from an inline module.
#include "addin/codegen/cursor_marker.h"

#include <gtest/gtest.h>

#include "addin/codegen/globals.h"
#include "addin/services/globals.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/fixture.h"
#include "platform/ide/vbe.h"

namespace {

class CursorMarkerTest : public ::testing::Test {
 protected:
  void TearDown() override { basGlobal::CodegenStateReset(); }
};

TEST_F(CursorMarkerTest, SetCursorRemovesEveryMarker) {
  VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain",
                              "Sub Go()\r\n    x = 1<cursor>\r\nEnd Sub\r\n' <CURSOR>a<Cursor>b"}},
                            {.component = "basMain", .startLine = 1, .startColumn = 3});
  auto code = VBInstance->ActiveCodePane()->CodeModule();
  EXPECT_TRUE(basGlobal::SetCursor(1, true));
  EXPECT_EQ(code->Lines(1, 4), "Sub Go()\r\n    x = 1\r\nEnd Sub\r\n' ab");
  int32_t l1, c1, l2, c2;
  VBInstance->ActiveCodePane()->GetSelection(l1, c1, l2, c2);
  EXPECT_EQ(l1, 1);
  EXPECT_EQ(c1, 3);  // remove-all leaves the caret

  code->ReplaceLine(2, "    y = <cursor>2");
  EXPECT_TRUE(basGlobal::SetCursor(1, false));
  VBInstance->ActiveCodePane()->GetSelection(l1, c1, l2, c2);
  EXPECT_EQ(l1, 2);
  EXPECT_EQ(c1, 9);
  EXPECT_FALSE(basGlobal::SetCursor(1, false));

  // Only the lines from the one given on are searched.
  code->ReplaceLine(1, "Sub Go() '<cursor>");
  code->ReplaceLine(3, "End Sub '<cursor>");
  EXPECT_TRUE(basGlobal::SetCursor(2, false));
  EXPECT_EQ(code->Lines(1, 4), "Sub Go() '<cursor>\r\n    y = 2\r\nEnd Sub '\r\n' ab");
  VBInstance->ActiveCodePane()->GetSelection(l1, c1, l2, c2);
  EXPECT_EQ(l1, 3);
  EXPECT_EQ(c1, 10);
}

}  // namespace
