/*
 * Adds one member to an existing Enum or user-defined type. init chooses between the two kinds and
 * sets mblnEnum, which ItemSave uses to select the name check, the value check and the way of
 * writing. Both OK buttons run ItemSave and differ in whether the form unloads after a successful
 * write. The name sources are built anew on each save from the module's collections, with the
 * project's as fallback, so they follow the block chosen at that moment.
 */
#include "addin/statements/frmItemAdd.h"

#include "addin/codegen/list_helpers.h"
#include "addin/codegen/module_names.h"
#include "addin/codegen/name_checks.h"
#include "addin/model/clsEnum.h"
#include "addin/model/code_literal.h"
#include "addin/model/code_pane.h"
#include "addin/model/type_kinds.h"
#include "addin/services/app_info.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "addin/statements/basQuillo.h"
#include "addin/statements/name_answer.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/user.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {
constexpr int32_t kHelpContextId = 1140;
}  // namespace

frmItemAdd::frmItemAdd() : ui::Form("frmItemAdd") {
  Load.Connect([this] {
    mobjHelp = std::make_unique<clsHtmlHelpForForm>();
    vb::TryCall([&] { mobjHelp->init(*this, *cmdHelp, ""); });
    // Lives from Load to Unload; the GotFocus handler tests the pointer because the combo box can
    // outlast the helper.
    mobjComboExpand = std::make_unique<clsComboExpand>();
  });
  Unload.Connect([this](int16_t&) { mobjComboExpand.reset(); });
  cboList->GotFocus.Connect([this] {
    if (mobjComboExpand) mobjComboExpand->init(cboList);
  });
  cmdOk->Click.Connect([this] { ItemSave(true); });
  cmdNext->Click.Connect([this] { ItemSave(false); });
  cmdCancel->Click.Connect([this] { ui::Unload(*this); });
}

const std::shared_ptr<frmItemAdd>& frmItemAdd::Instance() {
  return ui::Default<frmItemAdd>();
}

void frmItemAdd::Design() {
  SetBorderStyle(ui::vbFixedDialog);
  SetHelpContextID(kHelpContextId);
  SetCaption("Add Const To Enum");
  Move(Left(), Top(), 5400, 2880);
  lblList->Move(120, 120, 5040, 240);
  cboList->Move(120, 360, 5040, 315);
  lblName->Move(120, 780, 2400, 240);
  txtName->Move(120, 1020, 2400, 285);
  lblDescription->SetCaption("&Description");
  lblDescription->Move(2640, 780, 2520, 240);
  txtDescription->Move(2640, 1020, 2520, 285);
  cmdOk->SetCaption("OK");
  cmdOk->SetDefault(true);
  cmdOk->Move(120, 1560, 1095, 375);
  cmdNext->SetCaption("OK && Ne&w");
  cmdNext->Move(1400, 1560, 1215, 375);
  cmdCancel->SetCaption("Cancel");
  cmdCancel->SetCancel(true);
  cmdCancel->Move(2800, 1560, 1095, 375);
  cmdHelp->SetCaption("Help");
  cmdHelp->Move(4060, 1560, 1095, 375);
}

void frmItemAdd::init(int32_t kind) {
  ui::Load(*this);
  vb::Handler h("frmItemAdd.Init");
  // Trapped apart from the captions below, so that an error while clearing the lists does not stop
  // the form from being set up for its kind.
  h.Trap([&] { basGlobal::FormListsClear(*this); });
  h.Trap([&] {
    mblnEnum = kind == BuilderKind::Enum;
    if (mblnEnum) {
      SetCaption("Add const to enum");
      lblList->SetCaption("&List of Enums");
      lblName->SetCaption("&Name of Const");
    } else {
      SetCaption("Add Item to User-Defined Data Type");
      lblList->SetCaption("&List of Types");
      lblName->SetCaption("&Name of Item");
    }
  });
}

