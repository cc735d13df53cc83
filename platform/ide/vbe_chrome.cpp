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
#include "platform/ide/file_commands.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ide {

namespace {

// The letter after a caption's "&" ("&&" is a plain ampersand), in upper case; "" without one.
std::string AccessKeyOf(const std::string& caption) {
  // Stopping one short of the end ignores a trailing "&" and copes with an empty caption. In "Save
  // && E&xit" the pair is passed over and the result is "X".
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return vb::UCase(caption.substr(i + 1, 1));
    // Skips the second "&" of the pair; otherwise "A&&B" would give "B".
    ++i;
  }
  return {};
}

}  // namespace

// Builds three tables keyed by control id (actions, captions, enabled states) and hands their
// functions to the matching controls at the end. The functions look up the project and selection
// when they run, not now. They hold the VBE weakly because it owns the command bars: a strong
// pointer kept there would form a cycle and the VBE would never be freed.
void VBE::InstallCommands() {
  std::weak_ptr<VBE> weak = weak_from_this();
  // Returns a command bound to one component type, so the seven Add entries share one body. The
  // new component is activated at once.
  auto addComponent = [weak](vbext_ComponentType type) {
    return [weak, type] {
      auto vbe = weak.lock();
      auto project = vbe ? vbe->ActiveVBProject() : nullptr;
      if (!project) vb::Raise(vb::errInvalidCall, "VBE", "No project is open");
      project->VBComponents()->Add(type)->Activate();
    };
  };
  // Raises instead of returning null, so the actions built on it can use the component without a
  // test.
  auto selected = [weak] {
    auto vbe = weak.lock();
    auto component = vbe ? vbe->SelectedVBComponent() : nullptr;
    if (!component) vb::Raise(vb::errInvalidCall, "VBE", "No component is selected");
    return component;
  };
  auto active = [weak] {
    auto vbe = weak.lock();
    auto project = vbe ? vbe->ActiveVBProject() : nullptr;
    if (!project) vb::Raise(vb::errInvalidCall, "VBE", "No project is open");
    return project;
  };
  auto show = [weak](vbext_WindowType type) {
    return [weak, type] {
      // Only the first window of the type gets the focus, since the return leaves the loop.
      // Without such a window nothing happens.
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
         // A component without a code module is passed over without an error.
         if (auto module = component->CodeModule()) module->CodePane()->Show();
       }},
      {3022,
       [selected] {
         if (auto window = selected()->DesignerWindow()) window->SetFocus();
       }},
      {3023, show(vbext_wt_Immediate)},
      {3024, show(vbext_wt_ProjectWindow)},
      {3025, show(vbext_wt_PropertyWindow)},
      {3004, [active] { RemoveProjectCommand(active()); }},
      {3005, [active] { SaveProjectCommand(*active(), false); }},
      {3006, [active] { SaveProjectCommand(*active(), true); }},
      {3091, [selected] { SaveComponentCommand(*selected(), false); }},
      {3092, [selected] { SaveComponentCommand(*selected(), true); }},
      {3094, [selected] { RemoveComponentCommand(selected()); }},
      // The print dialog works on the active project and, when there is one, its current module: the
      // code window's, else the one selected in the Project window.
      {3007,
       [weak, active] {
         auto vbe = weak.lock();
         // This call raises when the VBE is gone or no project is active, so the lines after it
         // can use vbe untested.
         auto project = active();
         auto pane = vbe->ActiveCodePane();
         auto module = pane && pane->CodeModule() ? pane->CodeModule()->Parent() : vbe->SelectedVBComponent();
         std::string caption = "Print - " + project->Name();
         // The selected component may belong to another project; it is then left out of the
         // caption.
         if (module && module->Project() == project) caption += ", current module " + module->Name();
         vbe->AskDialog(std::move(caption));
       }},
      {2578, [weak, active] { weak.lock()->AskDialog(active()->Name() + " - Project Properties"); }},
  };
  // Captions that follow the selection and the active project, as the IDE's menus do.
  auto labelled = [weak](std::string before, std::string after, std::string none) {
    // The label goes between the two texts: for a label "Form1", "Save " and " &As..." give "Save
    // Form1 &As...". Without a selection the third text is used as it stands.
    return [weak, before, after, none] {
      auto vbe = weak.lock();
      auto component = vbe ? vbe->SelectedVBComponent() : nullptr;
      return component ? before + FileLabel(*component) + after : none;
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
         // Gives "Project1 Propert&ies..." for an active Project1 and "Project Propert&ies..."
         // when there is none.
         return (project ? project->Name() + " " : std::string("Project ")) + "Propert&ies...";
       }},
  };
  // States that follow run mode and what the project can hold.
  auto designing = [weak] {
    auto vbe = weak.lock();
    return vbe && !vbe->Running();
  };
  auto running = [weak] {
    auto vbe = weak.lock();
    return vbe && vbe->Running();
  };
  auto canAdd = [weak](vbext_ComponentType type) {
    return [weak, type] {
      auto vbe = weak.lock();
      auto project = vbe ? vbe->ActiveVBProject() : nullptr;
      // A project was found only through a live VBE, so testing project first also covers vbe.
      // WhyNot gives the reason a type is refused, and an empty one means it can be added.
      return project && !vbe->Running() && project->VBComponents()->WhyNot(type).empty();
    };
  };
  auto onFile = [weak] {
    auto vbe = weak.lock();
    auto component = vbe ? vbe->SelectedVBComponent() : nullptr;
    // Document components are excluded, so Save, Save As and Remove are disabled for them, as they
    // are without a selection or while the project runs.
    return component && !vbe->Running() && component->Type() != vbext_ct_Document;
  };
  std::map<int32_t, std::function<bool()>> states = {
      {3038, canAdd(vbext_ct_VBForm)},
      {3039, canAdd(vbext_ct_StdModule)},
      {3040, canAdd(vbext_ct_VBMDIForm)},
      {3041, canAdd(vbext_ct_UserControl)},
      {3042, canAdd(vbext_ct_PropPage)},
      {3043, canAdd(vbext_ct_ClassModule)},
      {3044, canAdd(vbext_ct_DocObject)},
      {3091, onFile},
      {3092, onFile},
      {3094, onFile},
      {3052, running},
      {3053, running},
  };
  // None of these ids is in the table above, so the loop adds entries and replaces none.
  for (int32_t id : {3001, 3002, 3003, 3004, 3005, 3006, 3008, 3045, 3046, 3051}) states[id] = designing;
  // Alt and a letter posted to the main window opens the menu-bar menu of that access key, for the
  // host to click from.
  windows_->MainWindow()->OnSystemKey([weak](int16_t key) {
    auto vbe = weak.lock();
    auto bar = vbe ? vbe->CommandBars()->ActiveMenuBar() : nullptr;
    if (!bar) return;
    // The first visible, enabled popup with the key wins. Both sides are in upper case, so "f" and
    // "F" both open "&File". A caption without an access key yields "", which never equals a
    // one-letter string.
    for (const auto& c : *bar->Controls())
      if (c->Type() == msoControlPopup && c->Visible() && c->Enabled() &&
          AccessKeyOf(c->Caption()) == vb::UCase(std::string(1, static_cast<char>(key)))) {
        vbe->CommandBars()->SetShownPopup(c->CommandBar());
        return;
      }
  });
  // A control whose id is in none of the tables is left as it was. An id may be in several: 3091
  // has an action, a caption and a state.
  ForEachControl(*commandBars_, [&](const std::shared_ptr<CommandBarControl>& c) {
    if (auto a = actions.find(c->Id()); a != actions.end()) c->SetAction(a->second);
    if (auto s = captions.find(c->Id()); s != captions.end()) c->SetCaptionSource(s->second);
    if (auto s = states.find(c->Id()); s != states.end()) c->SetEnabledSource(s->second);
  });
}

// The caption is stored before the observer is told, so an observer reading DialogsAsked finds it
// there. It is passed from the list because the argument has been moved from.
void VBE::AskDialog(std::string caption) {
  dialogsAsked_.push_back(std::move(caption));
  if (dialogObserver_) dialogObserver_(dialogsAsked_.back());
}

// An error from the add-ins' shutdown is held back until the temporary command bars are dropped,
// then thrown on to the caller.
void VBE::Quit() {
  auto [ok, error] = vb::TryCall([&] { addins_->Shutdown(); });
  commandBars_->DropTemporary();
  if (!ok) throw error;
}

std::shared_ptr<CommandBarEvents> Events::CommandBarEvents(
    const std::shared_ptr<CommandBarControl>& control) const {
  // The event source belongs to the control itself; nothing is kept here. A null control raises an
  // error because there is nothing to ask.
  if (!control) vb::Raise(vb::errObjectRequired, "Events");
  return control->Events();
}

}  // namespace ide
