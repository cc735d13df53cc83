/*
 * Drives the small dialog that declares one variable, constant or property. init lays the form out
 * for the kind asked for, proposes a name and keeps kind and type in mlngKind and mstrType, which
 * cmdOK_Click later reads to check the entries and write the declaration. init therefore has to
 * run before the user can press OK. The instance is shared, so init sets captions, visibility and
 * positions again on each call. The form unloads after a successful write or on Cancel, and a
 * refused entry keeps it open.
 */
#include "addin/statements/frmInputBox.h"

#include "addin/codegen/enum_type_block.h"
#include "addin/codegen/module_names.h"
#include "addin/codegen/name_checks.h"
#include "addin/codegen/naming.h"
#include "addin/model/code_literal.h"
#include "addin/model/code_pane.h"
#include "addin/model/type_kinds.h"
#include "addin/services/app_info.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/statements/basQuillo.h"
#include "addin/statements/name_answer.h"
#include "platform/ui/user.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {
constexpr int32_t kHelpContextId = 1120;
constexpr int32_t kButtonsTop = 1440;  // below the value row
// Subtracted from the button top when the value row is hidden: 1440 - 670 = 770, just below the
// name box, which ends at 360 + 285 = 645.
constexpr int32_t kValueRowHeight = 670;
}  // namespace

frmInputBox::frmInputBox() : ui::Form("frmInputBox") {
  Load.Connect([this] {
    mobjHelp = std::make_unique<clsHtmlHelpForForm>();
    vb::TryCall([&] { mobjHelp->init(*this, *cmdHelp, ""); });
  });
  Activate.Connect([this] { txtName->SetFocus(); });
  // Puts the caret behind the proposed name with nothing selected, so typing extends the proposal
  // and does not replace it.
  txtName->GotFocus.Connect([this] {
    txtName->SetSelStart(vb::Len(txtName->Text()));
    txtName->SetSelLength(0);
  });
  cmdOK->Click.Connect([this] { cmdOK_Click(); });
  cmdCancel->Click.Connect([this] { ui::Unload(*this); });
}

const std::shared_ptr<frmInputBox>& frmInputBox::Instance() {
  return ui::Default<frmInputBox>();
}

void frmInputBox::Design() {
  SetBorderStyle(ui::vbFixedDialog);
  SetHelpContextID(kHelpContextId);
  Move(Left(), Top(), 4020, 2420);
  lblName->SetCaption("&Name");
  lblName->Move(120, 120, 3660, 240);
  txtName->Move(120, 360, 3660, 285);
  lblValue->SetCaption("&Value");
  lblValue->Move(120, 720, 3660, 240);
  txtValue->Move(120, 960, 3660, 285);
  cmdOK->SetCaption("OK");
  cmdOK->SetDefault(true);
  cmdOK->Move(120, kButtonsTop, 1095, 375);
  cmdCancel->SetCaption("Cancel");
  cmdCancel->SetCancel(true);
  cmdCancel->Move(1400, kButtonsTop, 1095, 375);
  cmdHelp->SetCaption("Help");
  cmdHelp->Move(2680, kButtonsTop, 1095, 375);
}

// strName is both input and output: the caller's string is overwritten with the prefixed name when
// the setting asks for a prefix.
void frmInputBox::init(int32_t kind, std::string& strName, const std::string& vstrType,
                       const std::string& strValue) {
  // Failures are passed over: the dialog opens with what was set.
  ui::Load(*this);
  txtValue->SetText("");
  mlngKind = kind;
  mstrType = vstrType;
  const std::string suffix = vstrType.empty() ? std::string() : " (" + vstrType + ")";
  int32_t scope = basGlobal::scopeNone;
  const bool constant = kind == BuilderKind::Constant;
  // Undoes the move a former variable or property call made; the constant branch relies on this
  // and does not place the buttons itself.
  for (auto* button : {cmdOK.get(), cmdCancel.get(), cmdHelp.get()}) button->SetTop(kButtonsTop);
  if (constant) {
    SetCaption("Constant" + suffix);
    lblValue->SetVisible(true);
    txtValue->SetVisible(true);
    Move(Left(), Top(), Width(), 2420);
    scope = basGlobal::scopePublic;
    // A proposed value is shown if no type is given or if it passes the test against the type;
    // otherwise the box stays empty.
    if (!strValue.empty() && (vstrType.empty() || basGlobal::VarTypeFromName(strValue, vstrType)))
      txtValue->SetText(strValue);
  } else if (kind == BuilderKind::Variable || kind == BuilderKind::Property) {
    SetCaption((kind == BuilderKind::Variable ? "Variable" : "Property") + suffix);
    lblValue->SetVisible(false);
    txtValue->SetVisible(false);
    Move(Left(), Top(), Width(), 1720);
    for (auto* button : {cmdOK.get(), cmdCancel.get(), cmdHelp.get()})
      button->SetTop(kButtonsTop - kValueRowHeight);
    if (kind == BuilderKind::Variable) {
      std::string procName;
      int32_t bodyLine = 0;
      // If the lookup throws, scope keeps scopeNone and the name is still proposed.
      vb::TryCall([&] {
        scope = basGlobal::CurrentProcGet(false, procName, bodyLine) ? basGlobal::scopeNone
                                                                     : basGlobal::scopeModule;
      });
    }
  }
  // A property's name is never prefixed.
  if (vb::CLng(SettingValues[Setting::AutoPrefixVariableName]) != 0 && kind != BuilderKind::Property) {
    std::string prefix;
    strName = basGlobal::NameWithPrefix(strName, vstrType, nullptr, scope, constant, prefix);
  }
  txtName->SetText(strName);
}

// Checks run from name to value to writing, and each failure returns before anything is written.
// mstrType, not the caption, supplies the type.
void frmInputBox::cmdOK_Click() {
  const std::string name = vb::Trim(txtName->Text());
  const std::string value = vb::Trim(txtValue->Text());
  if (NameRefused(basQuillo::NewNameIsOK(name, mlngKind), *this, *txtName)) return;
  // The Constant Builder's check of the value: an Enum member's as a Long, any other's as its type.
  if (mlngKind == BuilderKind::Constant) {
    std::string block;
    const bool enumMember =
        vb::TextEquals(mstrType, "Long") && basQuillo::EnumOrTypeLineGet(true, block) >= 1;
    if (const std::string refusal =
            basGlobal::ValueRefusal(value, enumMember ? "Long" : mstrType,
                                    basGlobal::ConstantValues(basQuillo::ModuleConsts, basQuillo::ProcConsts,
                                                              basQuillo::ModuleEnums));
        !refusal.empty()) {
      ui::MsgBox(refusal, ui::vbExclamation, basGlobal::AppTitleGet());
      // The focus move is wrapped so that an error in it cannot escape the click handler after the
      // message was shown.
      vb::TryCall([&] { txtValue->SetFocus(); });
      return;
    }
  }
  // A declaration that could not be written keeps the dialog open with what was typed.
  if (basQuillo::VarConstCodeInsert(name, mstrType, mlngKind, value)) ui::Unload(*this);
}
