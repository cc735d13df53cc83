// Connect's controls on the command bar, the binding of each command of commands.def to its control,
// and the filling of the error-handling drop-down.
#include <string>
#include <unordered_map>

#include "addin/codegen/error_handlers.h"
#include "addin/commands/Connect.h"
#include "addin/commands/command_tree.h"
#include "addin/commands/toolbar.h"
#include "addin/services/globals.h"
#include "addin/services/menu_command.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "addin/services/product.h"
#include "platform/ide/command_bars.h"
#include "platform/ide/vbe.h"
#include "platform/vb/text.h"

namespace {

struct Binding {
  CommandBarEventsMember Connect::*member;
  void (Connect::*handler)(const Connect::ClickedControl&, bool&, bool&);
};

// Each command's member and handler, in the order of commands.def.
constexpr Binding kBindings[] = {
#define QUILLO_COMMAND(name) {&Connect::name, &Connect::name##_Click},
#include "addin/commands/commands.def"
};

// Labels rise along the tree from 80 to 99 and along the bindings from 100 to 159.
int32_t LabelOf(size_t index, size_t count, int32_t first, int32_t span) {
  return first + static_cast<int32_t>(index * static_cast<size_t>(span) / count);
}

constexpr const char* kBarName = "Quillo";

}  // namespace

void Connect::AddControls(vb::Handler& h) {
  h.Line(40);
  h.Trap([] { basGlobal::ToolBarCreate(VBInstance, ""); });
  h.Line(70);
  std::shared_ptr<ide::CommandBar> bar;
  h.Trap([&] { bar = ObjRef(ObjRef(VBInstance)->CommandBars())->Item(kBarName); });
  auto tree = command_tree::MenuTree();
  controls_.assign(tree.size(), nullptr);
  // The popup last added at each depth is the parent of the entries one level deeper.
  std::vector<std::shared_ptr<ide::CommandBarControl>> popups;
  for (size_t i = 0; i < tree.size(); ++i) {
    const auto& entry = tree[i];
    h.Line(LabelOf(i, tree.size(), 80, 20));
    popups.resize(static_cast<size_t>(entry.depth) + 1);
    std::shared_ptr<ide::CommandBarControl> parent =
        entry.depth > 0 ? popups[static_cast<size_t>(entry.depth) - 1] : nullptr;
    if (entry.testingOnly && !TestingMode) continue;
    std::string tooltip = *entry.page ? std::string(product::WebSiteBase) + entry.page : std::string();
    h.Trap([&] {
      controls_[i] = basGlobal::AddMenuCommand(bar, entry.captionId, entry.type, entry.beginGroup,
                                               entry.faceId, parent, tooltip, false, 0);
      popups.back() = controls_[i];
    });
    if (entry.type == ide::msoControlDropdown) h.Trap([&] { ErrorHandlerList(controls_[i]); });
  }
}

void Connect::BindCommands(vb::Handler& h) {
  auto tree = command_tree::MenuTree();
  for (size_t j = 0; j < command_tree::kCommandCount; ++j) {
    size_t i = command_tree::EntryOf(static_cast<command_tree::Command>(j));
    if (tree[i].testingOnly && !TestingMode) continue;
    h.Line(LabelOf(j, command_tree::kCommandCount, 100, 60));
    const Binding& binding = kBindings[j];
    h.Trap([&] {
      CommandBarEventsMember& member = this->*binding.member;
      member.Release();
      member.Set(ObjRef(ObjRef(VBInstance)->Events())->CommandBarEvents(controls_[i]));
      auto handler = binding.handler;
      member.Sink(&ide::CommandBarEvents::Click,
                  [this, handler](const ClickedControl& control, bool& handled, bool& cancelDefault) {
                    (this->*handler)(control, handled, cancelDefault);
                  });
    });
  }
}

CommandBarEventsMember* Connect::CommandMember(std::string_view name) {
  static const auto* byName = [] {
    auto* map = new std::unordered_map<std::string, size_t>;
    auto names = command_tree::CommandNames();
    for (size_t j = 0; j < names.size(); ++j) (*map)[vb::LCase(names[j])] = j;
    return map;
  }();
  auto it = byName->find(vb::LCase(name));
  return it == byName->end() ? nullptr : &(this->*kBindings[it->second].member);
}

void Connect::ErrorHandlerList(const std::shared_ptr<ide::CommandBarControl>& cbo) {
  vb::Handler h("Connect.ErrorHandlerList");
  h.Trap([&] {
    std::string chosen = vb::CStr(SettingValues[Setting::AddErrorHandlingProcedure]);
    int32_t selected = 0;
    auto& list = *ObjRef(cbo);
    auto names = basGlobal::ErrorHandlersList();
    for (const std::string& name : *ObjRef(names)) {
      if (vb::TextEquals(name, chosen)) selected = list.ListCount() + 1;
      list.AddItem(name, list.ListCount() + 1);
    }
    list.SetListIndex(selected);
    list.SetWidth(377);
    list.SetDropDownWidth(240);
  });
}
