#include "platform/ide/property_block.h"

#include "platform/ide/line_words.h"
#include "platform/ide/property_value.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ide {

PropertyBlock::PropertyBlock(const std::vector<std::string>& lines) {
  // Between the block's own BeginProperty and EndProperty lines.
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (StartsWithWord(line, "BeginProperty")) {
      std::vector<std::string> inner;
      for (int32_t nesting = 0; i + 1 < lines.size(); ++i) {
        inner.push_back(lines[i]);
        if (StartsWithWord(lines[i], "BeginProperty"))
          ++nesting;
        else if (StartsWithWord(lines[i], "EndProperty") && --nesting == 0)
          break;
      }
      std::string_view head = TrimLeft(inner.front()).substr(13);
      std::string name = vb::Trim(head);
      name = name.substr(0, name.find(' '));
      items_.push_back(
          std::make_shared<BlockProperty>(name, vb::Variant(std::make_shared<PropertyBlock>(inner))));
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    items_.push_back(
        std::make_shared<BlockProperty>(vb::Trim(std::string_view(line).substr(0, eq)),
                                        Typed(vb::Trim(std::string_view(line).substr(eq + 1)), nullptr)));
  }
}

std::shared_ptr<BlockProperty> PropertyBlock::Item(std::string_view name) const {
  for (const auto& item : items_)
    if (vb::TextEquals(item->Name(), name)) return item;
  vb::Raise(vb::errInvalidCall);
}

}  // namespace ide
