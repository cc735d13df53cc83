// What the Property Builder's OK and OK & New do: the name check, the target module (made when
// asked), the property written into it or handed to the Class Builder, the name on the clipboard.
#include "addin/builders/frmProperty.h"

#include "addin/builders/target_module.h"
#include "addin/codegen/clsClass.h"
#include "addin/codegen/declaration_insertion.h"
#include "addin/codegen/error_handlers.h"
#include "addin/codegen/line_insertion.h"
#include "addin/codegen/list_helpers.h"
#include "addin/codegen/name_checks.h"
#include "addin/codegen/property_insertion.h"
#include "addin/codegen/type_lists.h"
#include "addin/model/model_lookups.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/vbe.h"
#include "platform/ui/user.h"
#include "platform/vb/text.h"

bool frmProperty::PressOK() {
  bool done = false;
  vb::Handler h("PressOK");
  h.Trap([&] {
    const std::string name = vb::Trim(txtName->Text());
    auto names = module_names_;
    // Hosted, the property must be new to the class's methods; a second property of its name is
    // refused when it is stored.
    if (parent_)
      names.push_back(ObjRef(ui::CallByName(parent_.Get(), "Class").As<clsClass>())->MethodNames());
    if (!builder_target::NameAccepted(*this, *txtName, name, names)) return;
    // What is written is the name the box shows, even when the type handler last rewrote it.
    ObjRef(property_)->Name = name;
    if (const std::string refusal = property_->MemberNameRefusal(module_names_); !refusal.empty()) {
      ui::MsgBox(refusal, ui::vbExclamation);
      vb::TryCall([&] { txtName->SetFocus(); });
      return;
    }
    if (!builder_target::TypeAccepted(*cboDataType, property_->datatype, cboDataType.get(),
                                      vb::Trim(cboModule->Text()), false, "a property", {}))
      return;
    if (!parent_ && vb::Trim(cboModule->Text()).empty()) {
      ui::MsgBox("Missing Class Module Name.", ui::vbExclamation);
      return;
    }
    if (!ScopeCompiles()) return;
    // A template that cannot be expanded is reported before a module is made or a line written.
    if (!ErrorHandlerGet()) return;
    if (!parent_) {
      if (!ModuleGetOrCreate()) return;
      // A private Enum or Type of the target module is in no list, yet it is a value.
      property_->DataType2 =
          basGlobal::TypeKindGet(property_->datatype, cboDataType.get(), property_->ModuleName);
      if (property_->ModuleNameConstant) basGlobal::ModuleNameConstAdd(property_->ModuleName, false);
      // It reported why; the dialog stays open with the developer's choices.
      if (!basGlobal::BuildPropCodeLines(*property_, add_to_end_)) return;
    } else {
      if (!HostedStore(name)) return;
    }
    builder_target::NameToClipboard(name);
    if (!parent_ && !initial_name_.empty()) {
      std::string text = name;
      basGlobal::InstanceAdd(ObjRef(VBInstance)->ActiveCodePane(), text, false, false);
    }
    done = true;
  });
  return done;
}

bool frmProperty::ScopeCompiles() {
  // Hosted, the property goes into the class being built; a module still to be made is a class module.
  const std::string module = vb::Trim(cboModule->Text());
  const bool standard =
      !parent_ && basGlobal::ComponentExists(module) && builder_target::IsStandardModule(module);
  const auto scope = builder_target::ScopeFor(*cboAccessibility, property_->AccessibleType, property_->Name,
                                              {property_->datatype}, "property", module, standard);
  if (!scope) return false;
  if (*scope != property_->AccessibleType) {
    property_->AccessibleType = *scope;
    ComboListIndexSet(*cboAccessibility, basGlobal::ListFindExact(*cboAccessibility, *scope));
  }
  return true;
}

bool frmProperty::ModuleGetOrCreate() {
  std::string module = vb::Trim(cboModule->Text());
  if (vb::TextEquals(module, "<New Class Module>")) {
    const auto answer = ui::InputBox("Name of Class Module", "Quillo");
    if (!answer || vb::Trim(*answer).empty()) return false;
    module = basGlobal::ModuleCreate(vb::Trim(*answer), 2, true);
  } else if (!basGlobal::ComponentExists(module)) {
    if (ui::MsgBox("Create class module " + module + "?", ui::vbOKCancel + ui::vbQuestion) == ui::vbCancel)
      return false;
    module = basGlobal::ModuleCreate(module, 2, true);
  }
  // The IDE would not add the module: nothing to write into.
  if (module.empty()) return false;
  property_->ModuleName = module;
  return true;
}

bool frmProperty::ErrorHandlerGet() {
  vb::Handler h("frmProperty.ErrorHandlerGet");
  return h.Trap([&] {
    if (!has_error_handler_) return;
    property_->ErrorHandler = basGlobal::ErrorHandlerTextGet(cboAddErrorHandler->Text());
    property_->ErrorHandlerFile = cboAddErrorHandler->Text();
  });
}

bool frmProperty::HostedStore(const std::string& name) {
  auto properties = ObjRef(ui::CallByName(parent_.Get(), "Class").As<clsClass>())->Properties();
  // A second property of one name would not compile: the developer is told and may rename it.
  for (const auto& other : *properties)
    if (other != edited_ && vb::TextEquals(other->Name, name)) {
      ui::MsgBox("The class already has a property named '" + name + "'.", ui::vbExclamation);
      vb::TryCall([&] { txtName->SetFocus(); });
      return false;
    }
  if (!edited_) {
    properties->Add(property_);
  } else {
    edited_->TakeEdit(*property_);
  }
  ui::CallByName(parent_.Get(), "PropertiesList");
  return true;
}

void frmProperty::cmdOKAndNew_Click() {
  vb::Handler h("frmProperty.cmdOKAndNew_Click");
  saved_access_ = cboAccessibility->ListIndex();
  saved_static_ = cboStatic->ListIndex();
  saved_error_handler_ = cboAddErrorHandler->ListIndex();
  if (!PressOK()) {
    saved_access_ = saved_static_ = saved_error_handler_ = -1;
    return;
  }
  h.Trap([&] { init(parent_.Get(), module_name_); });
  // The next property takes these choices as if the developer had picked them again.
  h.Trap([&] {
    if (saved_access_ != -1) cboAccessibility->SetListIndex(saved_access_);
  });
  h.Trap([&] {
    if (saved_static_ != -1) cboStatic->SetListIndex(saved_static_);
  });
  h.Trap([&] {
    if (saved_error_handler_ != -1) cboAddErrorHandler->SetListIndex(saved_error_handler_);
  });
  saved_access_ = saved_static_ = saved_error_handler_ = -1;
  h.Trap([&] {
    txtName->SetText("");
    txtName->SetFocus();
  });
}
