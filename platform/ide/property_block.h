#pragma once
// A BeginProperty block of a designer file (Font, a list of panels ...) as the value of its property:
// an object whose Item(name).Value is an inner property's value, a block of its own for a nested one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/variant.h"

namespace ide {

class BlockProperty {
 public:
  BlockProperty(std::string name, vb::Variant value) : name_(std::move(name)), value_(std::move(value)) {}
  const std::string& Name() const noexcept { return name_; }
  const vb::Variant& Value() const noexcept { return value_; }

 private:
  std::string name_;
  vb::Variant value_;
};

class PropertyBlock {
 public:
  // The block's lines, from its BeginProperty through its EndProperty.
  explicit PropertyBlock(const std::vector<std::string>& lines);
  int32_t Count() const noexcept { return static_cast<int32_t>(items_.size()); }
  // By name without regard to case; one the block does not hold raises 5.
  std::shared_ptr<BlockProperty> Item(std::string_view name) const;

 private:
  std::vector<std::shared_ptr<BlockProperty>> items_;
};

}  // namespace ide
