#include "platform/ide/events.h"

#include "platform/ide/component.h"
#include "platform/ide/designer.h"
#include "platform/ide/project.h"
#include "platform/ide/references.h"

namespace ide {

namespace {
template <class Sources, class Key>
auto& SourceFor(Sources& sources, const Key& project) {
  bool all = project == nullptr;
  for (auto& s : sources)
    if (s.all == all && (all || s.project.lock() == project)) return s.source;
  using Source = typename std::remove_reference_t<decltype(sources.front().source)>::element_type;
  sources.push_back({project, all, std::make_shared<Source>()});
  return sources.back().source;
}
}  // namespace

std::shared_ptr<VBComponentsEvents> Events::VBComponentsEvents(const ProjectRef& project) {
  return SourceFor(components_, project);
}

std::shared_ptr<ReferencesEvents> Events::ReferencesEvents(const ProjectRef& project) {
  return SourceFor(references_, project);
}

std::shared_ptr<VBControlsEvents> Events::VBControlsEvents(const ProjectRef& project,
                                                           const std::shared_ptr<VBForm>& form) {
  bool allProjects = project == nullptr;
  bool allForms = form == nullptr;
  for (auto& s : controls_)
    if (s.allProjects == allProjects && s.allForms == allForms &&
        (allProjects || s.project.lock() == project) && (allForms || s.form.lock() == form))
      return s.source;
  controls_.push_back({project, form, allProjects, allForms, std::make_shared<ide::VBControlsEvents>()});
  return controls_.back().source;
}

template <class F>
void Events::ForComponents(const ComponentRef& c, F&& f) const {
  auto project = c ? c->Project() : nullptr;
  auto sources = components_;  // a handler may subscribe more
  for (const auto& s : sources)
    if (s.all || s.project.lock() == project) f(*s.source);
}

template <class F>
void Events::ForControls(const ControlRef& c, F&& f) const {
  auto form = c ? c->Designer() : nullptr;
  auto component = form ? form->Parent() : nullptr;
  auto project = component ? component->Project() : nullptr;
  auto sources = controls_;
  for (const auto& s : sources)
    if ((s.allProjects || s.project.lock() == project) && (s.allForms || s.form.lock() == form)) f(*s.source);
}

void Events::ComponentAdded(const ComponentRef& c) const {
  ForComponents(c, [&](auto& s) { s.ItemAdded.Raise(c); });
}
void Events::ComponentRemoved(const ComponentRef& c) const {
  ForComponents(c, [&](auto& s) { s.ItemRemoved.Raise(c); });
}
void Events::ComponentSelected(const ComponentRef& c) const {
  ForComponents(c, [&](auto& s) { s.ItemSelected.Raise(c); });
}
void Events::ComponentActivated(const ComponentRef& c) const {
  ForComponents(c, [&](auto& s) { s.ItemActivated.Raise(c); });
}
void Events::ComponentReloaded(const ComponentRef& c) const {
  ForComponents(c, [&](auto& s) { s.ItemReloaded.Raise(c); });
}
void Events::ComponentRenamed(const ComponentRef& c, const std::string& old) const {
  ForComponents(c, [&](auto& s) { s.ItemRenamed.Raise(c, old); });
}

void Events::ReferenceAdded(const std::shared_ptr<Reference>& r) const {
  auto refs = r ? r->Collection() : nullptr;
  auto project = refs ? refs->Parent() : nullptr;
  auto sources = references_;
  for (const auto& s : sources)
    if (s.all || s.project.lock() == project) s.source->ItemAdded.Raise(r);
}
void Events::ReferenceRemoved(const std::shared_ptr<Reference>& r) const {
  auto refs = r ? r->Collection() : nullptr;
  auto project = refs ? refs->Parent() : nullptr;
  auto sources = references_;
  for (const auto& s : sources)
    if (s.all || s.project.lock() == project) s.source->ItemRemoved.Raise(r);
}

void Events::ControlAdded(const ControlRef& c) const {
  ForControls(c, [&](auto& s) { s.ItemAdded.Raise(c); });
}
void Events::ControlRemoved(const ControlRef& c) const {
  ForControls(c, [&](auto& s) { s.ItemRemoved.Raise(c); });
}
void Events::ControlRenamed(const ControlRef& c, const std::string& oldName, int32_t oldIndex) const {
  ForControls(c, [&](auto& s) { s.ItemRenamed.Raise(c, oldName, oldIndex); });
}

}  // namespace ide
