#pragma once
// tests/fixtures/lines/awkward.bas: a module written the way real projects write them, for the tests
// of everything that writes code (and the seed of the line reader's fuzz target). It holds a licence
// header with blank lines, Option and Def lines, #Const and #If blocks at module level and in a
// procedure, a Type whose members are named sUB and FunctionKey, a declaration whose name begins with
// a header word, a continued header, a continued If, a label with a statement, a continuation line
// that starts with digits, a Select Case, and an Exit that ends a continued one-line If; then a
// Function whose Select Case has a blank line and an #If between it and its first Case, and whose End
// follows a statement after a colon. Tests name its lines by number, as an editor shows them.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/vb/text.h"

namespace tests {

// The module's lines, without line breaks.
inline const std::vector<std::string>& AwkwardModule() {
  static const std::vector<std::string> lines = [] {
    std::ifstream file(std::string(QUILLO_FIXTURES) + "/lines/awkward.bas", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> split = vb::Split(text.str(), "\r\n");
    if (!split.empty() && split.back().empty()) split.pop_back();
    return split;
  }();
  return lines;
}

inline std::string AwkwardModuleText() {
  return vb::Join(AwkwardModule(), "\r\n");
}

}  // namespace tests
