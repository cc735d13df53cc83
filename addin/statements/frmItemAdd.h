#pragma once
// One member added to an Enum or user-defined type that exists: the block, the member, and an
// optional description written as the member's comment. "OK & New" stays open for the next member.
#include <cstdint>
#include <memory>

#include "addin/codegen/clsComboExpand.h"
#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/ui/button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"

class frmItemAdd : public ui::Form {
 public:
  frmItemAdd();
  static const std::shared_ptr<frmItemAdd>& Instance();

  std::shared_ptr<ui::Label> lblList = Add<ui::Label>("lblList");
  std::shared_ptr<ui::ComboBox> cboList = Add<ui::ComboBox>("cboList");
  std::shared_ptr<ui::Label> lblName = Add<ui::Label>("lblName");
  std::shared_ptr<ui::TextBox> txtName = Add<ui::TextBox>("txtName");
  std::shared_ptr<ui::Label> lblDescription = Add<ui::Label>("lblDescription");
  std::shared_ptr<ui::TextBox> txtDescription = Add<ui::TextBox>("txtDescription");
  std::shared_ptr<ui::CommandButton> cmdOk = Add<ui::CommandButton>("cmdOk");
  std::shared_ptr<ui::CommandButton> cmdNext = Add<ui::CommandButton>("cmdNext");
  std::shared_ptr<ui::CommandButton> cmdCancel = Add<ui::CommandButton>("cmdCancel");
  std::shared_ptr<ui::CommandButton> cmdHelp = Add<ui::CommandButton>("cmdHelp");

  // kind: 10003 enum, 10004 user-defined type. The caller fills cboList afterwards.
  void init(int32_t kind);

 protected:
  void Design() override;

 private:
  void ItemSave(bool close);

  bool mblnEnum = false;
  std::unique_ptr<clsComboExpand> mobjComboExpand;
  std::unique_ptr<clsHtmlHelpForForm> mobjHelp;
};
