#pragma once
// A module as one configuration of its #If blocks compiles it: the directive lines go, and so do the
// lines of every branch not taken. A condition is the name of a compile constant, set when the test
// lists it, or Not and such a name; a test whose code holds any other fails, naming the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/code_statements.h"
#include "platform/vb/code_text.h"
#include "platform/vb/text.h"

namespace tests {

inline std::string Configured(std::string_view code, const std::vector<std::string>& set) {
  auto holds = [&](std::string_view condition) {
    std::string_view s = vb::TrimBlanks(condition);
    const bool negated = vb::TakeWord(s, "Not");
    const std::string_view name = s.substr(0, vb::WordLength(s));
    s = vb::TrimBlanks(s.substr(name.size()));
    if (name.empty() || !vb::TakeWord(s, "Then") || !s.empty())
      ADD_FAILURE() << "a condition the test does not read: " << condition;
    const bool named = std::any_of(set.begin(), set.end(),
                                   [&](const std::string& each) { return vb::TextEquals(each, name); });
    return named != negated;
  };
  struct Block {
    bool outerTaken, taken, done;
  };
  std::vector<Block> open;
  auto compiled = [&] { return open.empty() || open.back().taken; };
  std::vector<std::string> kept;
  for (const std::string& line : vb::Split(std::string(code), "\r\n")) {
    std::string_view s = vb::TrimBlanks(line);
    if (s.empty() || s.front() != '#') {
      if (compiled()) kept.push_back(line);
      continue;
    }
    s.remove_prefix(1);
    switch (vb::DirectiveOf(line)) {
      case vb::Directive::If: {
        vb::TakeWord(s, "If");
        const bool outer = compiled();
        const bool taken = outer && holds(s);
        open.push_back({outer, taken, taken});
        break;
      }
      case vb::Directive::ElseIf:
        vb::TakeWord(s, "ElseIf");
        open.back().taken = open.back().outerTaken && !open.back().done && holds(s);
        open.back().done = open.back().done || open.back().taken;
        break;
      case vb::Directive::Else:
        open.back().taken = open.back().outerTaken && !open.back().done;
        open.back().done = true;
        break;
      case vb::Directive::EndIf: open.pop_back(); break;
      case vb::Directive::Other: break;
    }
  }
  return vb::Join(kept, "\r\n");
}

}  // namespace tests
