#pragma once
// A form-like component's designer (VBForm) and its controls, over the designer block of its file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ide/designer_block.h"
#include "platform/ide/enums.h"
#include "platform/ide/fwd.h"
#include "platform/ide/tab_strip.h"
#include "platform/vb/variant.h"

namespace ide {

// VBControls: every control of a designer, in the file's order, or those directly inside the
// designer or one container control (ContainedVBControls).
class VBControls {
 public:
  VBControls(std::weak_ptr<VBForm> form, std::weak_ptr<VBControl> container, bool contained)
      : form_(std::move(form)), container_(std::move(container)), contained_(contained) {}

  int32_t Count() const;
  // By position from 1, by name, or by name and control-array index; a missing one raises 9.
  std::shared_ptr<VBControl> Item(int32_t index) const;
  std::shared_ptr<VBControl> Item(std::string_view name) const;
  std::shared_ptr<VBControl> Item(std::string_view name, int32_t controlIndex) const;
  std::vector<std::shared_ptr<VBControl>> Items() const;
  auto begin() const = delete;  // iterate over Items()
  std::shared_ptr<VBForm> Parent() const { return form_.lock(); }

  // A new control named <Class><n> inside the container (the designer, or the control these are the
  // children of; for the flat collection, beside `relative` or in the designer). A ProgID whose
  // library is not in the project's toolbox raises 429.
  std::shared_ptr<VBControl> Add(std::string_view progId,
                                 const std::shared_ptr<VBControl>& relative = nullptr, bool before = false);
  void Remove(const std::shared_ptr<VBControl>& control);

 private:
  std::weak_ptr<VBForm> form_;
  std::weak_ptr<VBControl> container_;  // empty: the designer itself
  bool contained_;
};

class SelectedVBControls {
 public:
  explicit SelectedVBControls(std::weak_ptr<VBForm> form) : form_(std::move(form)) {}
  int32_t Count() const;
  std::shared_ptr<VBControl> Item(int32_t index) const;
  std::vector<std::shared_ptr<VBControl>> Items() const;
  void Clear();
  std::shared_ptr<VBForm> Parent() const { return form_.lock(); }

 private:
  std::weak_ptr<VBForm> form_;
};

// One property of a designer or control. Values are Variants of the property's type: String,
// Boolean, Integer, Long or Single; a BeginProperty block's value is its PropertyBlock. A standard
// or class module has the one property Name.
class Property {
 public:
  Property(std::weak_ptr<VBForm> form, std::shared_ptr<DesignerNode> node, std::string name)
      : form_(std::move(form)), node_(std::move(node)), name_(std::move(name)) {}
  Property(std::weak_ptr<VBComponent> module, std::string name)
      : module_(std::move(module)), name_(std::move(name)) {}
  const std::string& Name() const noexcept { return name_; }
  vb::Variant Value() const;
  // Raises 380 for a value the property cannot take (and 50132 for an illegal control name).
  void SetValue(const vb::Variant& value);

 private:
  std::weak_ptr<VBForm> form_;
  std::shared_ptr<DesignerNode> node_;
  std::weak_ptr<VBComponent> module_;
  std::string name_;
};

class Properties {
 public:
  Properties(std::weak_ptr<VBForm> form, std::shared_ptr<DesignerNode> node)
      : form_(std::move(form)), node_(std::move(node)) {}
  explicit Properties(std::weak_ptr<VBComponent> module) : module_(std::move(module)) {}
  int32_t Count() const { return static_cast<int32_t>(Names().size()); }
  // By name without regard to case, or position from 1; a property the object does not have raises 5.
  std::shared_ptr<Property> Item(std::string_view name) const;
  std::shared_ptr<Property> Item(int32_t index) const;
  bool Has(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::weak_ptr<VBForm> form_;
  std::shared_ptr<DesignerNode> node_;
  std::weak_ptr<VBComponent> module_;  // set for a standard or class module
};

// The control itself at design time, as the designer reaches it late bound: its properties by name.
class ControlObject {
 public:
  explicit ControlObject(std::shared_ptr<ide::VBControl> control) : control_(std::move(control)) {}
  vb::Variant Get(std::string_view property) const;
  void Set(std::string_view property, const vb::Variant& value);
  std::string TypeName() const;
  std::string Name() const { return vb::CStr(Get("Name")); }
  void SetName(std::string_view name) { Set("Name", std::string(name)); }
  int16_t Index() const;
  // A TabStrip's tabs; 438 for any other control.
  std::shared_ptr<ide::Tabs> Tabs() const;

 private:
  std::shared_ptr<ide::VBControl> control_;
};

class VBControl : public std::enable_shared_from_this<VBControl> {
 public:
  VBControl(std::weak_ptr<VBForm> form, std::shared_ptr<DesignerNode> node,
            std::weak_ptr<VBControl> container)
      : form_(std::move(form)), node_(std::move(node)), container_(std::move(container)) {}

