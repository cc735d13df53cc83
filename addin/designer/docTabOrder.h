#pragma once
// The tab-order window: the controls of the selected form's designer that take part in the tab
// sequence, one entry each, in the order they are to receive the focus. The person reorders them
// (Up, Down, drag and drop, or top to bottom and left to right) and Apply writes each control's
// position in the list back as its TabIndex. Connect reaches it by member name only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ide/fwd.h"
#include "platform/ide/windows.h"
#include "platform/ui/button.h"
#include "platform/ui/listbox.h"
#include "platform/ui/user_document.h"

class docTabOrder : public ui::UserDocument, public ide::ToolDocument {
 public:
  // How RefreshList orders the list: 0 (IDE events) and 3 by TabIndex, 1 top to bottom, 2 left to right.
  enum RefreshType : int16_t { kAutomatic = 0, kTopToBottom = 1, kLeftToRight = 2, kByTabIndex = 3 };

  docTabOrder();
  // The document class under its ProgID, for the IDE's CreateToolWindow.
  static void Register();

  std::shared_ptr<ui::ListBox> lstTabIndex = Add<ui::ListBox>("lstTabIndex");
  std::shared_ptr<ui::CommandButton> cmdUp = Add<ui::CommandButton>("cmdUp");
  std::shared_ptr<ui::CommandButton> cmdDown = Add<ui::CommandButton>("cmdDown");
  std::shared_ptr<ui::CommandButton> cmdTopToBottom = Add<ui::CommandButton>("cmdTopToBottom");
  std::shared_ptr<ui::CommandButton> cmdLeftToRight = Add<ui::CommandButton>("cmdLeftToRight");
  std::shared_ptr<ui::CommandButton> cmdRefresh = Add<ui::CommandButton>("cmdRefresh");
  std::shared_ptr<ui::CommandButton> cmdApply = Add<ui::CommandButton>("cmdApply");

  // The members Connect calls. Nothing changes while the IDE runs the project; an automatic refresh
  // keeps the list of the component already listed, unapplied changes and all.
  void RefreshList(int16_t nType);
  // Only controls of the listed designer enter or leave the list.
  void ControlAdded(const std::shared_ptr<ide::VBControl>& ctl);
  void ControlRenamed(const std::shared_ptr<ide::VBControl>& ctl, std::string& sOldName, int32_t lOldIndex);
  void ControlRemoved(const std::shared_ptr<ide::VBControl>& ctl);
  // An entry: the name, "(" index ")" for an element of a control array, " - '" caption "'".
  static std::string ControlName(const std::shared_ptr<ide::VBControl>& ctl);
  // The name and control-array index (-1 outside one) an entry stands for.
  static void GetNameAndIndex(const std::string& sListItem, std::string& sName, int16_t& nIndex);

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

  // The controls' events.
  void cmdUp_Click();
  void cmdDown_Click();
  void cmdApply_Click();
  void lstTabIndex_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void lstTabIndex_DragDrop(ui::Control& Source, float X, float Y);

 protected:
  void Design() override;

 private:
  void UserDocument_Show();
  void UserDocument_Resize();
  // The listed designer's control an entry stands for.
  std::shared_ptr<ide::VBControl> ListedControl(const std::string& entry) const;
  // Where a control goes in the list, as the refresh of that type orders it.
  int32_t InsertionPoint(int16_t nType, const std::shared_ptr<ide::VBControl>& ctl, int16_t tabIndex) const;
  bool OfListedDesigner(const std::shared_ptr<ide::VBControl>& ctl) const;
  // The entry standing for that name and index; -1 when none does.
  int32_t EntryOf(const std::string& name, int32_t index) const;

  std::shared_ptr<ide::VBComponent> mobjComponent;
  std::shared_ptr<ide::VBControls> mobjControls;
};
