#include "cli/terminal_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace cli {
namespace {

// Written in pieces, as a stream is written: a CR or a UTF-8 lead byte at the end of one piece waits
// for the next, or for the end.
TEST(TerminalText, ControlCharactersAreShownAndLineEndsAndTabsKept) {
  struct Case {
    std::vector<std::string> pieces;
    std::string shown;
  } cases[] = {
      {{"opened \x1B]0;owned\x07 (1 component)\n"}, "opened \\x1B]0;owned\\x07 (1 component)\n"},
      {{"a\tb\r\nc\n"}, "a\tb\r\nc\n"},
      {{"a\r", "\nb"}, "a\r\nb"},
      {{"over\rwritten", "\x7F\b"}, "over\\x0Dwritten\\x7F\\x08"},
      {{"C1: \xC2",
        "\x9B"
        "2J"},
       "C1: \\x9B2J"},
      {{"caf\xC3\xA9 \xC2\xA0\xC2"}, "caf\xC3\xA9 \xC2\xA0\xC2"},
      {{"last\r"}, "last\\x0D"},
  };
  for (const auto& c : cases) {
    std::ostringstream to;
    {
      TerminalStream shown(to);
      for (const auto& piece : c.pieces) shown << piece;
    }
    EXPECT_EQ(to.str(), c.shown);
  }
}

}  // namespace
}  // namespace cli
