#pragma once
// Whether a module's text parses as VB6, judged by the public tree-sitter grammar of VB6: a check of
// code the add-in wrote beside the exact text a test expects. The grammar is looser than VB6's
// compiler (it takes an Option line below a declaration, a line number on a directive), so it finds
// broken statements and blocks, not every misplaced line.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tests {

// Where the text fails to parse ("line 3, column 5: unexpected 'Then'"), empty when it parses. The
// text is Windows-1252 with CR LF line ends, as a code module or a module file holds it.
std::vector<std::string> VbParseErrors(std::string_view code);

// For EXPECT_TRUE / ASSERT_TRUE: the failure lists the places and the text around them.
::testing::AssertionResult ParsesAsVb(std::string_view code);

}  // namespace tests
