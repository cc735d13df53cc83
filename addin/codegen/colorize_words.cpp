#include "addin/codegen/colorize_words.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "platform/vb/text.h"

namespace Colorize {

namespace {

// Looks a word up by a view, so a scan makes no string per word.
struct WordHash {
  using is_transparent = void;
  size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
};

struct Lists {
  std::string functions = "*";
  std::string keywords = "*";
  // Lower-case word to its listed form. A scanned word holds no blank, so only whole list entries match.
  std::unordered_map<std::string, std::pair<WordKind, std::string>, WordHash, std::equal_to<>> words;
  size_t longest = 0;

  Lists() {
#define QUILLO_FUNCTION_WORD(word) Put(functions, WordKind::Function, word);
#define QUILLO_KEYWORD(word) Put(keywords, WordKind::Keyword, word);
#include "addin/codegen/colorize_words.def"
  }
  void Put(std::string& list, WordKind kind, std::string_view word) {
    list.append(word).append("*");
    words.emplace(vb::LCase(word), std::pair{kind, std::string(word)});
    longest = std::max(longest, word.size());
  }
  const std::pair<WordKind, std::string>* Find(std::string_view word) const {
    char lower[32];
    if (word.size() > longest || word.size() > sizeof lower) return nullptr;
    for (size_t i = 0; i < word.size(); ++i) {
      const char c = word[i];
      lower[i] = c & 0x80 ? vb::LCaseChar(c) : c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
    }
    auto found = words.find(std::string_view(lower, word.size()));
    return found == words.end() ? nullptr : &found->second;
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
  const auto* found = Filled().Find(word);
  if (!found) return WordKind::None;
  listed = found->second;
  return found->first;
}

WordKind WordKindOf(std::string_view word) {
  const auto* found = Filled().Find(word);
  return found ? found->first : WordKind::None;
}

}  // namespace Colorize
