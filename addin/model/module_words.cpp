/*
 * Cuts declaration statements into views and turns their declarators into records. Words and
 * NameText cut a statement; DeclaratorsAdd splits text at its commas, filters the pieces and
 * parses the rest. The views point into the caller's text, which must outlive them.
 */
#include "addin/model/module_words.h"

#include <type_traits>
#include <vector>

#include "addin/model/clsConstant.h"
#include "addin/model/clsVariable.h"
#include "addin/model/source_lines.h"

#include "platform/vb/text.h"

namespace module_words {

Statement Words(std::string_view statement) {
  Statement words;
  const size_t blank = statement.find(' ');
  // With no blank, npos takes the whole statement and second stays empty; two blanks in a row also
  // leave second empty.
  words.first = statement.substr(0, blank);
  if (blank != std::string_view::npos) {
    const size_t next = statement.find(' ', blank + 1);
    words.second = statement.substr(
        blank + 1, next == std::string_view::npos ? std::string_view::npos : next - blank - 1);
  }
  return words;
}

std::string_view NameText(std::string_view statement, int32_t position) {
  // Position 0 wraps to a huge index, so it gives an empty view just as one past the end does.
  const size_t from = static_cast<size_t>(position - 1);
  return basGlobal::BlankTrimmed(from < statement.size() ? statement.substr(from) : std::string_view());
}

std::string_view WithoutWithEvents(std::string_view declarator) {
  constexpr std::string_view kWord = "WithEvents ";
  if (declarator.size() > kWord.size() && vb::TextEquals(declarator.substr(0, kWord.size()), kWord))
    return basGlobal::BlankTrimmed(declarator.substr(kWord.size()));
  return declarator;
}

bool DeclaresAName(std::string_view declarator) {
  return !declarator.empty() && (vb::IsCharAlpha(declarator.front()) || declarator.front() == '[');
}

template <class Record>
void DeclaratorsAdd(std::string_view text, vb::Collection<std::shared_ptr<Record>>& records,
                    const std::string& module_name) {
  std::vector<std::string_view> declarators;
  basGlobal::DeclaratorSplit(text, declarators);
  for (std::string_view declarator : declarators) {
    if constexpr (std::is_same_v<Record, clsVariable>) declarator = WithoutWithEvents(declarator);
    if (!DeclaresAName(declarator)) continue;
    auto record = std::make_shared<Record>();
    record->init(declarator);
    if (!module_name.empty()) record->SetModuleName(module_name);
    // Adding a name already held fails; the first record stays and the loop goes on to the next
    // declarator.
    vb::TryCall([&] { records.Add(record, record->Name()); });
  }
}
// The template's body stands here, not in the header, so each record type callers use needs its
// instantiation.
template void DeclaratorsAdd(std::string_view, vb::Collection<std::shared_ptr<clsConstant>>&,
                             const std::string&);
template void DeclaratorsAdd(std::string_view, vb::Collection<std::shared_ptr<clsVariable>>&,
                             const std::string&);

}  // namespace module_words
