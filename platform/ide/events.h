#pragma once
// The IDE's event sources (VBE.Events): an add-in connects handlers to a source and the IDE raises
// them on every change, whether it comes from the object model or from the person at the IDE.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ide/command_bar_control.h"
#include "platform/ide/fwd.h"
#include "platform/ui/event.h"
#include "platform/vb/error.h"

namespace ide {

// The IDE's events report a sink's error and go on: what the IDE did stays done, and the next sink
// still hears of it.
struct ReportAndGoOn {
  template <class F>
  static void Call(F&& sink) {
    try {
      std::forward<F>(sink)();
    } catch (...) {
      vb::ReportError(vb::CurrentError(std::current_exception()), 0, "ide.Events");
    }
  }
};

template <class... Args>
using EventSlot = ui::BasicEvent<ReportAndGoOn, Args...>;

using ProjectRef = std::shared_ptr<VBProject>;
using ComponentRef = std::shared_ptr<VBComponent>;
using ControlRef = std::shared_ptr<VBControl>;

struct VBProjectsEvents {
  EventSlot<ProjectRef> ItemAdded, ItemRemoved, ItemActivated;
  EventSlot<ProjectRef, std::string> ItemRenamed;  // the project, its old name
};

struct VBComponentsEvents {
  EventSlot<ComponentRef> ItemAdded, ItemRemoved, ItemSelected, ItemActivated, ItemReloaded;
  EventSlot<ComponentRef, std::string> ItemRenamed;  // the component, its old name
};

struct ReferencesEvents {
  EventSlot<std::shared_ptr<Reference>> ItemAdded, ItemRemoved;
};

struct VBControlsEvents {
  EventSlot<ControlRef> ItemAdded, ItemRemoved;
  EventSlot<ControlRef, std::string, int32_t> ItemRenamed;  // the control, its old name and index
};

class Events {
 public:
  std::shared_ptr<ide::VBProjectsEvents> VBProjectsEvents() const { return projects_; }
  // One source per project (per project and designer for controls); Nothing stands for all of them.
  std::shared_ptr<ide::VBComponentsEvents> VBComponentsEvents(const ProjectRef& project);
  std::shared_ptr<ide::VBControlsEvents> VBControlsEvents(const ProjectRef& project,
                                                          const std::shared_ptr<VBForm>& form);
  std::shared_ptr<ide::ReferencesEvents> ReferencesEvents(const ProjectRef& project);
  // The control's one source of clicks; Nothing raises 424.
  std::shared_ptr<ide::CommandBarEvents> CommandBarEvents(
      const std::shared_ptr<CommandBarControl>& control) const;

  // The IDE's side.
  void ProjectAdded(const ProjectRef& p) const { projects_->ItemAdded.Raise(p); }
  void ProjectRemoved(const ProjectRef& p) const { projects_->ItemRemoved.Raise(p); }
  void ProjectActivated(const ProjectRef& p) const { projects_->ItemActivated.Raise(p); }
  void ProjectRenamed(const ProjectRef& p, const std::string& old) const {
    projects_->ItemRenamed.Raise(p, old);
  }
  void ComponentAdded(const ComponentRef& c) const;
  void ComponentRemoved(const ComponentRef& c) const;
  void ComponentSelected(const ComponentRef& c) const;
  void ComponentActivated(const ComponentRef& c) const;
  void ComponentReloaded(const ComponentRef& c) const;
  void ComponentRenamed(const ComponentRef& c, const std::string& old) const;
  void ReferenceAdded(const std::shared_ptr<Reference>& r) const;
  void ReferenceRemoved(const std::shared_ptr<Reference>& r) const;
  void ControlAdded(const ControlRef& c) const;
  void ControlRemoved(const ControlRef& c) const;
  void ControlRenamed(const ControlRef& c, const std::string& oldName, int32_t oldIndex) const;

 private:
  template <class F>
  void ForComponents(const ComponentRef& c, F&& f) const;
  template <class F>
  void ForControls(const ControlRef& c, F&& f) const;

  std::shared_ptr<ide::VBProjectsEvents> projects_ = std::make_shared<ide::VBProjectsEvents>();
  struct ComponentsSource {
    std::weak_ptr<VBProject> project;
    bool all;
    std::shared_ptr<ide::VBComponentsEvents> source;
  };
  struct ControlsSource {
    std::weak_ptr<VBProject> project;
    std::weak_ptr<VBForm> form;
    bool allProjects, allForms;
    std::shared_ptr<ide::VBControlsEvents> source;
  };
  struct ReferencesSource {
    std::weak_ptr<VBProject> project;
    bool all;
    std::shared_ptr<ide::ReferencesEvents> source;
  };
  std::vector<ComponentsSource> components_;
  std::vector<ReferencesSource> references_;
  std::vector<ControlsSource> controls_;
};

}  // namespace ide
