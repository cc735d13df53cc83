#pragma once
// The quick declaration dialog of the typed Dim, Const and Property commands: a name proposed in the
// naming convention (and a value for a constant), checked on OK and written by the declaration writer.
#include <cstdint>
#include <memory>
#include <string>

#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/ui/button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/textbox.h"

class frmInputBox : public ui::Form {
 public:
  frmInputBox();
  static const std::shared_ptr<frmInputBox>& Instance();

  std::shared_ptr<ui::Label> lblName = Add<ui::Label>("lblName");
  std::shared_ptr<ui::TextBox> txtName = Add<ui::TextBox>("txtName");
  std::shared_ptr<ui::Label> lblValue = Add<ui::Label>("lblValue");
  std::shared_ptr<ui::TextBox> txtValue = Add<ui::TextBox>("txtValue");
  std::shared_ptr<ui::CommandButton> cmdOK = Add<ui::CommandButton>("cmdOK");
  std::shared_ptr<ui::CommandButton> cmdCancel = Add<ui::CommandButton>("cmdCancel");
  std::shared_ptr<ui::CommandButton> cmdHelp = Add<ui::CommandButton>("cmdHelp");

  // kind: 10001 variable, 10002 constant, 10007 property. strName receives the proposed name.
  void init(int32_t kind, std::string& strName, const std::string& vstrType, const std::string& strValue);

 protected:
  void Design() override;

 private:
  void cmdOK_Click();

  int32_t mlngKind = 0;
  std::string mstrType;
  std::unique_ptr<clsHtmlHelpForForm> mobjHelp;
};
