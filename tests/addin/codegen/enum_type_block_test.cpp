// The line a new Enum or Type member goes to, from where the caret stands.
#include "addin/codegen/enum_type_block.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/addin/codegen/codegen_fixture.h"

namespace {

const char* const kModule =
    "Option Explicit\r\n"      // 1
    "Private Enum Colors\r\n"  // 2
    "    Red\r\n"              // 3
    "\r\n"                     // 4
    "    Blue\r\n"             // 5
    "End Enum\r\n"             // 6
    "Public Type Pair\r\n"     // 7
    "    A As Long\r\n"        // 8
    "End Type\r\n"             // 9
    "Dim x As Long\r\n"        // 10
    "\r\n"                     // 11
    "Sub Go()\r\n"             // 12
    "\r\n"                     // 13
    "End Sub";                 // 14

using EnumTypeBlock = tests::CodegenTest;

TEST_F(EnumTypeBlock, ANewMemberGoesAtABlankCaretOrAboveTheEnd) {
  struct Case {
    int32_t startLine, endLine;
    bool isEnum;
    int32_t line;
    const char* block;
  } cases[] = {
      {4, 4, true, 4, "Colors"},                       // a blank line in the block
      {3, 3, true, 5, "Colors"},                       // on a member
      {4, 5, true, 5, "Colors"},                       // a selection over two lines
      {6, 6, true, 5, "Colors"},                       // on the End line
      {8, 8, false, 8, "Pair"},  {8, 8, true, 0, ""},  // an Enum asked for inside a Type
      {10, 10, false, 0, ""},                          // below the blocks
      {13, 13, true, 0, ""},                           // in a procedure
  };
  for (const auto& c : cases) {
    Open(kModule, {.component = "basMain",
                   .startLine = c.startLine,
                   .startColumn = 1,
                   .endLine = c.endLine,
                   .endColumn = 1});
    std::string block;
    EXPECT_EQ(basQuillo::EnumOrTypeLineGet(c.isEnum, block), c.line) << c.startLine << " " << c.isEnum;
    EXPECT_EQ(block, c.block) << c.startLine;
  }
  // The caret on the first line of a continued member; a block the module ends in without its End; a
  // block between two procedures, which the code window counts to the one below it.
  struct Edge {
    const char* module;
    int32_t caret, line;
  } edges[] = {
      {"Enum E\r\n    A = _\r\n        1\r\nEnd Enum\r\nSub Go()\r\nEnd Sub", 2, 3},
      {"Enum E\r\n    A = _\r\n        1\r\n    B", 2, 0},
      {"Enum E\r\n    A = _\r\n        1\r\n    B", 4, 0},
      {"Sub A()\r\nEnd Sub\r\nEnum E\r\n    X\r\n\r\nEnd Enum\r\nSub B()\r\nEnd Sub", 4, 5},
  };
  for (const auto& e : edges) {
    Open(
        e.module,
        {.component = "basMain", .startLine = e.caret, .startColumn = 1, .endLine = e.caret, .endColumn = 1});
    std::string block;
    EXPECT_EQ(basQuillo::EnumOrTypeLineGet(true, block), e.line) << e.module;
  }
}

}  // namespace
