#include "platform/ide/file_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lines of 0 to 19 bytes, so that a break falls at every place of the sixteen bytes the splitter
// compares at a time and past them, each ending in CR LF, LF or a lone CR, with bytes above 127 in
// them (0x8D is CR's): each comes back as it was and the text is written back byte for byte.
TEST(FileLines, EveryBreakIsFoundWhereverItFalls) {
  const std::vector<std::string> ends = {"\r\n", "\n", "\r"};
  for (const std::string& own : ends) {
    std::string text;
    std::vector<std::string> lines;
    std::vector<std::string> endings;
    for (size_t length = 0; length <= 19; ++length) {
      for (const std::string& end : ends) {
        // An empty line ending in LF after a CR reads as one CR LF.
        if (length == 0 && end == "\n" && own == "\r") continue;
        std::string line;
        for (size_t i = 0; i < length; ++i)
          line += static_cast<char>(i % 3 == 2 ? '\x8a' : i % 5 == 4 ? '\x8d' : 'a' + i % 26);
        text += line;
        text += own;  // the file's first line sets its own ending
        lines.push_back(line);
        endings.push_back(own);
        text += line + end;
        lines.push_back(line);
        endings.push_back(end);
      }
    }
    std::string eol;
    bool finalEol = false;
    auto split = ide::SplitFileLines(text, eol, finalEol);
    ASSERT_EQ(split.size(), lines.size());
    EXPECT_EQ(eol, own);
    EXPECT_TRUE(finalEol);
    ide::LineWriter writer(eol, finalEol);
    for (size_t i = 0; i < split.size(); ++i) {
      EXPECT_EQ(split[i].text, lines[i]) << "line " << i;
      EXPECT_EQ(split[i].end == ide::LineEnd::kFile, endings[i] == own) << "line " << i;
      writer.Add(split[i].text, split[i].end);
    }
    EXPECT_EQ(writer.Take(), text);
  }
}

TEST(FileLines, TextWithoutAFinalLineEnd) {
  std::string eol;
  bool finalEol = true;
  auto split = ide::SplitFileLines("first line\r\nthe last, longer than a word", eol, finalEol);
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[1].text, "the last, longer than a word");
  EXPECT_FALSE(finalEol);
}

}  // namespace
