#include "platform/ide/components.h"

#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/component_defaults.h"
#include "platform/ide/module_file.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"

namespace ide {

std::shared_ptr<VBE> VBComponents::VBE() const {
  auto project = parent_.lock();
  return project ? project->VBE() : nullptr;
}

std::shared_ptr<VBComponent> VBComponents::Item(int32_t index) const {
  vb::FaultPoint("ide.VBComponents.Item");
  return items_.Item(index);
}

std::shared_ptr<VBComponent> VBComponents::Item(std::string_view name) const {
  vb::FaultPoint("ide.VBComponents.Item", name);
  auto found = Find(name);
  if (!found) vb::Raise(vb::errSubscript);
  return found;
}

std::shared_ptr<VBComponent> VBComponents::Find(std::string_view name) const {
  auto* found = items_.Find(name);
  return found ? *found : nullptr;
}

int32_t VBComponents::Position(const std::shared_ptr<VBComponent>& component) const {
  int32_t i = 0;
  for (const auto& c : items_) {
    ++i;
    if (c == component) return i;
  }
  return 0;
}

std::string VBComponents::DefaultName(vbext_ComponentType type) const {
  std::string base(DefaultNameBase(type));
  for (int32_t n = 1;; ++n) {
    std::string name = base + std::to_string(n);
    if (!items_.Contains(name)) return name;
  }
}

void VBComponents::Attach(std::shared_ptr<VBComponent> component, bool announce) {
  std::string name = component->Name();
  items_.Add(component, name);
  if (auto project = parent_.lock()) project->SetIsDirty(true);
  if (announce)
    if (auto vbe = VBE()) vbe->Events()->ComponentAdded(component);
}

void VBComponents::Rekey(const std::shared_ptr<VBComponent>& component, std::string_view oldName) {
  int32_t at = Position(component);
  if (at == 0) return;
  items_.Remove(at);
  if (at > items_.Count())
    items_.Add(component, component->Name());
  else
    items_.AddBefore(component, component->Name(), at);
  if (auto project = parent_.lock()) project->SetIsDirty(true);
}

std::string VBComponents::WhyNot(vbext_ComponentType type) const {
  auto project = parent_.lock();
  switch (type) {
    case vbext_ct_StdModule:
    case vbext_ct_ClassModule:
    case vbext_ct_VBForm:
    case vbext_ct_PropPage:
    case vbext_ct_UserControl: return {};
    case vbext_ct_VBMDIForm:
      for (const auto& c : items_)
        if (c->Type() == vbext_ct_VBMDIForm) return "A project has one MDI form at most";
      return {};
    case vbext_ct_DocObject:
      if (project && project->Type() != vbext_pt_ActiveXExe && project->Type() != vbext_pt_ActiveXDll)
        return "User documents belong to ActiveX projects";
      return {};
    default: return std::string(vb::ErrorText(vb::errInvalidCall));
  }
}

std::shared_ptr<VBComponent> VBComponents::Add(vbext_ComponentType type) {
  vb::FaultPoint("ide.VBComponents.Add");
  if (std::string why = WhyNot(type); !why.empty()) vb::Raise(vb::errInvalidCall, "ide", why);
  auto component = VBComponent::Create(weak_from_this(), type, DefaultName(type));
  Attach(component);
  return component;
}

std::shared_ptr<VBComponent> VBComponents::AddFile(std::string_view fileName, bool relatedDocument) {
  vb::FaultPoint("ide.VBComponents.AddFile", fileName);
  std::string path = win::FullPath(fileName);
  vbext_ComponentType type = relatedDocument ? vbext_ct_RelatedDocument : TypeOfFile(path);
  if (type == 0) type = vbext_ct_RelatedDocument;
  auto component = VBComponent::Load(weak_from_this(), path, type);
  if (items_.Contains(component->Name()))
    vb::Raise(vb::errInvalidCall, "ide", "Name conflicts with existing module: " + component->Name());
  Attach(component);
  return component;
}

std::shared_ptr<VBComponent> VBComponents::AddFromTemplate(std::string_view fileName) {
  vb::FaultPoint("ide.VBComponents.AddFromTemplate", fileName);
  std::string path = win::FullPath(fileName);
  vbext_ComponentType type = TypeOfFile(path);
  if (type == 0 || type == vbext_ct_ResFile)
    vb::Raise(vb::errInvalidCall, "ide", "Not a component file: " + path);
  auto component = VBComponent::Load(weak_from_this(), path, type);
  component->Unbind();
  if (items_.Contains(component->Name())) component->Rename(DefaultName(component->Type()));
  Attach(component);
  return component;
}

void VBComponents::Remove(const std::shared_ptr<VBComponent>& component) {
  vb::FaultPoint("ide.VBComponents.Remove", component ? component->Name() : std::string());
  if (!component) vb::Raise(vb::errObjectRequired);
  int32_t at = Position(component);
  if (at == 0) vb::Raise(vb::errInvalidCall);
  auto vbe = VBE();
  if (vbe) vbe->Events()->ComponentRemoved(component);
  items_.Remove(at);
  component->Detach();
  if (vbe && vbe->SelectedVBComponent() == component) vbe->SelectComponent(nullptr);
  if (auto project = parent_.lock()) project->SetIsDirty(true);
}

}  // namespace ide
