/*
 * Implements one control class that serves every control type, with type_ deciding which members
 * answer and Require refusing the rest. A popup owns a sub-menu bar, through which controls nest.
 * Drop-downs and combo boxes keep list_, listIndex_ and text_ in step, so code that changes one
 * must consider the other two. Execute raises Click first and runs the built-in command
 * afterwards. Delete takes the control off its bar, and Detach then marks it and everything below
 * it as deleted.
 */
#include "platform/ide/command_bar_control.h"

#include "platform/ide/command_bar.h"
#include "platform/ide/command_bars.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/clipboard.h"

namespace ide {

std::string WithoutAccessKeys(std::string_view caption) {
  std::string out;
  out.reserve(caption.size());
  for (char c : caption)
    if (c != '&') out += c;
  return out;
}

namespace {
// The IDE's icon for a face id, as a picture the layer can hand around.
win::Picture BuiltInFace(int32_t id) {
  // The id goes into the picture's text, so id 23 yields "FaceId 23" and differs from the picture
  // of another id.
  return win::Picture{win::vbPicTypeBitmap, 16, 16, std::string("FaceId ") + std::to_string(id)};
}
}  // namespace

// Strips both sides before comparing, so "&File" equals "file", wherever the access key sits.
bool CaptionEquals(std::string_view a, std::string_view b) {
  return vb::TextEquals(WithoutAccessKeys(a), WithoutAccessKeys(b));
}

CommandBarControl::CommandBarControl(MsoControlType type, int32_t id, bool builtIn, bool temporary)
    : type_(type), id_(id), builtIn_(builtIn), temporary_(temporary) {
  // From here on popup_ is set exactly when the type is msoControlPopup, which Controls and
  // CommandBar rely on once Require has passed. The owner cannot be linked yet, as no shared_ptr
  // holds the control during construction; Attach does that.
  if (type_ == msoControlPopup)
    popup_ = CommandBar::Create({}, {}, msoBarPopup, msoBarTypePopup, builtIn, temporary);
}

// Called at the start of members that depend on the type, so a call on the wrong type raises
// before anything is read or changed.
void CommandBarControl::Require(bool has, std::string_view member) const {
  if (!has) vb::Raise(vb::errNoSuchMember, std::string(member));
}

int32_t CommandBarControl::Index() const {
  auto parent = parent_.lock();
  return parent ? parent->Controls()->IndexOf(*this) : 0;
}

std::string CommandBarControl::Caption() const {
  return captionSource_ ? captionSource_() : caption_;
}

void CommandBarControl::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  // Without this, Caption() would go on returning the source's text and the new caption would
  // never show.
  captionSource_ = nullptr;
  if (popup_) popup_->name_ = caption_;
}

int32_t CommandBarControl::FaceId() const {
  Require(type_ == msoControlButton, "FaceId");
  return faceId_;
}

void CommandBarControl::SetFaceId(int32_t id) {
  Require(type_ == msoControlButton, "FaceId");
  if (id < 0) vb::Raise(vb::errInvalidCall, "FaceId");
  faceId_ = id;
  // Id 0 removes the face, after which CopyFace raises.
  face_ = id == 0 ? win::Picture{} : BuiltInFace(id);
}

void CommandBarControl::CopyFace() const {
  Require(type_ == msoControlButton, "CopyFace");
  vb::FaultPoint("ide.CommandBarControl.CopyFace", Caption());
  // Tested before the clipboard is cleared, so a button without a face leaves the clipboard's
  // contents in place.
  if (face_.Empty()) vb::Raise(vb::errInvalidCall, "CopyFace");
  win::clipboard::Clear();
  win::clipboard::SetData(face_, win::vbCFBitmap);
}

