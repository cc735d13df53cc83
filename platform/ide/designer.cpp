#include "platform/ide/designer.h"

#include <algorithm>

#include "platform/ide/component.h"
#include "platform/ide/control_classes.h"
#include "platform/ide/designer_writer.h"
#include "platform/ide/item_lookup.h"
#include "platform/ide/project.h"
#include "platform/ide/property_block.h"
#include "platform/ide/property_value.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"

namespace ide {

namespace {

const PropDef* FindDef(const DesignerNode& node, std::string_view name) {
  const ControlClass* cls = FindControlClass(node.progId);
  if (!cls) return nullptr;
  for (const auto& d : cls->properties)
    if (vb::TextEquals(d.name, name)) return &d;
  return nullptr;
}

// The extender properties a control of a class the IDE does not know still has.
bool IsExtenderProperty(std::string_view name) {
  for (std::string_view p : {"Name", "Index", "Left", "Top", "Width", "Height", "Visible", "Tag"})
    if (vb::TextEquals(p, name)) return true;
  return false;
}

double Number(const DesignerNode& node, std::string_view name) {
  const std::string* w = node.Find(name);
  if (!w) return 0;
  try {
    return vb::CDbl(ValueText(*w));
  } catch (const vb::Error&) {
    return 0;
  }
}

bool IsRoot(const DesignerNode& node) {
  return node.depth == 0;
}

// A control's index in its control array; -1 outside one.
int16_t ArrayIndexOf(const DesignerNode& node) {
  const std::string* w = node.Find("Index");
  if (!w) return -1;
  try {
    return vb::CInt(ValueText(*w));
  } catch (const vb::Error&) {
    return -1;
  }
}

bool HasTabIndex(const DesignerNode& node) {
  return node.Find("TabIndex") || FindDef(node, "TabIndex");
}

}  // namespace

// ---- Property / Properties

vb::Variant Property::Value() const {
  vb::FaultPoint("ide.Property.Value", name_);
  if (auto module = module_.lock()) return module->Name();
  if (!node_) vb::Raise(vb::errInvalidCall);
  const DesignerNode& node = *node_;
  if (vb::TextEquals(name_, "Name")) return node.name;
  if (vb::TextEquals(name_, "Index") && !IsRoot(node)) {
    const std::string* w = node.Find("Index");
    return w ? vb::CInt(ValueText(*w)) : static_cast<int16_t>(-1);
  }
  if (IsRoot(node) && !node.Find(name_)) {
    // The outer size and the scale follow from the client area the file keeps.
    double left = Number(node, "ClientLeft");
    if (vb::TextEquals(name_, "Width")) return vb::Variant(Number(node, "ClientWidth") + 2 * left);
    if (vb::TextEquals(name_, "Height"))
      return vb::Variant(Number(node, "ClientHeight") + Number(node, "ClientTop") + left);
    if (vb::TextEquals(name_, "ScaleWidth")) return vb::Variant(Number(node, "ClientWidth"));
    if (vb::TextEquals(name_, "ScaleHeight")) return vb::Variant(Number(node, "ClientHeight"));
  }
  const PropDef* def = FindDef(node, name_);
  if (const std::string* w = node.Find(name_)) return Typed(*w, def);
  if (vb::TextEquals(name_, "Width") || vb::TextEquals(name_, "Height"))
    if (auto size = SizeFromExtent(node, vb::TextEquals(name_, "Width"))) return vb::Variant(*size);
  if (def) return Typed(def->defaultValue, def);
  for (const auto& e : node.entries)
    if (e.kind == DesignerEntry::kPropertyBlock && vb::TextEquals(e.name, name_))
      return vb::Variant(std::make_shared<PropertyBlock>(e.lines));
  vb::Raise(vb::errInvalidCall);
}

void Property::SetValue(const vb::Variant& value) {
  vb::FaultPoint("ide.Property.SetValue", name_);
  if (auto module = module_.lock()) return module->SetName(vb::CStr(value));
  auto form = form_.lock();
  if (!node_ || !form) vb::Raise(vb::errInvalidCall);
  DesignerNode& node = *node_;
  if (vb::TextEquals(name_, "Name")) {
    std::string name = vb::CStr(value);
    if (IsRoot(node)) {
      if (auto component = form->Parent()) component->SetName(name);
    } else {
      form->Rename(node_, name);
    }
    return;
  }
  if ((vb::TextEquals(name_, "Index") || vb::TextEquals(name_, "TabIndex")) && !IsRoot(node)) {
    int16_t index;
    try {
      index = vb::CInt(value);
    } catch (const vb::Error&) {
      vb::Raise(vb::errInvalidPropertyValue);
    }
    if (vb::TextEquals(name_, "Index"))
      form->Reindex(node_, index);
    else
      form->SetTabIndex(node_, index);
    return;
  }
  if (IsRoot(node) && (vb::TextEquals(name_, "Width") || vb::TextEquals(name_, "Height")) &&
      !node.Find(name_)) {
    bool width = vb::TextEquals(name_, "Width");
    CheckValue(name_, value);
    double outer = vb::CDbl(value);
    double left = Number(node, "ClientLeft");
    double border = width ? 2 * left : Number(node, "ClientTop") + left;
    std::string client = width ? "ClientWidth" : "ClientHeight";
    std::string scale = width ? "ScaleWidth" : "ScaleHeight";
    double old = Number(node, client);
    std::string written = vb::CStr(outer - border);
    node.Set(client, written);
    // In twips the scale is the client area.
    if (const std::string* s = node.Find(scale); s && Number(node, scale) == old) node.Set(scale, written);
    form->Changed();
    return;
  }
  const PropDef* def = FindDef(node, name_);
  const std::string* current = node.Find(name_);
  if (!def && !current && !IsExtenderProperty(name_)) vb::Raise(vb::errInvalidCall);
  WriteProperty(node, name_, def, value);
  form->Changed();
}

std::vector<std::string> Properties::Names() const {
  std::vector<std::string> names;
  if (!module_.expired()) return {"Name"};
  if (!node_) return names;
  auto add = [&](std::string_view name) {
    for (const auto& n : names)
      if (vb::TextEquals(n, name)) return;
    names.emplace_back(name);
  };
  if (const ControlClass* cls = FindControlClass(node_->progId)) {
    for (const auto& d : cls->properties) add(d.name);
  } else {
    for (std::string_view p : {"Name", "Index", "Left", "Top", "Width", "Height", "Visible", "Tag"}) add(p);
  }
  if (IsRoot(*node_)) {
    add("Width");
    add("Height");
  }
  for (const auto& e : node_->entries)
    if (e.kind != DesignerEntry::kControl && !e.name.empty()) add(e.name);
  return names;
}

bool Properties::Has(std::string_view name) const {
  // A property of the control's class, without listing every property first.
  if (node_ && FindDef(*node_, name)) return true;
  for (const auto& n : Names())
    if (vb::TextEquals(n, name)) return true;
  return false;
}

std::shared_ptr<Property> Properties::Item(std::string_view name) const {
  vb::FaultPoint("ide.Properties.Item", name);
  if (!module_.expired()) {
    if (!vb::TextEquals(name, "Name")) vb::Raise(vb::errInvalidCall);
    return std::make_shared<Property>(module_, "Name");
  }
  // A property of the control's class, without listing every property first.
  if (node_)
    if (const PropDef* def = FindDef(*node_, name))
      return std::make_shared<Property>(form_, node_, std::string(def->name));
  for (const auto& n : Names())
    if (vb::TextEquals(n, name)) return std::make_shared<Property>(form_, node_, n);
  vb::Raise(vb::errInvalidCall);
}

std::shared_ptr<Property> Properties::Item(int32_t index) const {
  if (!module_.expired()) return std::make_shared<Property>(module_, ItemAt(Names(), index));
  return std::make_shared<Property>(form_, node_, ItemAt(Names(), index));
}

// ---- ControlObject

vb::Variant ControlObject::Get(std::string_view property) const {
  return control_->Properties()->Item(property)->Value();
}

void ControlObject::Set(std::string_view property, const vb::Variant& value) {
  control_->Properties()->Item(property)->SetValue(value);
}

std::string ControlObject::TypeName() const {
  return control_->ClassName();
}

int16_t ControlObject::Index() const {
  return control_->ArrayIndex();
}

std::shared_ptr<Tabs> ControlObject::Tabs() const {
  return control_->Tabs();
}

// ---- VBControl

std::string VBControl::ClassName() const {
  return ClassNameOf(node_->progId);
}

void VBControl::CheckConnected() const {
  // As COM answers a call on an object whose server let it go (RPC_E_DISCONNECTED).
  if (disconnected_)
    vb::Raise(static_cast<int32_t>(0x80010108u), "ide",
              "Automation error: the object invoked has disconnected from its clients");
}

std::shared_ptr<Properties> VBControl::Properties() const {
  CheckConnected();
  return std::make_shared<ide::Properties>(form_, node_);
}

std::shared_ptr<VBControls> VBControl::ContainedVBControls() const {
  CheckConnected();
  return std::make_shared<VBControls>(form_, std::const_pointer_cast<VBControl>(shared_from_this()), true);
}

std::shared_ptr<ControlObject> VBControl::ControlObject() {
  return std::make_shared<ide::ControlObject>(shared_from_this());
}

vbext_ControlType VBControl::ControlType() const {
  const ControlClass* cls = FindControlClass(node_->progId);
  if (cls && cls->container) return vbext_ct_Container;
  for (std::string_view light : {"VB.Label", "VB.Image", "VB.Shape", "VB.Line"})
    if (vb::TextEquals(light, node_->progId)) return vbext_ct_Light;
  return vbext_ct_Standard;
}

std::shared_ptr<Tabs> VBControl::Tabs() {
  if (!vb::TextEquals(node_->progId, kTabStripProgId)) vb::Raise(vb::errNoSuchMember, "Tabs");
  if (!tabs_) tabs_ = ide::Tabs::Of(node_, form_);
  return tabs_;
}

std::shared_ptr<VBControls> VBControl::Collection() const {
  auto form = form_.lock();
  return form ? form->VBControls() : nullptr;
}

void VBControl::SetContainer(const std::shared_ptr<VBControl>& container) {
  auto form = form_.lock();
  if (!form) vb::Raise(vb::errObjectNotSet);
  form->MoveControl(shared_from_this(), container);
}

int16_t VBControl::ArrayIndex() const {
  return ArrayIndexOf(*node_);
}

// ---- VBControls / SelectedVBControls

std::vector<std::shared_ptr<VBControl>> VBControls::Items() const {
  auto form = form_.lock();
  if (!form) return {};
  if (!contained_) return form->AllControls();
  return form->Children(container_.lock());
}

int32_t VBControls::Count() const {
  return static_cast<int32_t>(Items().size());
}

std::shared_ptr<VBControl> VBControls::Item(int32_t index) const {
  return ItemAt(Items(), index);
}

std::shared_ptr<VBControl> VBControls::Item(std::string_view name) const {
  auto form = form_.lock();
  auto found = form ? form->FindControl(name, std::nullopt, contained_, container_.lock()) : nullptr;
  if (!found) vb::Raise(vb::errSubscript);
  return found;
}

std::shared_ptr<VBControl> VBControls::Item(std::string_view name, int32_t controlIndex) const {
  auto form = form_.lock();
  auto found = form ? form->FindControl(name, controlIndex, contained_, container_.lock()) : nullptr;
  if (!found) vb::Raise(vb::errSubscript);
  return found;
}

std::shared_ptr<VBControl> VBControls::Add(std::string_view progId,
                                           const std::shared_ptr<VBControl>& relative, bool before) {
  vb::FaultPoint("ide.VBControls.Add", progId);
  auto form = form_.lock();
  if (!form) vb::Raise(vb::errObjectNotSet);
  std::shared_ptr<VBControl> container;
  if (contained_)
    container = container_.lock();
  else if (relative)
    container = relative->Container();
  auto control = form->AddControl(progId, container);
  if (relative && relative->Container() == container) {
    // Placed beside the relative control in its container's order.
    auto& entries = (container ? container->Node() : form->Root())->entries;
    auto find = [&](const std::shared_ptr<DesignerNode>& n) {
      return std::find_if(entries.begin(), entries.end(),
                          [&](const DesignerEntry& e) { return e.child == n; });
    };
    auto it = find(control->Node());
    DesignerEntry moved = std::move(*it);
    entries.erase(it);
    auto at = find(relative->Node());
    entries.insert(before ? at : at + 1, std::move(moved));
  }
  return control;
}

void VBControls::Remove(const std::shared_ptr<VBControl>& control) {
  vb::FaultPoint("ide.VBControls.Remove", control ? control->Name() : std::string());
  auto form = form_.lock();
  if (!form || !control) vb::Raise(vb::errObjectRequired);
  form->RemoveControl(control);
}

std::vector<std::shared_ptr<VBControl>> SelectedVBControls::Items() const {
  std::vector<std::shared_ptr<VBControl>> items;
  if (auto form = form_.lock())
    for (const auto& c : form->AllControls())
      if (c->InSelection()) items.push_back(c);
  return items;
}

int32_t SelectedVBControls::Count() const {
  return static_cast<int32_t>(Items().size());
}

std::shared_ptr<VBControl> SelectedVBControls::Item(int32_t index) const {
  auto items = Items();
  if (index < 1 || index > static_cast<int32_t>(items.size())) vb::Raise(vb::errSubscript);
  return items[static_cast<size_t>(index - 1)];
}

void SelectedVBControls::Clear() {
  for (const auto& c : Items()) c->SetInSelection(false);
}

// ---- VBForm

std::shared_ptr<VBE> VBForm::VBE() const {
  auto parent = parent_.lock();
  return parent ? parent->VBE() : nullptr;
}

std::shared_ptr<VBControls> VBForm::VBControls() {
  return std::make_shared<ide::VBControls>(weak_from_this(), std::weak_ptr<VBControl>(), false);
}

std::shared_ptr<VBControls> VBForm::ContainedVBControls() {
  return std::make_shared<ide::VBControls>(weak_from_this(), std::weak_ptr<VBControl>(), true);
}

std::shared_ptr<SelectedVBControls> VBForm::SelectedVBControls() {
  return std::make_shared<ide::SelectedVBControls>(weak_from_this());
}

void VBForm::SelectAll() {
  for (const auto& c : AllControls()) c->SetInSelection(true);
}

std::shared_ptr<VBControl> VBForm::ControlOf(const std::shared_ptr<DesignerNode>& node,
                                             const std::shared_ptr<VBControl>& container) {
  auto& control = controls_[node.get()];
  if (!control)
    control = std::make_shared<VBControl>(weak_from_this(), node, container);
  else
    control->SetContainerRef(container);
  return control;
}

std::vector<std::shared_ptr<VBControl>> VBForm::AllControls() {
  std::vector<std::shared_ptr<VBControl>> all;
  auto walk = [&](auto&& self, const std::shared_ptr<DesignerNode>& node,
                  const std::shared_ptr<VBControl>& container) -> void {
    for (const auto& e : node->entries) {
      if (e.kind != DesignerEntry::kControl) continue;
      auto control = ControlOf(e.child, container);
      all.push_back(control);
      self(self, e.child, control);
    }
  };
  walk(walk, root_, nullptr);
  return all;
}

std::vector<std::shared_ptr<VBControl>> VBForm::Children(const std::shared_ptr<VBControl>& container) {
  std::vector<std::shared_ptr<VBControl>> children;
  const auto& node = container ? container->Node() : root_;
  for (const auto& e : node->entries)
    if (e.kind == DesignerEntry::kControl) children.push_back(ControlOf(e.child, container));
  return children;
}

std::shared_ptr<VBControl> VBForm::AddControl(std::string_view progId,
                                              const std::shared_ptr<VBControl>& container) {
  auto component = parent_.lock();
  auto project = component ? component->Project() : nullptr;
  const ControlClass* cls = FindControlClass(progId);
  const ControlLibrary* lib = FindControlLibrary(progId);
  bool intrinsic = progId.size() > 3 && vb::TextEquals(progId.substr(0, 3), "VB.");
  if ((intrinsic && !cls) || (!intrinsic && (!lib || (project && !project->InToolbox(progId)))))
    vb::Raise(vb::errCantCreateObject, "ide", "Can't add " + std::string(progId) + ": not in the toolbox");
  if (container) {
    const ControlClass* host = FindControlClass(container->ProgId());
    if (host && !host->container)
      vb::Raise(vb::errInvalidCall, "ide", container->Name() + " can't hold controls");
  }
  std::string fullProgId = cls ? std::string(cls->progId) : std::string(progId);
  std::string name = DefaultControlName(cls ? std::string(cls->baseName) : ClassNameOf(progId));
  const auto& host = container ? container->Node() : root_;
  auto node = NewDesignerNode(fullProgId, name, host->depth + 1);
  auto has = [&](std::string_view p) {
    if (!cls) return vb::TextEquals(p, "TabIndex") || IsExtenderProperty(p);
    for (const auto& d : cls->properties)
      if (vb::TextEquals(d.name, p)) return true;
    return false;
  };
  WriteNewControl(*node, cls, has("TabIndex") ? std::optional<int32_t>(NextTabIndex()) : std::nullopt);
  ForgetTabOrder();
  host->entries.push_back(DesignerEntry{DesignerEntry::kControl, name, {}, {}, node});
  IndexNode(node, host);
  if (lib && component) component->AddObjectLine(lib->reference, lib->file);
  auto control = ControlOf(node, container);
  Changed();
  if (auto vbe = VBE()) vbe->Events()->ControlAdded(control);
  return control;
}

void VBForm::RemoveControl(const std::shared_ptr<VBControl>& control) {
  auto container = control->Container();
  auto& entries = (container ? container->Node() : root_)->entries;
  auto it = std::find_if(entries.begin(), entries.end(),
                         [&](const DesignerEntry& e) { return e.child == control->Node(); });
  if (it == entries.end()) vb::Raise(vb::errInvalidCall);
  if (auto vbe = VBE()) vbe->Events()->ControlRemoved(control);
  // Its nested controls go with it.
  BuildIndex();
  auto forget = [&](auto&& self, const std::shared_ptr<DesignerNode>& node) -> void {
    for (const auto& e : node->entries)
      if (e.kind == DesignerEntry::kControl) self(self, e.child);
    if (auto it = controls_.find(node.get()); it != controls_.end()) {
      it->second->Disconnect();
      controls_.erase(it);
    }
    UnindexNode(*node);
  };
  forget(forget, control->Node());
  entries.erase(it);
  ForgetTabOrder();
  Changed();
}

void VBForm::MoveControl(const std::shared_ptr<VBControl>& control,
                         const std::shared_ptr<VBControl>& container) {
  if (container == control->Container()) return;
  if (container) {
    const ControlClass* host = FindControlClass(container->ProgId());
    if (host && !host->container)
      vb::Raise(vb::errInvalidCall, "ide", container->Name() + " can't hold controls");
    // Not into itself or into what it holds.
    for (auto c = container; c; c = c->Container())
      if (c == control) vb::Raise(vb::errInvalidCall, "ide", "A control can't hold its own container");
  }
  auto& from = (control->Container() ? control->Container()->Node() : root_)->entries;
  auto it = std::find_if(from.begin(), from.end(),
                         [&](const DesignerEntry& e) { return e.child == control->Node(); });
  if (it == from.end()) vb::Raise(vb::errInvalidCall);
  DesignerEntry entry = std::move(*it);
  from.erase(it);
  const auto& host = container ? container->Node() : root_;
  SetDepth(*entry.child, host->depth + 1);
  host->entries.push_back(std::move(entry));
  control->SetContainerRef(container);
  BuildIndex();
  parents_[control->Node().get()] = host;
  Changed();
}

void VBForm::Rename(const std::shared_ptr<DesignerNode>& node, std::string_view name) {
  if (name == node->name) return;
  BuildIndex();
  auto parent = parents_.find(node.get());
  if (parent == parents_.end()) vb::Raise(vb::errInvalidCall);
  auto control = ControlOfNode(node);
  if (!IsLegalName(name) || vb::TextEquals(name, root_->name))
    vb::Raise(errIllegalControlName, "ide", "Not a legal control name: " + std::string(name));
  if (auto same = byName_.find(vb::UCase(name)); same != byName_.end())
    for (const auto& other : same->second) {
      if (other == node) continue;
      // A name shared with another control makes a control array: both need an index, and a new one.
      int16_t index = ArrayIndexOf(*other);
      if (control->ArrayIndex() < 0 || index < 0 || index == control->ArrayIndex() ||
          !vb::TextEquals(other->progId, node->progId))
        vb::Raise(errIllegalControlName, "ide", "Not a legal control name: " + std::string(name));
    }
  std::string oldName = node->name;
  int32_t oldIndex = control->ArrayIndex();
  auto host = parent->second;
  UnindexNode(*node);
  node->beginLine = RenameBeginLine(node->beginLine, oldName, name);
  node->name = std::string(name);
  IndexNode(node, host);
  Changed();
  if (auto vbe = VBE()) vbe->Events()->ControlRenamed(control, oldName, oldIndex);
}

void VBForm::Reindex(const std::shared_ptr<DesignerNode>& node, int16_t index) {
  BuildIndex();
  if (!parents_.count(node.get())) vb::Raise(vb::errInvalidCall);
  auto control = ControlOfNode(node);
  int32_t oldIndex = control->ArrayIndex();
  if (oldIndex == index) return;
  if (index >= 0)
    for (const auto& other : byName_[vb::UCase(node->name)])
      if (other != node && ArrayIndexOf(*other) == index) vb::Raise(vb::errInvalidPropertyValue);
  if (index < 0)
    node->Erase("Index");
  else
    node->Set("Index", std::to_string(index));
  Changed();
  if (auto vbe = VBE()) vbe->Events()->ControlRenamed(control, node->name, oldIndex);
}

void VBForm::SetTabIndex(const std::shared_ptr<DesignerNode>& node, int16_t index) {
  if (index < 0) vb::Raise(vb::errInvalidPropertyValue);
  // The IDE numbers every place from 0 on whenever one is set; once that is done, only the places
  // between the control's old and new one change.
  bool whole = !tabOrderKnown_;
  BuildTabOrder();
  auto it = std::find(tabOrder_.begin(), tabOrder_.end(), node);
  size_t from = static_cast<size_t>(it - tabOrder_.begin());
  if (it != tabOrder_.end()) tabOrder_.erase(it);
  size_t at = std::min(static_cast<size_t>(index), tabOrder_.size());
  tabOrder_.insert(tabOrder_.begin() + static_cast<std::ptrdiff_t>(at), node);
  size_t first = whole ? 0 : std::min(from, at);
  size_t last = whole ? tabOrder_.size() : std::min(std::max(from, at) + 1, tabOrder_.size());
  bool changed = false;
  for (size_t i = first; i < last; ++i) {
    DesignerNode& n = *tabOrder_[i];
    std::string place = std::to_string(i);
    const std::string* written = n.Find("TabIndex");
    if (written && ValueText(*written) == place) continue;
    n.Set("TabIndex", std::move(place));
    changed = true;
  }
  if (changed) Changed();
}

void VBForm::BuildTabOrder() {
  if (tabOrderKnown_) return;
  tabOrderKnown_ = true;
  // In the designer's order among equal values.
  std::vector<std::pair<double, std::shared_ptr<DesignerNode>>> order;
  auto walk = [&](auto&& self, const DesignerNode& node) -> void {
    for (const auto& e : node.entries)
      if (e.kind == DesignerEntry::kControl) {
        if (HasTabIndex(*e.child)) order.emplace_back(Number(*e.child, "TabIndex"), e.child);
        self(self, *e.child);
      }
  };
  walk(walk, *root_);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  tabOrder_.clear();
  for (auto& [value, node] : order) tabOrder_.push_back(std::move(node));
}

int32_t VBForm::NextTabIndex() {
  BuildIndex();
  double highest = -1;
  for (const auto& [node, parent] : parents_)
    if (HasTabIndex(*node)) highest = std::max(highest, Number(*node, "TabIndex"));
  return static_cast<int32_t>(highest) + 1;
}

std::shared_ptr<VBControl> VBForm::FindControl(std::string_view name, std::optional<int32_t> index,
                                               bool contained, const std::shared_ptr<VBControl>& container) {
  BuildIndex();
  auto named = byName_.find(vb::UCase(name));
  if (named == byName_.end()) return nullptr;
  const DesignerNode* host = container ? container->Node().get() : root_.get();
  std::vector<std::shared_ptr<DesignerNode>> matches;
  for (const auto& node : named->second)
    if ((!contained || parents_[node.get()].get() == host) && (!index || ArrayIndexOf(*node) == *index))
      matches.push_back(node);
  if (matches.empty()) return nullptr;
  if (matches.size() == 1) return ControlOfNode(matches[0]);
  // Members of a control array: the first in the designer's order.
  for (const auto& c : contained ? Children(container) : AllControls())
    if (std::find(matches.begin(), matches.end(), c->Node()) != matches.end()) return c;
  return nullptr;
}

void VBForm::BuildIndex() {
  if (indexed_) return;
  indexed_ = true;
  auto walk = [&](auto&& self, const std::shared_ptr<DesignerNode>& node) -> void {
    for (const auto& e : node->entries)
      if (e.kind == DesignerEntry::kControl) {
        IndexNode(e.child, node);
        self(self, e.child);
      }
  };
  walk(walk, root_);
}

void VBForm::IndexNode(const std::shared_ptr<DesignerNode>& node,
                       const std::shared_ptr<DesignerNode>& parent) {
  byName_[vb::UCase(node->name)].push_back(node);
  parents_[node.get()] = parent;
}

void VBForm::UnindexNode(const DesignerNode& node) {
  if (auto named = byName_.find(vb::UCase(node.name)); named != byName_.end()) {
    std::erase_if(named->second, [&](const auto& n) { return n.get() == &node; });
    if (named->second.empty()) byName_.erase(named);
  }
  parents_.erase(&node);
  NameFreed(node.name);
}

std::shared_ptr<VBControl> VBForm::ControlOfNode(const std::shared_ptr<DesignerNode>& node) {
  const auto& parent = parents_.at(node.get());
  return ControlOf(node, parent == root_ ? nullptr : ControlOfNode(parent));
}

void VBForm::NameFreed(std::string_view name) {
  size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  std::string_view number = name.substr(digits);
  if (number.empty() || number.size() > 9 || number[0] == '0') return;
  auto next = nextNumber_.find(vb::UCase(name.substr(0, digits)));
  if (next != nextNumber_.end()) next->second = std::min(next->second, std::stoi(std::string(number)));
}

std::string VBForm::DefaultControlName(const std::string& base) {
  BuildIndex();
  // The lowest free <base><n>; numbers below the remembered one are known to be taken.
  int32_t& n = nextNumber_.try_emplace(vb::UCase(base), 1).first->second;
  for (;; ++n) {
    std::string name = base + std::to_string(n);
    if (!vb::TextEquals(name, root_->name) && !byName_.count(vb::UCase(name))) return name;
  }
}

void VBForm::Changed() {
  if (auto parent = parent_.lock()) parent->SetIsDirty(true);
}

}  // namespace ide
