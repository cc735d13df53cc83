#pragma once
// A control of the IDE's command bars (the Office 97 model): one class for every control type, as a
// late-bound caller sees it. A member the control's type lacks raises 438, as the real objects do.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/event.h"
#include "platform/win/picture.h"

namespace ide {

enum MsoControlType : int32_t {
  msoControlCustom = 0,
  msoControlButton = 1,
  msoControlEdit = 2,
  msoControlDropdown = 3,
  msoControlComboBox = 4,
  msoControlPopup = 10,
};

enum MsoButtonStyle : int32_t {
  msoButtonAutomatic = 0,
  msoButtonIcon = 1,
  msoButtonCaption = 2,
  msoButtonIconAndCaption = 3,
};

class CommandBar;
class CommandBarControls;
class CommandBarControl;

// VBE.Events.CommandBarEvents(control): one source per control, so every sink bound to the control
// hears its clicks. Each sink sees the flags as the sinks before it left them.
class CommandBarEvents {
 public:
  ui::Event<std::shared_ptr<CommandBarControl>, bool&, bool&> Click;  // control, handled, CancelDefault
};

class CommandBarControl : public std::enable_shared_from_this<CommandBarControl> {
 public:
  // Made by CommandBarControls::Add and by the IDE's own bars; id 1 is a custom control.
  CommandBarControl(MsoControlType type, int32_t id, bool builtIn, bool temporary);

  MsoControlType Type() const noexcept { return type_; }
  int32_t Id() const noexcept { return id_; }
  bool BuiltIn() const noexcept { return builtIn_; }
  bool Temporary() const noexcept { return temporary_; }
  // The position in its bar, from 1; 0 once deleted.
  int32_t Index() const;
  std::shared_ptr<ide::CommandBar> Parent() const { return parent_.lock(); }

  std::string Caption() const;
  void SetCaption(std::string caption);
  const std::string& Tag() const noexcept { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  const std::string& TooltipText() const noexcept { return tooltip_; }
  void SetTooltipText(std::string text) { tooltip_ = std::move(text); }
  bool BeginGroup() const noexcept { return beginGroup_; }
  void SetBeginGroup(bool value) { beginGroup_ = value; }
  // A built-in control may also follow the IDE's state (run mode, what the project can hold).
  bool Enabled() const { return enabled_ && (!enabledSource_ || enabledSource_()); }
  void SetEnabled(bool value) { enabled_ = value; }
  bool Visible() const noexcept { return visible_; }
  void SetVisible(bool value) { visible_ = value; }
  const std::string& Parameter() const noexcept { return parameter_; }
  void SetParameter(std::string value) { parameter_ = std::move(value); }

  // Buttons: the face is a built-in icon (FaceId) or a picture pasted from the clipboard.
  int32_t FaceId() const;
  void SetFaceId(int32_t id);
  void CopyFace() const;  // the face onto the clipboard as a bitmap; 5 without a face
  void PasteFace();       // the clipboard's picture becomes the face; 5 without one
  const win::Picture& Face() const noexcept { return face_; }
  // Buttons (MsoButtonStyle) and combo boxes (0 normal, 1 label).
  int32_t Style() const;
  void SetStyle(int32_t style);
  // This IDE's buttons have no Picture or Mask: 438, which callers probe for.
  [[noreturn]] win::Picture Picture() const;
  [[noreturn]] void SetPicture(const win::Picture& picture);
  [[noreturn]] win::Picture Mask() const;
  [[noreturn]] void SetMask(const win::Picture& picture);

  // Popups: the sub-menu's controls and its bar.
  std::shared_ptr<CommandBarControls> Controls() const;
  std::shared_ptr<ide::CommandBar> CommandBar() const;

  // Drop-downs and combo boxes: list positions from 1; ListIndex 0 is no selection.
  void AddItem(std::string text, int32_t index = 0);
  void RemoveItem(int32_t index);
  void Clear();
  std::string List(int32_t index) const;
  void SetList(int32_t index, std::string text);
  int32_t ListCount() const;
  int32_t ListIndex() const;
  void SetListIndex(int32_t index);
  std::string Text() const;
  void SetText(std::string text);
  // In pixels. A new one is 100 wide; its list is as wide as the control while DropDownWidth is -1.
  int32_t Width() const;
  void SetWidth(int32_t width);
  int32_t DropDownWidth() const;
  void SetDropDownWidth(int32_t width);

  // Removes the control from its bar (a popup takes its sub-menu with it).
  void Delete(bool temporary = false);
  bool Deleted() const noexcept { return deleted_; }
  // Raises Click on the control's event source; then, unless a sink cancelled the default, runs the
  // IDE's command of a built-in control (recorded by the bars when the emulation has none).
  void Execute();

  // The IDE's side.
  std::shared_ptr<CommandBarEvents> Events();
  void SetAction(std::function<void()> action) { action_ = std::move(action); }
  // A caption that follows the IDE's state (the Project window's "&Save Module1.bas").
  void SetCaptionSource(std::function<std::string()> source) { captionSource_ = std::move(source); }
  void SetEnabledSource(std::function<bool()> source) { enabledSource_ = std::move(source); }

 private:
  friend class CommandBar;
  friend class CommandBarControls;
  friend class CommandBars;
  void Require(bool has, std::string_view member) const;
  bool IsList() const noexcept { return type_ == msoControlDropdown || type_ == msoControlComboBox; }
  void Detach();

  MsoControlType type_;
  int32_t id_;
  bool builtIn_;
  bool temporary_;
  bool deleted_ = false;
  std::weak_ptr<ide::CommandBar> parent_;
  std::string caption_, tag_, tooltip_, parameter_, text_;
  bool beginGroup_ = false, enabled_ = true, visible_ = true;
  int32_t faceId_ = 0;
  int32_t style_ = 0;
  win::Picture face_;
  std::vector<std::string> list_;
  int32_t listIndex_ = 0;
  int32_t width_ = 100, dropDownWidth_ = -1;
  std::shared_ptr<ide::CommandBar> popup_;
  std::shared_ptr<CommandBarEvents> events_;
  std::function<void()> action_;
  std::function<std::string()> captionSource_;
  std::function<bool()> enabledSource_;
};

// Captions as the IDE compares them: the access-key "&" left out, letter case ignored.
bool CaptionEquals(std::string_view a, std::string_view b);
// The caption as a person reads it: without its access-key "&".
std::string WithoutAccessKeys(std::string_view caption);

}  // namespace ide