void CommandBarControl::PasteFace() {
  Require(type_ == msoControlButton, "PasteFace");
  vb::FaultPoint("ide.CommandBarControl.PasteFace", Caption());
  win::Picture picture = win::clipboard::GetData();
  if (picture.Empty()) vb::Raise(vb::errInvalidCall, "PasteFace");
  face_ = std::move(picture);
  // A pasted picture has no built-in id, so FaceId reads 0 although face_ is filled.
  faceId_ = 0;
}

int32_t CommandBarControl::Style() const {
  Require(type_ == msoControlButton || IsList(), "Style");
  return style_;
}

void CommandBarControl::SetStyle(int32_t style) {
  Require(type_ == msoControlButton || IsList(), "Style");
  // Buttons accept 0 to 3, drop-downs and combo boxes 0 or 1.
  int32_t last = type_ == msoControlButton ? msoButtonIconAndCaption : 1;
  if (style < 0 || style > last) vb::Raise(vb::errInvalidCall, "Style");
  style_ = style;
}

win::Picture CommandBarControl::Picture() const {
  vb::Raise(vb::errNoSuchMember, "Picture");
}
void CommandBarControl::SetPicture(const win::Picture&) {
  vb::Raise(vb::errNoSuchMember, "Picture");
}
win::Picture CommandBarControl::Mask() const {
  vb::Raise(vb::errNoSuchMember, "Mask");
}
void CommandBarControl::SetMask(const win::Picture&) {
  vb::Raise(vb::errNoSuchMember, "Mask");
}

std::shared_ptr<CommandBarControls> CommandBarControl::Controls() const {
  Require(type_ == msoControlPopup, "Controls");
  return popup_->Controls();
}

std::shared_ptr<CommandBar> CommandBarControl::CommandBar() const {
  Require(type_ == msoControlPopup, "CommandBar");
  return popup_;
}

void CommandBarControl::AddItem(std::string text, int32_t index) {
  Require(IsList(), "AddItem");
  int32_t count = ListCount();
  // With three entries, 0 becomes 4, and the insertion point begin() + 3 is the end of the list.
  if (index == 0) index = count + 1;
  if (index < 1 || index > count + 1) vb::Raise(vb::errInvalidCall, "AddItem");
  list_.insert(list_.begin() + (index - 1), std::move(text));
  // Keeps the same entry selected: with entry 2 selected, inserting at 2 moves the selection to 3.
  // No selection stays 0, since index is at least 1 here.
  if (listIndex_ >= index) ++listIndex_;
}

void CommandBarControl::RemoveItem(int32_t index) {
  Require(IsList(), "RemoveItem");
  if (index < 1 || index > ListCount()) vb::Raise(vb::errInvalidCall, "RemoveItem");
  list_.erase(list_.begin() + (index - 1));
  if (listIndex_ == index) {
    listIndex_ = 0;
    // A drop-down's text must be one of its entries, so it goes with the selected one. A combo box
    // keeps its text, which need not be in the list.
    if (type_ == msoControlDropdown) text_.clear();
  } else if (listIndex_ > index) {
    --listIndex_;
  }
}

void CommandBarControl::Clear() {
  Require(IsList(), "Clear");
  list_.clear();
  listIndex_ = 0;
  text_.clear();
}

std::string CommandBarControl::List(int32_t index) const {
  Require(IsList(), "List");
  if (index < 1 || index > ListCount()) vb::Raise(vb::errInvalidCall, "List");
  return list_[index - 1];
}

void CommandBarControl::SetList(int32_t index, std::string text) {
  Require(IsList(), "List");
  if (index < 1 || index > ListCount()) vb::Raise(vb::errInvalidCall, "List");
  list_[index - 1] = std::move(text);
  // Reads the entry back from list_ because text has been moved from.
  if (listIndex_ == index) text_ = list_[index - 1];
}

int32_t CommandBarControl::ListCount() const {
  Require(IsList(), "ListCount");
  return static_cast<int32_t>(list_.size());
}

int32_t CommandBarControl::ListIndex() const {
  Require(IsList(), "ListIndex");
  return listIndex_;
}