  std::string ClassName() const;
  const std::string& ProgId() const noexcept { return node_->progId; }
  std::shared_ptr<ide::Properties> Properties() const;
  std::shared_ptr<VBControls> ContainedVBControls() const;
  // Nothing for a control placed on the designer itself.
  std::shared_ptr<VBControl> Container() const { return container_.lock(); }
  // Moves the control (with what it holds) into another container; Nothing is the designer.
  void SetContainer(const std::shared_ptr<VBControl>& container);
  bool InSelection() const noexcept { return selected_; }
  void SetInSelection(bool selected) { selected_ = selected; }
  std::shared_ptr<ide::ControlObject> ControlObject();
  vbext_ControlType ControlType() const;
  std::shared_ptr<VBControls> Collection() const;
  std::shared_ptr<VBForm> Designer() const { return form_.lock(); }

  // The control's name and its index in a control array (-1 outside one).
  const std::string& Name() const noexcept { return node_->name; }
  int16_t ArrayIndex() const;
  const std::shared_ptr<DesignerNode>& Node() const noexcept { return node_; }
  void SetContainerRef(std::weak_ptr<VBControl> container) { container_ = std::move(container); }
  // A TabStrip's tabs, read from its block on first use; 438 for any other control.
  std::shared_ptr<ide::Tabs> Tabs();
  // Removed from its designer: a reference kept to it can no longer reach its properties.
  void Disconnect() noexcept { disconnected_ = true; }

 private:
  void CheckConnected() const;
  std::weak_ptr<VBForm> form_;
  std::shared_ptr<DesignerNode> node_;
  std::weak_ptr<VBControl> container_;
  bool selected_ = false;
  bool disconnected_ = false;
  std::shared_ptr<ide::Tabs> tabs_;
};

class VBForm : public std::enable_shared_from_this<VBForm> {
 public:
  VBForm(std::weak_ptr<VBComponent> parent, std::shared_ptr<DesignerNode> root)
      : parent_(std::move(parent)), root_(std::move(root)) {}

  std::shared_ptr<ide::VBControls> VBControls();
  std::shared_ptr<ide::VBControls> ContainedVBControls();
  std::shared_ptr<ide::SelectedVBControls> SelectedVBControls();
  std::shared_ptr<VBComponent> Parent() const { return parent_.lock(); }
  std::shared_ptr<ide::VBE> VBE() const;
  void SelectAll();

  // The designer's side.
  const std::shared_ptr<DesignerNode>& Root() const noexcept { return root_; }
  // The control object of a node (one per node, made on first use).
  std::shared_ptr<VBControl> ControlOf(const std::shared_ptr<DesignerNode>& node,
                                       const std::shared_ptr<VBControl>& container);
  // Every control, depth first in the file's order.
  std::vector<std::shared_ptr<VBControl>> AllControls();
  std::vector<std::shared_ptr<VBControl>> Children(const std::shared_ptr<VBControl>& container);
  std::shared_ptr<VBControl> AddControl(std::string_view progId, const std::shared_ptr<VBControl>& container);
  void RemoveControl(const std::shared_ptr<VBControl>& control);
  void MoveControl(const std::shared_ptr<VBControl>& control, const std::shared_ptr<VBControl>& container);
  // The control of that name (without case) and control-array index (any when nullopt), directly in
  // `container` (Nothing: the designer) when `contained`, else anywhere; the first in the designer's
  // order when several match; Nothing when none. Found through the designer's name index.
  std::shared_ptr<VBControl> FindControl(std::string_view name, std::optional<int32_t> index, bool contained,
                                         const std::shared_ptr<VBControl>& container);
  // Renames a node's control (checks the name; ItemRenamed fires).
  void Rename(const std::shared_ptr<DesignerNode>& node, std::string_view name);
  void Reindex(const std::shared_ptr<DesignerNode>& node, int16_t index);
  // Moves a control to a place in the tab order; the others of the designer are numbered around it.
  void SetTabIndex(const std::shared_ptr<DesignerNode>& node, int16_t index);
  void Changed();

 private:
  // The name index: every control node by its name in upper case, and each node's parent. Built on
  // first use, then kept as controls are added, removed, moved and renamed.
  void BuildIndex();
  void IndexNode(const std::shared_ptr<DesignerNode>& node, const std::shared_ptr<DesignerNode>& parent);
  void UnindexNode(const DesignerNode& node);
  std::shared_ptr<VBControl> ControlOfNode(const std::shared_ptr<DesignerNode>& node);
  // A name <base><n> no longer taken: the default-name search may start there again.
  void NameFreed(std::string_view name);
  std::string DefaultControlName(const std::string& base);
  // The TabIndex a new control gets: after the highest one of the designer.
  int32_t NextTabIndex();
  // The controls that have a TabIndex, in tab order, once a TabIndex has been set; forgotten when a
  // control comes, goes or moves, so that only setting TabIndexes keeps it.
  void BuildTabOrder();
  void ForgetTabOrder() {
    tabOrder_.clear();
    tabOrderKnown_ = false;
  }

  std::weak_ptr<VBComponent> parent_;
  std::shared_ptr<DesignerNode> root_;
  std::unordered_map<const DesignerNode*, std::shared_ptr<VBControl>> controls_;
  bool indexed_ = false;
  std::unordered_map<std::string, std::vector<std::shared_ptr<DesignerNode>>> byName_;
  std::unordered_map<const DesignerNode*, std::shared_ptr<DesignerNode>> parents_;  // root: the designer
  std::unordered_map<std::string, int32_t> nextNumber_;  // per base name in upper case
  std::vector<std::shared_ptr<DesignerNode>> tabOrder_;
  bool tabOrderKnown_ = false;
};

}  // namespace ide
