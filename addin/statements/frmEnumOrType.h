#pragma once
// A new Enum or user-defined type: prefix (enums only), name, the member lines, the accessibility and
// the module that gets the block. Typing " As" and a blank in the members pops up the type list.
#include <cstdint>
#include <memory>

#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/controlarray.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"

class frmEnumOrType : public ui::Form {
 public:
  frmEnumOrType();
  static const std::shared_ptr<frmEnumOrType>& Instance();

  std::shared_ptr<ui::Label> lblPrefix = Add<ui::Label>("lblPrefix");
  std::shared_ptr<ui::TextBox> txtPrefix = Add<ui::TextBox>("txtPrefix");
  std::shared_ptr<ui::Label> lblName = Add<ui::Label>("lblName");
  std::shared_ptr<ui::TextBox> txtName = Add<ui::TextBox>("txtName");
  std::shared_ptr<ui::Label> lblItems = Add<ui::Label>("lblItems");
  std::shared_ptr<ui::TextBox> txtItems = Add<ui::TextBox>("txtItems");
  std::shared_ptr<ui::ListBox> lstVars = Add<ui::ListBox>("lstVars");
  std::shared_ptr<ui::Frame> fraAccessibility = Add<ui::Frame>("fraAccessibility");
  ui::ControlArray<ui::OptionButton> optAccessibility{*this, "optAccessibility"};
  std::shared_ptr<ui::Label> lblModule = Add<ui::Label>("lblModule");
  std::shared_ptr<ui::ComboBox> cboModule = Add<ui::ComboBox>("cboModule");
  std::shared_ptr<ui::CommandButton> cmdOk = Add<ui::CommandButton>("cmdOk");
  std::shared_ptr<ui::CommandButton> cmdCancel = Add<ui::CommandButton>("cmdCancel");
  std::shared_ptr<ui::CommandButton> cmdHelp = Add<ui::CommandButton>("cmdHelp");

  // kind: 10003 enum, 10004 user-defined type.
  void init(int32_t kind);

 protected:
  void Design() override;

 private:
  void cmdOk_Click();
  void cboModule_Click();
  void Form_KeyDown(int16_t& keyCode, int16_t shift);
  void txtItems_KeyPress(int16_t& keyAscii);
  void lstVars_KeyPress(int16_t& keyAscii);
  void TypeChosen();
  void ShowList();

  int32_t mlngKind = 0;
  bool mblnEnum = false;
  int32_t mlngNameLeft = 0, mlngNameWidth = 0;
  std::unique_ptr<clsHtmlHelpForForm> mobjHelp;
};
