/*
 * Keeps the IDE's bars in one ordered list that owns them, and finds, adds, removes and searches
 * them. The list grows only through Attach, which also gives the bar its weak link back to the
 * collection. The active menu bar and the popup shown last are held weakly, so neither keeps a
 * removed bar alive. ForEachControl walks the controls of the whole collection, and DropTemporary
 * relies on it to find the temporary ones.
 */
#include "platform/ide/command_bars.h"

#include <algorithm>

#include "platform/ide/item_lookup.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"

namespace ide {

std::shared_ptr<CommandBars> CommandBars::Create() {
  // The shared_ptr has to exist before AddIdeBars runs, since Attach hands out weak_from_this().
  auto bars = std::shared_ptr<CommandBars>(new CommandBars());
  AddIdeBars(*bars);
  return bars;
}

std::shared_ptr<CommandBar> CommandBars::Item(int32_t index) const {
  return ItemAt(bars_, index);
}

std::shared_ptr<CommandBar> CommandBars::Find(std::string_view name) const {
  // A bar's real name wins over the two spellings below.
  if (auto found = FindNamed(bars_, name, &CommandBar::Name)) return found;
  // Add-ins name the menu bar either way.
  if (vb::TextEquals(name, "MenuBar") || vb::TextEquals(name, "Menu Bar"))
    for (const auto& b : bars_)
      if (b->BuiltIn() && b->Type() == msoBarTypeMenuBar) return b;
  return nullptr;
}

std::shared_ptr<CommandBar> CommandBars::Item(std::string_view name) const {
  vb::FaultPoint("ide.CommandBars.Item", name);
  auto bar = Find(name);
  if (!bar)
    vb::Raise(vb::errInvalidCall, "CommandBars",
              std::string("No command bar named \"") + std::string(name) + "\"");
  return bar;
}

std::shared_ptr<CommandBar> CommandBars::Add(std::string_view name, int32_t position, bool menuBar,
                                             bool temporary) {
  vb::FaultPoint("ide.CommandBars.Add", name);
  if (position < msoBarLeft || position > msoBarMenuBar) vb::Raise(vb::errInvalidCall, "CommandBars");
  std::string barName(name);
  if (barName.empty()) {
    // The counter goes up before each try and never back, so the number of a removed bar is not
    // given again. If a bar was added by hand as "Custom 1", the first unnamed one becomes "Custom
    // 2".
    do barName = std::string("Custom ") + std::to_string(++customCount_);
    while (Find(barName));
  } else if (Find(barName)) {
    vb::Raise(vb::errInvalidCall, "CommandBars",
              std::string("A command bar named \"") + barName + "\" exists");
  }
  // menuBar outranks the position: with msoBarPopup and menuBar both given, the type is
  // msoBarTypeMenuBar.
  MsoBarType type = menuBar                   ? msoBarTypeMenuBar
                    : position == msoBarPopup ? msoBarTypePopup
                                              : msoBarTypeNormal;
  auto bar = CommandBar::Create(weak_from_this(), barName, static_cast<MsoBarPosition>(position), type, false,
                                temporary);
  Attach(bar);
  // Attach fills activeMenuBar_ only when there is none, so a new menu bar has to take over here.
  if (menuBar) activeMenuBar_ = bar;
  return bar;
}

std::shared_ptr<CommandBarControl> CommandBars::FindControl(const ControlQuery& query) const {
  for (const auto& b : bars_) {
    if (query.visibleOnly && !b->Visible()) continue;
    if (auto found = b->FindControl(query, true)) return found;
  }
  return nullptr;
}

void CommandBars::Attach(std::shared_ptr<CommandBar> bar) {
  bar->bars_ = weak_from_this();
  if (bar->Type() == msoBarTypeMenuBar && activeMenuBar_.expired()) activeMenuBar_ = bar;
  bars_.push_back(std::move(bar));
}

void CommandBars::Remove(const CommandBar& bar) {
  // Bars are matched by address. The erase may drop the last owner, so below only the address of
  // bar is used.
  std::erase_if(bars_, [&](const std::shared_ptr<CommandBar>& b) { return b.get() == &bar; });
  if (activeMenuBar_.expired() || activeMenuBar_.lock().get() == &bar)
    for (const auto& b : bars_)
      if (b->BuiltIn() && b->Type() == msoBarTypeMenuBar) activeMenuBar_ = b;
}

void CommandBars::DropTemporary() {
  // Collected first, because Remove changes the list being walked; the copies also keep each bar
  // alive for Detach.
  std::vector<std::shared_ptr<CommandBar>> temporary;
  for (const auto& b : bars_)
    if (b->Temporary()) temporary.push_back(b);
  for (const auto& b : temporary) {
    Remove(*b);
    b->Detach();
  }
  // Temporary controls an add-in put on the IDE's own bars and menus.
  std::vector<std::shared_ptr<CommandBarControl>> controls;
  // Deleting during the walk would change the lists it runs over, so the controls are gathered
  // first.
  ForEachControl(*this, [&](const std::shared_ptr<CommandBarControl>& c) {
    if (c->Temporary()) controls.push_back(c);
  });
  for (const auto& c : controls) c->Delete();
}

void ForEachControl(const CommandBars& bars,
                    const std::function<void(const std::shared_ptr<CommandBarControl>&)>& f) {
  // In the order a person reads them, a popup's items right after it. A menu that is also a bar of the
  // collection is reached through its popup control.
  std::function<void(const CommandBarControls&)> walk = [&](const CommandBarControls& controls) {
    for (const auto& c : controls) {
      f(c);
      // Depth first: a bar with popup File (Open, Save) and popup Edit gives File, Open, Save,
      // Edit.
      if (c->Type() == msoControlPopup) walk(*c->Controls());
    }
  };
  for (const auto& b : bars)
    if (!b->Owner()) walk(*b->Controls());
}

}  // namespace ide
