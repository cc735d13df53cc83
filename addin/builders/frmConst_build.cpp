// What the Constant Builder's OK does: the name check, the literal of the value, the line and where it
// goes (an Enum member into its block), the reports to the model and the parent, the clipboard and
// the paste at the caret.
#include "addin/builders/frmConst.h"

#include "addin/builders/target_module.h"
#include "addin/codegen/declaration_insertion.h"
#include "addin/codegen/enum_type_block.h"
#include "addin/codegen/line_insertion.h"
#include "addin/codegen/list_helpers.h"
#include "addin/codegen/module_names.h"
#include "addin/model/code_literal.h"
#include "addin/model/code_pane.h"
#include "addin/services/app_info.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/vbe.h"
#include "platform/ui/user.h"
#include "platform/vb/text.h"

std::string frmConst::BuildCodeLine(std::string& name, int32_t memberLine, const std::string& literal) {
  std::string keyword = "Const ";
  if (VarLevel() == 0) {
    if (Accessibility() == 1) keyword = "Public " + keyword;
    if (Accessibility() == 2) keyword = "Private " + keyword;
  }
  if (memberLine >= 1 && vb::TextEquals(TypeText(), "Long")) {
    // An Enum member: its value as typed, no keyword, no comment.
    name = vb::Trim(name);
    if (!txtValue->Text().empty()) name += " = " + txtValue->Text();
    return name;
  }
  std::string tail = vb::Trim(name);
  if (!TypeText().empty()) tail += " As " + TypeText();
  tail += " = " + literal;
  if (!txtDescription->Text().empty()) tail += basGlobal::TabIndentGet() + "'" + txtDescription->Text();
  name = tail;
  return keyword + tail;
}

bool frmConst::PressOK(bool paste) {
  bool done = false;
  vb::Handler h("frmConst.PressOK");
  h.Trap([&] {
    std::string block;
    int32_t memberLine = basQuillo::EnumOrTypeLineGet(true, block);
    const std::string name = vb::Left(vb::Trim(txtName->Text()), 255);
    std::string moduleName = vb::Trim(cboModule->Text());
    auto names = lists_.NameSources();
    // At module level (an Enum member too) the name must be new to the whole module.
    if (VarLevel() == 0)
      for (auto& source : builder_target::MemberNameSources(moduleName)) names.push_back(std::move(source));
    if (!builder_target::NameAccepted(*this, *txtName, name, names)) return;
    std::string literal;
    const int32_t index = basGlobal::ListFindExact(*cboDataType, TypeText());
    if (index >= 0) {
      vb::Variant value(txtValue->Text());
      int32_t varType = cboDataType->ItemData(index);
      literal = basGlobal::ValueToCodeLiteral(value, varType, lists_.ModuleConsts.get(), nullptr);
    }
    const bool enumMember = memberLine >= 1 && vb::TextEquals(TypeText(), "Long") &&
                            builder_target::IsSelectedComponent(moduleName);
    if (!enumMember) {
      memberLine = 0;
      if (literal.empty()) {
        ui::MsgBox("Missing or incorrect value of Constant.", ui::vbExclamation, basGlobal::AppTitleGet());
        vb::TryCall([&] { txtValue->SetFocus(); });
        return;
      }
    }
    // A value that makes a literal VB would still not take for the type is refused with the reason,
    // before anything is written.
    if (const std::string refusal = basGlobal::ValueRefusal(
            txtValue->Text(), enumMember ? "Long" : TypeText(),
            basGlobal::ConstantValues(lists_.ModuleConsts, lists_.ProcConsts, lists_.ModuleEnums));
        !refusal.empty()) {
      ui::MsgBox(refusal, ui::vbExclamation, basGlobal::AppTitleGet());
      vb::TryCall([&] { txtValue->SetFocus(); });
      return;
    }
    if (!enumMember && Accessibility() == 1 && !builder_target::IsStandardModule(moduleName)) {
      if (!builder_target::PrivateInstead(*cboAccessibility, name, "a constant", moduleName)) return;
      SetAccessibility(2);
    }
    const bool projectWide = Accessibility() == 1 && builder_target::IsStandardModule(moduleName);
    // What the parent will hear of, checked before anything is written.
    if (parent_ && projectWide) parent_.MembersCheck({"ArgInsert"});
    if (parent_ && !projectWide) parent_.MembersCheck({"AddNewConst", "ArgInsert"});
    std::string tail = name;
    std::string text = BuildCodeLine(tail, memberLine, literal);
    const bool moduleLevel = VarLevel() == 0;
    if (!basGlobal::VarConstCodeAdd(text, moduleName, moduleLevel, false, name, memberLine, false)) return;
    auto constant = std::make_shared<clsConstant>();
    constant->init(tail);
    constant->SetModuleName(moduleName);
    if (projectWide)
      vb::TryCall(
          [&] { ObjRef(ProjectConstants)->Add(constant, constant->Name()); });  // a known name is passed over
    else if (parent_)
      parent_.Notify("AddNewConst", {constant, moduleLevel}, "frmConst.PressOK");
    if (parent_) parent_.Notify("ArgInsert", {name}, "frmConst.PressOK");
    builder_target::NameToClipboard(name);
    if (!parent_ && (!suggested_name_.empty() || paste)) {
      if (paste) mfInsertConstInstance = true;
      if (!proc_scan_) mfInsertConstInstance = false;
      std::string pasted = name;
      const bool asked = mfInsertConstInstance;
      const std::string refused =
          basGlobal::InstanceAdd(ObjRef(VBInstance)->ActiveCodePane(), pasted, mfInsertConstInstance, false);
      mfInsertConstInstance = false;
      // Asked for at the caret, the name left out there is told, with the reason.
      if (asked && !refused.empty()) builder_target::PasteLeftOut(name, refused);
    }
    done = true;
  });
  return done;
}
