// The Argument Builder's default values (the known constants of the argument's type, and a new one
// made in a Constant Builder), and the argument added to the parent's procedure.
#include <unordered_set>

#include "addin/builders/frmArgument.h"
#include "addin/builders/frmConst.h"
#include "addin/builders/target_module.h"
#include "addin/codegen/header_arguments.h"
#include "addin/codegen/list_helpers.h"
#include "addin/codegen/module_names.h"
#include "addin/codegen/name_checks.h"
#include "addin/codegen/type_lists.h"
#include "addin/model/clsConstant.h"
#include "addin/model/code_literal.h"
#include "addin/model/type_kinds.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ui/user.h"
#include "platform/vb/data_types.h"
#include "platform/vb/text.h"

void frmArgument::DefaultValuesFill(const std::string& keep) {
  vb::TryCall([&] { cboDefaultValue->Clear(); });
  const std::string type = cboDataType->Text();
  std::string filter;
  if (!type.empty() && type != "Variant" && type != "(none)") {
    // The constants of a type that holds a value are offered by it (its name as the list writes it);
    // any other named type has none to offer.
    for (const vb::DataType& basic : vb::kDataTypes)
      if (type == basic.name) filter = type;
    if (filter.empty()) return;
  }
  vb::TryCall([&] { cboDefaultValue->AddItem(basGlobal::kNewConstant); });
  std::unordered_set<std::string> gathered;
  for (const ConstantCollection* constants : {ProjectConstants.get(), ModuleConsts.get(), ProcConsts.get()}) {
    if (!constants) continue;
    for (const auto& constant : *constants)
      vb::TryCall([&] {
        if (!gathered.insert(vb::LCase(constant->Name())).second) return;
        if (filter.empty() || vb::TextEquals(constant->Type_(), filter))
          cboDefaultValue->AddItem(constant->Name());
      });
  }
  if (!keep.empty()) vb::TryCall([&] { cboDefaultValue->SetText(keep); });
}

void frmArgument::cboDefaultValue_DropDown() {
  if (!refill_) return;
  DefaultValuesFill(cboDefaultValue->Text());
  refill_ = false;
}

void frmArgument::cboDefaultValue_Click() {
  if (!vb::TextEquals(cboDefaultValue->Text(), basGlobal::kNewConstant)) return;
  vb::Handler h("frmArgument.cboDefaultValue_Click");
  std::shared_ptr<frmConst> builder;
  h.Trap([&] { builder = std::make_shared<frmConst>(); });
  h.Trap([&] { ObjRef(builder)->SetParentForm(shared_from_this()); });
  h.Trap([&] { ObjRef(builder)->cmdOKAndPaste->SetEnabled(false); });
  h.Trap([&] {
    const std::string type = cboDataType->Text();
    ObjRef(builder)->init(vb::TextEquals(type, "(none)") ? std::string() : type);
  });
  h.Trap([&] { ObjRef(builder)->Show(ModalFlag, this); });
  h.Trap([&] {
    if (vb::TextEquals(cboDefaultValue->Text(), basGlobal::kNewConstant)) cboDefaultValue->SetText("");
  });
}

bool frmArgument::PressOK() {
  bool added = false;
  vb::Handler h("frmArgument.PressOK");
  h.Trap([&] {
    const std::string name = vb::Trim(txtName->Text());
    std::string type = vb::Trim(cboDataType->Text());
    if (vb::TextEquals(type, "(none)")) type.clear();
    auto arguments = ParentArguments();
    const std::shared_ptr<colArguments::Items_> listed(arguments, &arguments->Items());
    // The procedure's name as its dialog shows it now: a Function's names its result.
    std::string procedure, kind;
    if (auto parent = ParentForm()) {
      if (auto* box = dynamic_cast<ui::TextBox*>(parent->Controls().Find("txtName")))
        procedure = vb::Trim(box->Text());
      if (auto* box = dynamic_cast<ui::ComboBox*>(parent->Controls().Find("cboProcType"))) kind = box->Text();
    }
    const int32_t answer = basGlobal::CheckNewNameIsOK(
        name, false, false,
        ArgumentNameSources(basGlobal::NamesOf(listed), procedure, vb::TextEquals(kind, "Function")));
    if (answer == basGlobal::errNameMissing || answer == ui::vbNo) {
      vb::TryCall([&] { txtName->SetFocus(); });
      return;
    }
    if (answer == ui::vbCancel) {
      ui::Unload(*this);
      return;
    }
    // Kept after "Name is already used.": the list is keyed by name and cannot take it twice.
    if (listed->Find(name))
      vb::Raise(vb::errDuplicateKey, "frmArgument",
                "The procedure already has an argument named " + name + ".");
    // Scanned again first: a constant just made in a Constant Builder may be the default.
    InitVariables();
    if (!ArgumentCompiles(type)) return;
    const int32_t selected = cboDataType->ListIndex();
    int32_t varType = selected >= 0 ? cboDataType->ItemData(selected) : 0;
    vb::Variant value(cboDefaultValue->Text());
    const std::string literal = basGlobal::ValueToCodeLiteral(value, varType, ModuleConsts.get(), nullptr);
    const int32_t count = arguments->Count();
    arguments->Add(name, type, Ticked(*chkOptional), literal, Ticked(*chkArray), Ticked(*chkParamArray),
                   count + 1, chkByVal());
    ui::CallByName(ObjRef(ParentForm()), "ArgumentsList", {count});
    type_chosen_ = false;
    added = true;
  });
  return added;
}

bool frmArgument::ArgumentCompiles(const std::string& type) {
  // A Private Type of the procedure's module is in no list: the module the builder writes to says.
  std::string module;
  if (auto parent = ParentForm())
    if (auto* box = dynamic_cast<ui::ComboBox*>(parent->Controls().Find("cboModule")))
      module = vb::Trim(box->Text());
  const vb::ConstantLookup constants = basGlobal::ConstantValues(ModuleConsts, ProcConsts, ModuleEnums);
  const auto reading = builder_target::TypeAccepted(*cboDataType, type, cboDataType.get(), module, false,
                                                    "an argument", constants);
  if (!reading) return false;
  const auto refusal = builder_target::ArgumentRefused(
      {vb::Trim(txtName->Text()), type, type.empty() ? 0 : reading->kind, chkByVal(), Ticked(*chkOptional),
       Ticked(*chkArray), cboDefaultValue->Text()},
      constants);
  if (!refusal) return true;
  ui::MsgBox(refusal->text, ui::vbOKOnly | ui::vbExclamation);
  vb::TryCall([&] {
    if (refusal->fix == "Optional")
      chkOptional->SetFocus();
    else if (refusal->fix == "ByVal")
      optByVal(1).SetFocus();
    else
      cboDefaultValue->SetFocus();
  });
  return false;
}
