// The VBE's chrome: the commands behind the IDE's own command-bar controls, its closing, and the
// command-bar event sources.
#include <functional>
#include <map>
#include <vector>

#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/events.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"

namespace ide {

namespace {

// The Project window names a component by its file, or by its name before it was saved.
std::string FileLabel(const std::shared_ptr<VBComponent>& component) {
  std::string file = component->FileCount() > 0 ? component->FileNames(1) : std::string();
  size_t slash = file.rfind('\\');
  std::string label = slash == std::string::npos ? file : file.substr(slash + 1);
  return label.empty() ? component->Name() : label;
}

}  // namespace

void VBE::InstallCommands() {
  std::weak_ptr<VBE> weak = weak_from_this();
  auto addComponent = [weak](vbext_ComponentType type) {
    return [weak, type] {
      auto vbe = weak.lock();
      auto project = vbe ? vbe->ActiveVBProject() : nullptr;
      if (!project) vb::Raise(vb::errInvalidCall, "VBE", "No project is open");
      project->VBComponents()->Add(type)->Activate();
    };
  };
  auto selected = [weak] {
    auto vbe = weak.lock();
    auto component = vbe ? vbe->SelectedVBComponent() : nullptr;
    if (!component) vb::Raise(vb::errInvalidCall, "VBE", "No component is selected");
    return component;
  };
  auto show = [weak](vbext_WindowType type) {
    return [weak, type] {
      if (auto vbe = weak.lock())
        for (const auto& w : vbe->Windows()->List())
          if (w->Type() == type) return w->SetFocus();
    };
  };
  std::map<int32_t, std::function<void()>> actions = {
      {3038, addComponent(vbext_ct_VBForm)},
      {3039, addComponent(vbext_ct_StdModule)},
      {3040, addComponent(vbext_ct_VBMDIForm)},
      {3041, addComponent(vbext_ct_UserControl)},
      {3042, addComponent(vbext_ct_PropPage)},
      {3043, addComponent(vbext_ct_ClassModule)},
      {3044, addComponent(vbext_ct_DocObject)},
      {3021,
       [selected] {
         auto component = selected();
         if (auto module = component->CodeModule()) module->CodePane()->Show();
       }},
      {3022,
       [selected] {
         if (auto window = selected()->DesignerWindow()) window->SetFocus();
       }},
      {3023, show(vbext_wt_Immediate)},
      {3024, show(vbext_wt_ProjectWindow)},
      {3025, show(vbext_wt_PropertyWindow)},
  };
  // Captions that follow the selection and the active project, as the IDE's menus do.
  auto labelled = [weak](std::string before, std::string after, std::string none) {
    return [weak, before, after, none] {
      auto vbe = weak.lock();
      auto component = vbe ? vbe->SelectedVBComponent() : nullptr;
      return component ? before + FileLabel(component) + after : none;
    };
  };
  std::map<int32_t, std::function<std::string()>> captions = {
      {3091, labelled("&Save ", "", "&Save")},
      {3092, labelled("Save ", " &As...", "Save &As...")},
      {3094, labelled("&Remove ", "", "&Remove")},
      {2578,
       [weak] {
         auto vbe = weak.lock();
         auto project = vbe ? vbe->ActiveVBProject() : nullptr;
         return (project ? project->Name() + " " : std::string("Project ")) + "Propert&ies...";
       }},
  };
  ForEachControl(*commandBars_, [&](const std::shared_ptr<CommandBarControl>& c) {
    if (auto a = actions.find(c->Id()); a != actions.end()) c->SetAction(a->second);
    if (auto s = captions.find(c->Id()); s != captions.end()) c->SetCaptionSource(s->second);
  });
}

void VBE::Quit() {
  auto [ok, error] = vb::TryCall([&] { addins_->Shutdown(); });
  commandBars_->DropTemporary();
  if (!ok) throw error;
}

std::shared_ptr<CommandBarEvents> Events::CommandBarEvents(
    const std::shared_ptr<CommandBarControl>& control) const {
  if (!control) vb::Raise(vb::errObjectRequired, "Events");
  return control->Events();
}

}  // namespace ide