void CommandBarControl::SetListIndex(int32_t index) {
  Require(IsList(), "ListIndex");
  if (index < 0 || index > ListCount()) vb::Raise(vb::errInvalidCall, "ListIndex");
  listIndex_ = index;
  text_ = index == 0 ? std::string() : list_[index - 1];
}

std::string CommandBarControl::Text() const {
  Require(IsList() || type_ == msoControlEdit, "Text");
  return text_;
}

// Looks for the first entry equal to the text without regard to case, and raises before any field
// changes. An edit box has an empty list_, so its match stays 0.
void CommandBarControl::SetText(std::string text) {
  Require(IsList() || type_ == msoControlEdit, "Text");
  int32_t match = 0;
  for (size_t i = 0; i < list_.size() && match == 0; ++i)
    if (vb::TextEquals(list_[i], text)) match = static_cast<int32_t>(i) + 1;
  // A drop-down holds only its entries; a combo box and an edit box take any text.
  if (type_ == msoControlDropdown && match == 0) vb::Raise(vb::errInvalidCall, "Text");
  listIndex_ = match;
  // With entries "Red" and "Green", setting "green" selects 2 in both list types; the drop-down
  // then reads "Green" as listed, the combo box "green" as given.
  text_ = match != 0 && type_ == msoControlDropdown ? list_[match - 1] : std::move(text);
}

int32_t CommandBarControl::Width() const {
  Require(IsList(), "Width");
  return width_;
}

void CommandBarControl::SetWidth(int32_t width) {
  Require(IsList(), "Width");
  if (width < 0) vb::Raise(vb::errInvalidCall, "Width");
  width_ = width;
}

int32_t CommandBarControl::DropDownWidth() const {
  Require(IsList(), "DropDownWidth");
  return dropDownWidth_;
}

void CommandBarControl::SetDropDownWidth(int32_t width) {
  Require(IsList(), "DropDownWidth");
  // -1 is allowed because it stands for a list as wide as the control.
  if (width < -1) vb::Raise(vb::errInvalidCall, "DropDownWidth");
  dropDownWidth_ = width;
}

// Remove has to come first, since Detach clears parent_. A second call finds no parent and merely
// sets the same state again.
void CommandBarControl::Delete(bool) {
  auto parent = parent_.lock();
  if (parent) parent->Controls()->Remove(*this);
  Detach();
}

// Also reached from CommandBar::Detach, so deleting a bar works down through nested sub-menus. It
// does not take the control out of its bar's list.
void CommandBarControl::Detach() {
  deleted_ = true;
  parent_.reset();
  if (popup_) popup_->Detach();
}

void CommandBarControl::Execute() {
  vb::FaultPoint("ide.CommandBarControl.Execute", Caption());
  // Keeps the control alive while sinks run, even if one of them deletes it. The control must be
  // owned by a shared_ptr, or shared_from_this throws.
  auto self = shared_from_this();
  bool handled = false;
  bool cancelDefault = false;
  if (events_) events_->Click.Raise(self, handled, cancelDefault);
  // Only cancelDefault stops the default; handled is just passed from sink to sink. A custom
  // control has no default, so its work ends with Click.
  if (cancelDefault || !builtIn_) return;
  if (action_) {
    action_();
    return;
  }
  // The parent is looked up after Click, so a control that a sink has deleted records nothing. A
  // caption "&Save" with id 3 is recorded as "&Save (3)".
  if (auto parent = parent_.lock())
    if (auto bars = parent->Bars())
      bars->RecordExecuted(Caption() + std::string(" (") + std::to_string(id_) + ")");
}

// Creates the source on first request and returns the same one afterwards, so sinks share it.
// Until then Execute finds events_ null and skips Click.
std::shared_ptr<CommandBarEvents> CommandBarControl::Events() {
  if (!events_) events_ = std::make_shared<CommandBarEvents>();
  return events_;
}

}  // namespace ide
