/*
 * Runs the dialog that writes a new Enum or user-defined Type into a module. The caller starts it
 * with init, which loads the form, stores the kind and arranges the controls for it; mlngKind and
 * mblnEnum then steer the accessibility rule, the name check and the writing. While members are
 * typed, a blank after " As" opens a list of data types at the caret, and the chosen type goes
 * into the text. OK checks the name, passes the input to basQuillo and closes the dialog only when
 * the code was written.
 */
#include "addin/statements/frmEnumOrType.h"

#include "addin/codegen/list_helpers.h"
#include "addin/codegen/name_checks.h"
#include "addin/codegen/type_lists.h"
#include "addin/model/type_kinds.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "addin/statements/basQuillo.h"
#include "addin/statements/name_answer.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/keys.h"
#include "platform/ui/user.h"
#include "platform/ui/window.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {
constexpr int32_t kHelpContextId = 1130;
// The values are also the indexes of optAccessibility and of the arrays in Design, so renumbering
// them means reordering those arrays.
enum Access : int16_t { accDefault = 0, accPublic = 1, accPrivate = 2 };
}  // namespace

frmEnumOrType::frmEnumOrType() : ui::Form("frmEnumOrType") {
  // Left to right: Public, Private, Default.
  optAccessibility.Add(accPublic, fraAccessibility.get());
  optAccessibility.Add(accPrivate, fraAccessibility.get());
  optAccessibility.Add(accDefault, fraAccessibility.get());
  Load.Connect([this] {
    mobjHelp = std::make_unique<clsHtmlHelpForForm>();
    vb::TryCall([&] { mobjHelp->init(*this, *cmdHelp, ""); });
    // The designed place of the name box is kept because init moves the box for a Type and needs
    // these values to put it back for an Enum.
    mlngNameLeft = txtName->Left();
    mlngNameWidth = txtName->Width();
  });
  KeyDown.Connect([this](int16_t& keyCode, int16_t shift) { Form_KeyDown(keyCode, shift); });
  cmdOk->Click.Connect([this] { cmdOk_Click(); });
  cmdCancel->Click.Connect([this] { ui::Unload(*this); });
  cboModule->Click.Connect([this] { cboModule_Click(); });
  // The module can change by picking or by typing, and both must renew the accessibility rule.
  cboModule->Change.Connect([this] { cboModule_Click(); });
  // Enter in the members starts a new line, never OK.
  txtItems->GotFocus.Connect([this] { cmdOk->SetDefault(false); });
  txtItems->LostFocus.Connect([this] { cmdOk->SetDefault(true); });
  txtItems->KeyPress.Connect([this](int16_t& keyAscii) { txtItems_KeyPress(keyAscii); });
  // While the list has the focus, Enter has to choose a type and Escape has to close just the
  // list, so the OK and Cancel buttons give up those keys until the focus leaves.
  lstVars->GotFocus.Connect([this] {
    cmdOk->SetDefault(false);
    cmdCancel->SetCancel(false);
  });
  lstVars->LostFocus.Connect([this] {
    lstVars->SetVisible(false);
    cmdOk->SetDefault(true);
    cmdCancel->SetCancel(true);
  });
  lstVars->KeyPress.Connect([this](int16_t& keyAscii) { lstVars_KeyPress(keyAscii); });
  lstVars->KeyDown.Connect([this](int16_t& keyCode, int16_t) {
    if (keyCode != ui::vbKeyEscape) return;
    txtItems->SetFocus();
    lstVars->SetVisible(false);
  });
  lstVars->DblClick.Connect([this] { TypeChosen(); });
}

const std::shared_ptr<frmEnumOrType>& frmEnumOrType::Instance() {
  return ui::Default<frmEnumOrType>();
}

