#pragma once
// The Control Builder: adds one control at a time to a form designer of the active project. The
// developer picks the form (or names a new one), the control type, its name, position and size, an
// attached label, and a page of a tab strip; the engine (clsLathwell) makes them. "OK && Ne&w" keeps
// the dialog open for the next control; "OK" closes it with the new control selected.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "addin/designer/clsLathwell.h"
#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/ide/fwd.h"
#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/controlarray.h"
#include "platform/ui/form.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/listview.h"
#include "platform/ui/textbox.h"

class frmControlBuilder : public ui::Form {
 public:
  frmControlBuilder();
  // A new dialog for each request, reachable by name from the command that opens it.
  static void Register();

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

  // Reached by name from the opener and the lists.
  void cboForm_Click();
  void FillFormList();
  bool FormActivate();

  // The controls, in tab order.
  std::shared_ptr<ui::Label> lblForm = Add<ui::Label>("lblForm");
  std::shared_ptr<ui::ComboBox> cboForm = Add<ui::ComboBox>("cboForm");
  std::shared_ptr<ui::Frame> fraCtrlTypes = Add<ui::Frame>("fraCtrlTypes");
  std::shared_ptr<ui::ListView> lvwCtrlTypes = Add<ui::ListView>("lvwCtrlTypes", fraCtrlTypes.get());
  std::shared_ptr<ui::Label> lblPrefix = Add<ui::Label>("lblPrefix");
  std::shared_ptr<ui::TextBox> txtPrefix = Add<ui::TextBox>("txtPrefix");
  std::shared_ptr<ui::Label> lblName = Add<ui::Label>("lblName");
  std::shared_ptr<ui::TextBox> txtName = Add<ui::TextBox>("txtName");
  std::shared_ptr<ui::Frame> fraPosition = Add<ui::Frame>("fraPosition");
  std::shared_ptr<ui::ComboBox> cboPosition = Add<ui::ComboBox>("cboPosition", fraPosition.get());
  std::shared_ptr<ui::ComboBox> cboLastCtrlName = Add<ui::ComboBox>("cboLastCtrlName", fraPosition.get());
  std::shared_ptr<ui::Label> lblLeft = Add<ui::Label>("lblLeft", fraPosition.get());
  ui::ControlArray<ui::TextBox> txtPS{*this, "txtPS"};
  std::shared_ptr<ui::Label> lblTop, lblWidth, lblHeight;
  std::shared_ptr<ui::CheckBox> chkAttachedLabel;
  std::shared_ptr<ui::Frame> fraAttachedLabel;
  std::shared_ptr<ui::Label> lblALCaption;
  std::shared_ptr<ui::TextBox> txtALCaption;
  std::shared_ptr<ui::Label> lblALPosition;
  std::shared_ptr<ui::ComboBox> cboALPosition;
  std::shared_ptr<ui::CheckBox> chkOnTab;
  std::shared_ptr<ui::Frame> fraTab;
  std::shared_ptr<ui::Label> lblTab;
  std::shared_ptr<ui::ComboBox> cboTab;
  std::shared_ptr<ui::Label> lblPage;
  std::shared_ptr<ui::ComboBox> cboPage;
  std::shared_ptr<ui::CommandButton> cmdAdd, cmdOK, cmdCancel, cmdHelp;
  std::shared_ptr<ui::ImageList> imlCtrlTypes;

 protected:
  void Design() override;

 private:
  // Loading, the type list and what a type switches on and off, the checks and the two confirmations.
  void Form_Load();
  void Form_Unload();
  void lvwCtrlTypes_ItemClick(const std::shared_ptr<ui::ListItem>& Item);
  void chkAttachedLabel_Click();
  void chkOnTab_Click();
  void txtName_GotFocus();
  void txtName_Change();
  void txtName_Validate(bool& Cancel);
  void cmdAdd_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdCancel_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
  void FillCtrlTypeList();
  static std::string CtrlPrefixGet(int32_t code);
  void FormNameCheck(bool& error);
  void NameValidate(bool& error);
  void TabPageValidate(bool& ok);
  void Init();
  void FrameControlsEnable(const ui::Frame& group, bool flag);
  // What both confirmations share: the checks, then the form and the control made; Nothing when a
  // check failed, a name was refused or nothing was made.
  CreatedControl Confirm();
  // The four position boxes as 32-bit numbers; false, with a message and the box's text selected, when
  // one is out of range or a size is one the designer refuses.
  bool PositionBoxesRead(std::array<int32_t, 4>& values);

  // The position boxes.
  void CalculateControlPosition(bool keep);
  void PositionChoiceInit();
  void cboPosition_Click();
  void cboALPosition_Click();
  void cboLastCtrlName_Click();
  void txtPS_GotFocus(int16_t Index);
  void txtPS_Validate(int16_t Index, bool& Cancel);

  // The lists of forms, tab strips, pages and reference controls.
  bool GetActiveForm();
  void cboForm_LostFocus();
  void cboTab_Click();
  void cboPage_Click();
  void cboPage_Change();
  void FillTabList();
  void FillPageList();
  void FillLastCtrlList();
  void GetActiveCtrl();
  void ClearSelection();
  // The dialog takes the focus back from a designer brought forward.
  void FocusBack();

  std::unique_ptr<clsHtmlHelpForForm> mobjHelp;
  std::unique_ptr<clsLathwell> mobjBuilder;
  int32_t mlngCtrlType = 0;
  std::shared_ptr<ide::VBComponent> mobjForm;
  std::shared_ptr<ide::VBControl> mobjLastCtrl;
  std::string mstrLastCtrlName;
  bool mblnCaptionEmpty = false;
};