namespace {

// The members of the Type of that name, the module's own or the project's.
basGlobal::NameSource TypeMembers(const std::string& typeName) {
  // Stays null if the type is in neither collection or the project lookup fails; TypeMemberNames
  // is then called with a null component and the type's name.
  std::shared_ptr<ide::VBComponent> component;
  vb::TryCall([&] {
    // The module's own collection is asked first, so its type wins over one of the same name in
    // the project.
    auto* found = basQuillo::ModuleTypes ? basQuillo::ModuleTypes->Find(typeName) : nullptr;
    if (!found && ProjectTypes) found = ProjectTypes->Find(typeName);
    if (found && *found)
      component = ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents()->Item((*found)->Module());
  });
  return basGlobal::TypeMemberNames(component, typeName);
}

// What a new member of the Enum of that name must not be named: every name its module's members
// take, but the Enum's own, which EnumItemAdd refuses by itself ("Item exist.").
basGlobal::NameSource EnumModuleNames(const std::string& enumName) {
  // Block and component are filled in separately: if the component lookup throws, the block is
  // still known and the filter below can be built.
  std::shared_ptr<DeclaredBlock> block;
  std::shared_ptr<ide::VBComponent> component;
  vb::TryCall([&] {
    auto* found = basQuillo::ModuleEnums ? basQuillo::ModuleEnums->Find(enumName) : nullptr;
    if (!found && ProjectEnums) found = ProjectEnums->Find(enumName);
    if (!found || !*found) return;
    block = *found;
    component = ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents()->Item(block->Module());
  });
  // An enum found in neither collection gives a source that reports no name as taken, leaving the
  // decision to the later steps.
  if (!block) return [](std::string_view) { return false; };
  auto own = std::static_pointer_cast<clsEnum>(block);
  return [names = basGlobal::ModuleMemberNames(component), own, enumName](std::string_view name) {
    return names(name) && !own->Items().Contains(enumName + "." + std::string(name));
  };
}

}  // namespace

// Saves the member in the order block chosen, name, value, write. Each refusal returns with the
// fields untouched, so the user can correct them. The flag close decides nothing until the write
// has succeeded.
void frmItemAdd::ItemSave(bool close) {
  if (cboList->Text().empty()) {
    ui::MsgBox("Choose Object Name.", ui::vbCritical + ui::vbOKOnly);
    vb::TryCall([&] { cboList->SetFocus(); });
    return;
  }
  std::string member = vb::Trim(txtName->Text());
  // Only the member's name (its first word) is checked; a value or a type after it is written whole.
  // A Type takes a member's name once; an Enum's member is a name of its whole module.
  std::vector<basGlobal::NameSource> names;
  names.push_back(mblnEnum ? EnumModuleNames(cboList->Text()) : TypeMembers(cboList->Text()));
  // For "Red = 1" the split at blanks gives "Red" as the name to check, while member keeps the
  // whole text for writing.
  const int32_t answer = basGlobal::CheckNewNameIsOK(vb::Split(member, " ").front(), false, false, names);
  if (NameRefused(answer, *this, *txtName)) return;
  // An Enum member's value is a Long constant expression, as VB reads it: refused with the reason.
  if (const size_t equals = member.find('='); mblnEnum && equals != std::string::npos) {
    // Takes what follows the first equals sign: "Red = 1" gives "1", and "Red =" gives an empty
    // value, which is refused without asking ValueRefusal. A member without an equals sign skips
    // this check.
    const std::string value = vb::Trim(member.substr(equals + 1));
    std::string refusal =
        value.empty() ? "Missing or incorrect value of Constant."
                      : basGlobal::ValueRefusal(value, "Long",
                                                basGlobal::ConstantValues(basQuillo::ModuleConsts, nullptr,
                                                                          basQuillo::ModuleEnums));
    if (!refusal.empty()) {
      ui::MsgBox(refusal, ui::vbExclamation, basGlobal::AppTitleGet());
      vb::TryCall([&] { txtName->SetFocus(); });
      return;
    }
  }
  // Joined on after the checks, so that an equals sign or a blank in the description is not read
  // as part of the member.
  if (!txtDescription->Text().empty()) member += basGlobal::TabIndentGet() + "'" + txtDescription->Text();
  // On failure the fields keep their text, description included, and the form stays open whichever
  // button was pressed.
  if (!basQuillo::EnumItemAdd(cboList->Text(), member, mblnEnum)) return;
  // Emptied for the next member; cboList is left alone, so several members can go into the same
  // block one after the other.
  txtName->SetText("");
  txtDescription->SetText("");
  vb::TryCall([&] { txtName->SetFocus(); });
  if (close) ui::Unload(*this);
}
