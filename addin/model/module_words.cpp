#include "addin/model/module_words.h"

#include <type_traits>
#include <vector>

#include "addin/model/clsConstant.h"
#include "addin/model/clsVariable.h"
#include "addin/model/source_lines.h"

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

template <class Record>
void DeclaratorsAdd(const std::string& text, vb::Collection<std::shared_ptr<Record>>& records,
                    const std::string& module_name) {
  std::vector<std::string> declarators;
  basGlobal::DeclaratorSplit(text, declarators);
  for (const std::string& declarator : declarators) {
    auto record = std::make_shared<Record>();
    if constexpr (std::is_same_v<Record, clsVariable>) {
      record->init(WithoutWithEvents(vb::Trim(declarator)));
    } else {
      record->init(vb::Trim(declarator));
    }
    if (!module_name.empty()) record->SetModuleName(module_name);
    vb::TryCall([&] { records.Add(record, record->Name()); });
  }
}
template void DeclaratorsAdd(const std::string&, vb::Collection<std::shared_ptr<clsConstant>>&, const std::string&);
template void DeclaratorsAdd(const std::string&, vb::Collection<std::shared_ptr<clsVariable>>&, const std::string&);

}  // namespace module_words