void frmEnumOrType::Design() {
  SetBorderStyle(ui::vbFixedDialog);
  SetHelpContextID(kHelpContextId);
  // Form_KeyDown depends on this to see Enter and Escape before the control with the focus does.
  SetKeyPreview(true);
  SetCaption("Enum Builder ");
  Move(Left(), Top(), 5400, 5160);
  lblPrefix->SetCaption("&Prefix");
  lblPrefix->Move(120, 120, 855, 240);
  txtPrefix->Move(120, 360, 855, 285);
  lblName->SetCaption("&Name");
  lblName->Move(1080, 120, 4080, 240);
  txtName->Move(1080, 360, 4080, 285);
  lblItems->SetCaption("&Items");
  lblItems->Move(120, 720, 5040, 240);
  txtItems->SetMultiLine(true);
  txtItems->Move(120, 960, 5040, 2040);
  lstVars->SetSorted(true);
  lstVars->SetVisible(false);
  lstVars->Move(120, 1320, 2400, 1440);
  fraAccessibility->SetCaption("Accessibility");
  fraAccessibility->Move(120, 3120, 5040, 615);
  // Ordered by Access value, not by place on the screen: Default has index 0 but stands rightmost
  // at 3480, after Public at 120 and Private at 1800.
  const char* captions[] = {"De&fault", "Pu&blic", "Pri&vate"};
  const int32_t lefts[] = {3480, 120, 1800};
  for (int16_t i = 0; i <= 2; ++i) {
    optAccessibility(i).SetCaption(captions[i]);
    optAccessibility(i).Move(lefts[i], 240, 1500, 255);
  }
  optAccessibility(accDefault).SetToolTipText("Default is Public");
  lblModule->SetCaption("&Module");
  lblModule->Move(120, 3840, 5040, 240);
  cboModule->Move(120, 4080, 5040, 315);
  cmdOk->SetCaption("OK");
  cmdOk->SetDefault(true);
  cmdOk->Move(1560, 4560, 1095, 375);
  cmdCancel->SetCaption("Cancel");
  cmdCancel->SetCancel(true);
  cmdCancel->Move(2800, 4560, 1095, 375);
  cmdHelp->SetCaption("Help");
  cmdHelp->Move(4040, 4560, 1095, 375);
}

void frmEnumOrType::init(int32_t kind) {
  // Must come first, since the Load handler records the name box's designed place, which is used
  // below. The steps after it are trapped one by one, so a failure in one does not stop the
  // others.
  ui::Load(*this);
  vb::Handler h("frmEnumOrType.Init");
  mlngKind = kind;
  mblnEnum = kind == BuilderKind::Enum;
  h.Trap([&] {
    lblPrefix->SetVisible(mblnEnum);
    txtPrefix->SetVisible(mblnEnum);
  });
  // The modules have to be listed before cboModule_Click runs at the end, because that looks up
  // the component named in the box.
  h.Trap(
      [&] { basGlobal::qloModulesList(cboModule.get(), basGlobal::mfStandardAndActive, "", true, false); });
  h.Trap([&] {
    if (mblnEnum) {
      // Puts the box back in case an earlier call for a Type had widened it.
      txtName->Move(mlngNameLeft, txtName->Top(), mlngNameWidth, txtName->Height());
      SetCaption("New enum");
      basGlobal::DataTypeList(*lstVars, false, "", true, false, true);
    } else {
      // No prefix box: the name takes its place and the members' width.
      txtName->Move(txtItems->Left(), txtName->Top(), txtItems->Width(), txtName->Height());
      SetCaption("New User-Defined Data Type");
      basGlobal::DataTypeList(*lstVars, false, "", false, false, true);
    }
  });
  h.Trap([&] { lblName->Move(txtName->Left(), lblName->Top(), txtName->Width(), lblName->Height()); });
  // Default first, then the rule: a Type for a class or form starts Private, as it must be there.
  h.Trap([&] {
    optAccessibility(accDefault).SetValue(true);
    cboModule_Click();
  });
}

// A Type outside a standard module can only be Private.
void frmEnumOrType::cboModule_Click() {
  vb::Handler h("frmEnumOrType.cboModule_Click");
  h.Trap([&] {
    auto component =
        ObjRef(ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents())->Item(cboModule->Text());
    // An Enum may be public in a module of any kind, so the component's type is not asked for
    // then.
    const bool open = mblnEnum || ObjRef(component)->Type() == ide::vbext_ct_StdModule;
    optAccessibility(accPublic).SetEnabled(open);
    optAccessibility(accDefault).SetEnabled(open);
    // Goes one way only: choosing a standard module afterwards enables the other options again but
    // leaves Private selected.
    if (!open) optAccessibility(accPrivate).SetValue(true);
  });
}

