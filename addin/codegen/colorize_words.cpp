#include "addin/codegen/colorize_words.h"

#include <unordered_map>

#include "platform/vb/text.h"

namespace Colorize {

namespace {

struct Lists {
  std::string functions = "*";
  std::string keywords = "*";
  // Lower-case word to its listed form. A scanned word holds no blank, so only whole list entries match.
  std::unordered_map<std::string, std::pair<WordKind, std::string>> words;

  Lists() {
#define QUILLO_FUNCTION_WORD(word) Put(functions, WordKind::Function, word);
#define QUILLO_KEYWORD(word) Put(keywords, WordKind::Keyword, word);
#include "addin/codegen/colorize_words.def"
  }
  void Put(std::string& list, WordKind kind, std::string_view word) {
    list.append(word).append("*");
    words.emplace(vb::LCase(word), std::pair{kind, std::string(word)});
  }
};

const Lists* filled = nullptr;

const Lists& Filled() {
  KeywordListsInit();
  return *filled;
}

}  // namespace

void KeywordListsInit() {
  static const Lists lists;
  filled = &lists;
}

const std::string& FunctionList() {
  return Filled().functions;
}
const std::string& KeywordList() {
  return Filled().keywords;
}

WordKind WordLookup(std::string_view word, std::string& listed) {
  const auto& words = Filled().words;
  auto found = words.find(vb::LCase(word));
  if (found == words.end()) return WordKind::None;
  listed = found->second.second;
  return found->second.first;
}

}  // namespace Colorize
