#include "platform/ui/keyed_list.h"

#include "platform/vb/error.h"

namespace ui {

int32_t KeyedItem::Index() const {
  if (list_ == nullptr) return 0;
  list_->Compact();
  return static_cast<int32_t>(slot_) + 1;
}

KeyedListBase::~KeyedListBase() {
  for (const auto& item : items_)
    if (item) item->list_ = nullptr;
}

void KeyedListBase::Compact() const {
  if (gaps_ == 0) return;
  std::erase_if(items_, [](const std::shared_ptr<KeyedItem>& item) { return !item; });
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->slot_ = i;
  gaps_ = 0;
}

const std::vector<std::shared_ptr<KeyedItem>>& KeyedListBase::Items() const {
  Compact();
  return items_;
}

KeyedItem& KeyedListBase::At(int32_t index) const {
  if (index < 1 || index > Count()) vb::Raise(errIndexOutOfBounds, {}, "Index out of bounds");
  Compact();
  return *items_[static_cast<size_t>(index - 1)];
}

KeyedItem* KeyedListBase::Find(std::string_view key) const {
  if (key.empty()) return nullptr;
  return keys_.Find(key);
}

KeyedItem& KeyedListBase::Keyed(std::string_view key) const {
  KeyedItem* item = Find(key);
  if (item == nullptr) vb::Raise(errElementNotFound, {}, "Element not found");
  return *item;
}

KeyedItem& KeyedListBase::Named(const vb::Variant& indexOrKey) const {
  if (const auto* key = indexOrKey.Get<std::string>()) return Keyed(*key);
  switch (indexOrKey.Type()) {
    case vb::vbInteger:
    case vb::vbLong:
    case vb::vbDouble:
    case vb::vbCurrency: return At(vb::CLng(indexOrKey));
    default: vb::Raise(vb::errTypeMismatch);
  }
}

void KeyedListBase::CheckKey(std::string_view key) const {
  if (Exists(key)) vb::Raise(errKeyNotUnique, {}, "Key is not unique in collection");
}

void KeyedListBase::Insert(std::shared_ptr<KeyedItem> item, int32_t at, std::string key) {
  if (at < 0 || at > Count() + 1) vb::Raise(errIndexOutOfBounds, {}, "Index out of bounds");
  CheckKey(key);
  item->key_ = std::move(key);
  if (!item->key_.empty()) keys_.Insert(item.get());
  item->list_ = this;
  if (at == 0 || at == Count() + 1) {
    item->slot_ = items_.size();
    items_.push_back(std::move(item));
    return;
  }
  Compact();
  auto slot = static_cast<size_t>(at - 1);
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(slot), std::move(item));
  for (size_t i = slot; i < items_.size(); ++i) items_[i]->slot_ = i;
}

void KeyedListBase::Rekey(KeyedItem& item, std::string key) {
  if (key == item.key_) return;
  CheckKey(key);
  if (!item.key_.empty()) keys_.Erase(&item);
  item.key_ = std::move(key);
  if (!item.key_.empty()) keys_.Insert(&item);
}

void KeyedListBase::Erase(KeyedItem& item) {
  if (item.list_ != this) return;
  if (!item.key_.empty()) keys_.Erase(&item);
  item.list_ = nullptr;
  // The caller still holds the item; the slot becomes a gap until positions are asked for.
  items_[item.slot_].reset();
  ++gaps_;
}

void KeyedListBase::Clear() {
  for (const auto& item : items_)
    if (item) item->list_ = nullptr;
  items_.clear();
  keys_.Clear();
  gaps_ = 0;
}

}  // namespace ui
