#pragma once
// A command bar (toolbar, menu bar, menu or popup) and the controls it carries.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ide/command_bar_control.h"

namespace ide {

enum MsoBarPosition : int32_t {
  msoBarLeft = 0,
  msoBarTop = 1,
  msoBarRight = 2,
  msoBarBottom = 3,
  msoBarFloating = 4,
  msoBarPopup = 5,
  msoBarMenuBar = 6,
};

enum MsoBarType : int32_t { msoBarTypeNormal = 0, msoBarTypeMenuBar = 1, msoBarTypePopup = 2 };

class CommandBars;

// What FindControl looks for; an empty field matches any control.
struct ControlQuery {
  std::optional<int32_t> type = {};
  std::optional<int32_t> id = {};
  std::optional<std::string> tag = {};  // compared exactly
  bool visibleOnly = false;
  bool Matches(const CommandBarControl& control) const;
};

class CommandBarControls {
 public:
  explicit CommandBarControls(std::weak_ptr<ide::CommandBar> parent) : parent_(std::move(parent)) {}

  int32_t Count() const noexcept { return static_cast<int32_t>(items_.size()); }
  // By position from 1 (9 when out of range) or by caption as the IDE compares them (5 when none).
  std::shared_ptr<CommandBarControl> Item(int32_t index) const;
  std::shared_ptr<CommandBarControl> Item(std::string_view caption) const;
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::shared_ptr<ide::CommandBar> Parent() const { return parent_.lock(); }

  // Add([Type], [Id], [Parameter], [Before], [Temporary]): only button, edit, drop-down, combo box
  // and popup can be made (5 otherwise); a built-in id adds a copy of that IDE control; before is a
  // position from 1, 0 for the end.
  std::shared_ptr<CommandBarControl> Add(int32_t type = msoControlButton, int32_t id = 1,
                                         std::string parameter = {}, int32_t before = 0,
                                         bool temporary = false);

  // The IDE's side: a control of its own bars.
  void Attach(std::shared_ptr<CommandBarControl> control, int32_t before = 0);
  void Remove(const CommandBarControl& control);
  int32_t IndexOf(const CommandBarControl& control) const;

 private:
  std::weak_ptr<ide::CommandBar> parent_;
  std::vector<std::shared_ptr<CommandBarControl>> items_;
};

class CommandBar : public std::enable_shared_from_this<CommandBar> {
 public:
  static std::shared_ptr<CommandBar> Create(std::weak_ptr<CommandBars> bars, std::string name,
                                            MsoBarPosition position, MsoBarType type, bool builtIn,
                                            bool temporary);

  const std::string& Name() const noexcept { return name_; }
  void SetName(std::string name);
  std::shared_ptr<CommandBarControls> Controls() const { return controls_; }
  MsoBarType Type() const noexcept { return type_; }
  bool BuiltIn() const noexcept { return builtIn_; }
  bool Temporary() const noexcept { return temporary_; }
  // The position in VBE.CommandBars, from 1; 0 for a sub-menu of a popup control.
  int32_t Index() const;

  MsoBarPosition Position() const noexcept { return position_; }
  // A toolbar docks or floats (0 to 4); a popup bar stays a popup, a menu bar a menu bar (5).
  void SetPosition(int32_t position);
  int32_t RowIndex() const noexcept { return rowIndex_; }
  void SetRowIndex(int32_t row) { rowIndex_ = row; }
  int32_t Left() const noexcept { return left_; }
  void SetLeft(int32_t left) { left_ = left; }
  int32_t Top() const noexcept { return top_; }
  void SetTop(int32_t top) { top_ = top; }
  bool Visible() const noexcept { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const noexcept { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // The first control on this bar (and, when recursive, in its sub-menus) that matches.
  std::shared_ptr<CommandBarControl> FindControl(const ControlQuery& query, bool recursive = false) const;
  // Only popup bars (position 5) pop up; the bars remember it for the host, who picks an item.
  void ShowPopup(int32_t x = 0, int32_t y = 0);
  // Removes a bar an add-in made, with its controls; the IDE's own bars refuse (5).
  void Delete();
  bool Deleted() const noexcept { return deleted_; }

  std::shared_ptr<ide::CommandBars> Bars() const { return bars_.lock(); }
  // The popup control whose sub-menu this is; Nothing for a bar of VBE.CommandBars.
  std::shared_ptr<CommandBarControl> Owner() const { return owner_.lock(); }

 private:
  friend class CommandBarControl;
  friend class CommandBarControls;
  friend class CommandBars;
  CommandBar() = default;
  void Detach();

  std::weak_ptr<ide::CommandBars> bars_;
  std::weak_ptr<CommandBarControl> owner_;
  std::string name_;
  std::shared_ptr<CommandBarControls> controls_;
  MsoBarPosition position_ = msoBarFloating;
  MsoBarType type_ = msoBarTypeNormal;
  bool builtIn_ = false, temporary_ = false, deleted_ = false;
  int32_t rowIndex_ = 0, left_ = 0, top_ = 0;
  bool visible_ = false, enabled_ = true;
};

}  // namespace ide
