#pragma once
// A project's components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ide/enums.h"
#include "platform/ide/fwd.h"
#include "platform/vb/collection.h"

namespace ide {

class VBComponents : public std::enable_shared_from_this<VBComponents> {
 public:
  explicit VBComponents(std::weak_ptr<VBProject> parent) : parent_(std::move(parent)) {}

  int32_t Count() const noexcept { return items_.Count(); }
  // By position from 1 or by name without regard to case; a missing one raises 9.
  std::shared_ptr<VBComponent> Item(int32_t index) const;
  std::shared_ptr<VBComponent> Item(std::string_view name) const;
  std::shared_ptr<VBComponent> Find(std::string_view name) const;
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::shared_ptr<VBProject> Parent() const { return parent_.lock(); }
  std::shared_ptr<ide::VBE> VBE() const;

  // A new, unsaved component named <Kind><n> with the lowest free n; 5 for a type the project can't
  // take (a second MDI form, a user document outside an ActiveX project, a host document).
  std::shared_ptr<VBComponent> Add(vbext_ComponentType type);
  // Why Add would refuse the type; "" when it would not.
  std::string WhyNot(vbext_ComponentType type) const;
  // Loads a file as a component named by its VB_Name; a name already used raises 5.
  std::shared_ptr<VBComponent> AddFile(std::string_view fileName, bool relatedDocument = false);
  // A new, unsaved copy of a file; renamed to a default name when its name is taken.
  std::shared_ptr<VBComponent> AddFromTemplate(std::string_view fileName);
  // Leaves the file on disk alone.
  void Remove(const std::shared_ptr<VBComponent>& component);

  // The IDE's side: a component joins the project (ItemAdded fires when `announce`).
  void Attach(std::shared_ptr<VBComponent> component, bool announce = true);
  // A component changed its name: its key follows.
  void Rekey(const std::shared_ptr<VBComponent>& component, std::string_view oldName);
  std::string DefaultName(vbext_ComponentType type) const;

 private:
  int32_t Position(const std::shared_ptr<VBComponent>& component) const;

  std::weak_ptr<VBProject> parent_;
  vb::Collection<std::shared_ptr<VBComponent>> items_;
};

}  // namespace ide
