#pragma once
// The first words of a line of a VB file, as the readers of its header and designer block see them.
#include <cstdint>
#include <string_view>

#include "platform/vb/code_text.h"
#include "platform/vb/text.h"

namespace ide {

// Without the blanks and tabs in front, skipped as the code reader skips an indent.
inline std::string_view TrimLeft(std::string_view s) {
  return s.substr(vb::LeadingBlanks(s));
}

// The line's first word is `word`, without regard to case (Begin/BEGIN, End/END both occur).
inline bool StartsWithWord(std::string_view line, std::string_view word) {
  std::string_view s = TrimLeft(line);
  if (s.size() < word.size() || vb::LCaseChar(s[0]) != vb::LCaseChar(word[0]) ||
      !vb::TextEquals(s.substr(0, word.size()), word))
    return false;
  return s.size() == word.size() || s[word.size()] == ' ' || s[word.size()] == '\t';
}

// The words that nest the lines of a designer block, as the line (trimmed at its front) opens with
// one; told by the first letter first, as most lines are properties.
enum class BlockWord : uint8_t { kOther, kBegin, kBeginProperty, kEnd, kEndProperty };
inline BlockWord BlockWordOf(std::string_view code) {
  const char first = code.empty() ? '\0' : vb::LCaseChar(code[0]);
  if (first == 'b')
    return StartsWithWord(code, "Begin")           ? BlockWord::kBegin
           : StartsWithWord(code, "BeginProperty") ? BlockWord::kBeginProperty
                                                   : BlockWord::kOther;
  if (first == 'e')
    return StartsWithWord(code, "End")           ? BlockWord::kEnd
           : StartsWithWord(code, "EndProperty") ? BlockWord::kEndProperty
                                                 : BlockWord::kOther;
  return BlockWord::kOther;
}

// The n-th word (from 0) of a line, words parted by blanks and tabs; empty when it has fewer.
inline std::string_view WordAt(std::string_view line, size_t n) {
  // Byte by byte: the standard searches for one of a set call memchr for every byte.
  size_t at = 0;
  for (;;) {
    at += vb::LeadingBlanks(line.substr(at));
    if (at == line.size()) return {};
    size_t stop = at + 1;
    while (stop < line.size() && !vb::IsBlankOrTab(line[stop])) ++stop;
    if (n-- == 0) return line.substr(at, stop - at);
    at = stop;
  }
}

// Nothing but blanks (a tab is no blank to VB's Trim).
inline bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace ide
