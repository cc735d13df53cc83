#pragma once
// A TabStrip's tabs at design time, as its ControlObject's Tabs collection (TypeName "ITabs") shows
// them. They live in the strip's "BeginProperty Tabs" block of the designer file: read from it on first
// use and written back into it, in the IDE's layout, on every change; a block never changed is
// written as read.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ide/fwd.h"
#include "platform/vb/variant.h"

namespace ide {

struct DesignerNode;

inline constexpr std::string_view kTabStripProgId = "MSComctlLib.TabStrip";

// The height of every tab, in twips: the tab row of the default 8-point font (21 pixels). Nothing is
// drawn here, so the emulation fixes this one value.
inline constexpr int32_t kTabHeight = 315;

// The common controls' errors for a collection.
inline constexpr int32_t errIndexOutOfBounds = 35600;
inline constexpr int32_t errElementNotFound = 35601;
inline constexpr int32_t errKeyNotUnique = 35602;

class Tabs;

class Tab {
 public:
  // Its position in the strip, from 1; 0 once removed.
  int32_t Index() const;
  std::string Caption() const { return Text("Caption"); }
  void SetCaption(std::string_view caption) { SetText("Caption", caption); }
  std::string Key() const { return Text("Key"); }
  // A key another tab has raises 35602.
  void SetKey(std::string_view key);
  std::string Tag() const { return Text("Object.Tag"); }
  void SetTag(std::string_view tag) { SetText("Object.Tag", tag); }
  int32_t Height() const { return kTabHeight; }
  bool Selected() const;
  void SetSelected(bool selected);

 private:
  friend class Tabs;
  std::string Text(std::string_view property) const;
  void SetText(std::string_view property, std::string_view text);

  std::weak_ptr<Tabs> tabs_;
  // Its properties as the file writes them (name, value), in the IDE's order.
  std::vector<std::pair<std::string, std::string>> properties_;
};

class Tabs : public std::enable_shared_from_this<Tabs> {
 public:
  // The tabs of a strip's designer block; `form` hears of every change.
  static std::shared_ptr<Tabs> Of(std::shared_ptr<DesignerNode> strip, std::weak_ptr<VBForm> form);
  std::string TypeName() const { return "ITabs"; }

  int32_t Count() const { return static_cast<int32_t>(tabs_.size()); }
  // Add([Index], [Key], [Caption]): a new tab at the position (1 to Count + 1; the end when
  // missing); 35600 for another position, 35602 for a key already used.
  std::shared_ptr<Tab> Add(const vb::Variant& index = {}, const vb::Variant& key = {},
                           const vb::Variant& caption = {});
  // By position (35600 when out of range) or by key without regard to case (35601 when none).
  std::shared_ptr<Tab> Item(const vb::Variant& indexOrKey) const;
  void Remove(const vb::Variant& indexOrKey);
  // The selected tab: the first until another is selected; Nothing without tabs.
  std::shared_ptr<Tab> SelectedItem() const;

  // The tab strip's side.
  int32_t IndexOf(const Tab& tab) const;
  void Select(const Tab& tab);
  void Changed();

 private:
  std::shared_ptr<DesignerNode> strip_;
  std::weak_ptr<VBForm> form_;
  std::vector<std::shared_ptr<Tab>> tabs_;
  std::weak_ptr<Tab> selected_;
};

// The block a new strip starts with: one tab without a caption.
void AddNewStripTabs(DesignerNode& strip);

}  // namespace ide