void frmEnumOrType::cmdOk_Click() {
  vb::Handler h("frmEnumOrType.cmdOk_Click");
  const std::string prefix = vb::Trim(txtPrefix->Text());
  const std::string name = vb::Trim(txtName->Text());
  int32_t answer = 0;
  // The prefix and the name are checked as one word, since together they form the new name, but
  // are handed on separately below.
  h.Trap([&] { answer = basQuillo::NewNameIsOK(prefix + name, mlngKind); });
  if (NameRefused(answer, *this, *txtName)) return;
  // Stays empty when Default is selected.
  std::string access;
  if (optAccessibility(accPublic).Value()) access = "Public";
  if (optAccessibility(accPrivate).Value()) access = "Private";
  // An error while writing leaves this false, so the dialog stays open with the input intact.
  bool written = false;
  h.Trap([&] {
    written = basQuillo::TypeEnumCodeInsert(name, mblnEnum, txtItems->Text(), cboModule->Text(), "", prefix,
                                            access);
  });
  // A block that could not be written (a new module's name prompt cancelled, say) keeps the dialog.
  if (written) ui::Unload(*this);
}

void frmEnumOrType::Form_KeyDown(int16_t& keyCode, int16_t) {
  ui::Control* active = ActiveControl();
  if (keyCode == ui::vbKeyEscape) {
    // A zeroed key goes no further; otherwise the list's own handler or the Cancel button could
    // act on the same Escape.
    keyCode = 0;
    if (active == lstVars.get()) {
      txtItems->SetFocus();
      lstVars->SetVisible(false);
    } else {
      ui::Unload(*this);
    }
  } else if (keyCode == ui::vbKeyReturn) {
    // The key is left as it is here: in the members it starts a new line, in the list
    // lstVars_KeyPress takes it as the choice.
    if (active == txtItems.get() || active == lstVars.get()) return;
    keyCode = 0;
    cmdOk_Click();
  }
}

void frmEnumOrType::txtItems_KeyPress(int16_t& keyAscii) {
  if (keyAscii != ' ') return;
  // Looks at the text in front of the caret, before the blank has gone in. "Count As" opens the
  // list; "Alias" does not, as " As" needs its own leading blank.
  const std::string before = vb::Left(txtItems->Text(), txtItems->SelStart());
  if (!vb::TextEquals(vb::Right(before, 3), " As")) return;
  // The blank goes in before the list takes the focus, which would leave it untyped.
  txtItems->SetSelText(" ");
  // The blank is already in the text, so the typed one is swallowed to avoid a second.
  keyAscii = 0;
  ShowList();
}

void frmEnumOrType::ShowList() {
  vb::Handler h("frmEnumOrType.ShowList");
  h.Trap([&] {
    // The selection is collapsed for a moment so that the caret's position is that of its start,
    // then restored so that the chosen type replaces it. This has to happen while the members
    // still have the focus, because GetCaretPos reports the caret of the focused window, relative
    // to that window.
    const int32_t length = txtItems->SelLength();
    txtItems->SetSelLength(0);
    int32_t x = 0, y = 0;
    ui::GetCaretPos(x, y);
    txtItems->SetSelLength(length);
    // The caret is in pixels; the dialog in twips.
    lstVars->Move(txtItems->Left() + x * ui::TwipsPerPixel, txtItems->Top() + (y + 16) * ui::TwipsPerPixel,
                  lstVars->Width(), lstVars->Height());
  });
  h.Trap([&] {
    // Shown first, as a hidden control cannot take the focus. If the placing above failed, the
    // list still opens where it last was.
    lstVars->SetVisible(true);
    lstVars->SetFocus();
  });
}

void frmEnumOrType::lstVars_KeyPress(int16_t& keyAscii) {
  if (keyAscii == ui::vbKeyReturn || keyAscii == ' ') {
    keyAscii = 0;
    TypeChosen();
  }
}

void frmEnumOrType::TypeChosen() {
  vb::Handler h("frmEnumOrType.lstVars_KeyPress");
  h.Trap([&] {
    // Without a chosen row nothing is inserted and the list stays open.
    if (lstVars->ListIndex() < 0) return;
    // Goes in at the caret, behind the blank typed earlier: "Count As " becomes "Count As Long".
    txtItems->SetSelText(lstVars->Text());
    txtItems->SetSelLength(0);
    lstVars->SetVisible(false);
    txtItems->SetFocus();
  });
}
