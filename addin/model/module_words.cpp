#include "addin/model/module_words.h"

#include "platform/vb/text.h"

namespace module_words {

Statement Words(const std::string& statement) {
  Statement words;
  const size_t blank = statement.find(' ');
  words.first = statement.substr(0, blank);
  if (blank != std::string::npos) {
    const size_t next = statement.find(' ', blank + 1);
    words.second = statement.substr(blank + 1, next == std::string::npos ? std::string::npos : next - blank - 1);
  }
  return words;
}

std::string NameText(const std::string& statement, int32_t position) {
  return vb::Trim(vb::Mid(statement, position));
}

std::string WithoutWithEvents(const std::string& declarator) {
  constexpr std::string_view kWord = "WithEvents ";
  if (declarator.size() > kWord.size() && vb::TextEquals(std::string_view(declarator).substr(0, kWord.size()), kWord))
    return vb::Trim(std::string_view(declarator).substr(kWord.size()));
  return declarator;
}

}  // namespace module_words
