#pragma once
// VBE.CommandBars: the IDE's toolbars, menus and context menus, and the bars add-ins add to them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ide/command_bar.h"

namespace ide {

class CommandBars : public std::enable_shared_from_this<CommandBars> {
 public:
  // The IDE's own bars, menus and context menus, with their built-in controls.
  static std::shared_ptr<CommandBars> Create();

  int32_t Count() const noexcept { return static_cast<int32_t>(bars_.size()); }
  // By position from 1 (9 when out of range) or by name without regard to case (5 when none);
  // "MenuBar" also names the menu bar.
  std::shared_ptr<CommandBar> Item(int32_t index) const;
  std::shared_ptr<CommandBar> Item(std::string_view name) const;
  // The bar of that name, or nullptr.
  std::shared_ptr<CommandBar> Find(std::string_view name) const;
  auto begin() const { return bars_.begin(); }
  auto end() const { return bars_.end(); }

  // Add([Name], [Position], [MenuBar], [Temporary]): a new bar, hidden until shown. No name gives
  // "Custom <n>"; a name already taken raises 5. A menu bar becomes the active menu bar.
  std::shared_ptr<CommandBar> Add(std::string_view name = {}, int32_t position = msoBarFloating,
                                  bool menuBar = false, bool temporary = false);
  // The first control of any bar, menus and popups included, that matches; nullptr when none.
  std::shared_ptr<CommandBarControl> FindControl(const ControlQuery& query) const;
  std::shared_ptr<CommandBar> ActiveMenuBar() const { return activeMenuBar_.lock(); }

  // The IDE's side.
  void Attach(std::shared_ptr<CommandBar> bar);
  void Remove(const CommandBar& bar);
  // The IDE closes: temporary bars and temporary controls on the other bars go.
  void DropTemporary();
  // Built-in commands executed that the emulation does not carry out, as "caption (id)".
  const std::vector<std::string>& Executed() const noexcept { return executed_; }
  void RecordExecuted(std::string entry) { executed_.push_back(std::move(entry)); }
  // The popup bar shown last by ShowPopup (nullptr when none yet), for the host to pick from.
  std::shared_ptr<CommandBar> ShownPopup() const { return shownPopup_.lock(); }
  void SetShownPopup(const std::shared_ptr<CommandBar>& bar) { shownPopup_ = bar; }

 private:
  CommandBars() = default;

  std::vector<std::shared_ptr<CommandBar>> bars_;
  std::weak_ptr<CommandBar> activeMenuBar_;
  std::weak_ptr<CommandBar> shownPopup_;
  std::vector<std::string> executed_;
  int32_t customCount_ = 0;
};

// Every control of the bars, menus and popups included, each once, bar by bar and each popup's
// controls right after it.
void ForEachControl(const CommandBars& bars,
                    const std::function<void(const std::shared_ptr<CommandBarControl>&)>& f);

// The IDE's own bars, installed by CommandBars::Create.
void AddIdeBars(CommandBars& bars);

}  // namespace ide
