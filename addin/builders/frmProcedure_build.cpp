// What the Procedure Builder's OK does: the dialog copied into the model, the name and the argument
// order checked, the target module found or created, the code generated and written; in Method mode
// the method handed back to the Class Builder instead. The name ends on the clipboard.
#include "addin/builders/frmProcedure.h"
#include "addin/builders/target_module.h"
#include "addin/codegen/clsClass.h"
#include "addin/codegen/colProcedures.h"
#include "addin/codegen/declaration_insertion.h"
#include "addin/codegen/error_handlers.h"
#include "addin/codegen/list_helpers.h"
#include "addin/codegen/type_lists.h"
#include "addin/model/model_lookups.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/services/object_ref.h"
#include "platform/ide/vbe.h"
#include "platform/ui/listview.h"
#include "platform/ui/user.h"
#include "platform/vb/text.h"

namespace {

constexpr const char* kOrderMessages[] = {
    "", "After the optional argument all subsequent arguments must also be optional.",
    "ParamArray argument is used only as the last argument."};

bool Ticked(const ui::CheckBox& box) {
  return box.Value() == ui::vbChecked;
}

}  // namespace

bool frmProcedure::PressOk() {
  bool done = false;
  vb::Handler h("frmProcedure.PressOk");
  h.Trap([&] {
    ModelFromControls();
    if (!ProcBuild()) return;
    if (!mfIsMethod) {
      // Create has reported why it wrote nothing; the dialog keeps every entry for another try.
      if (!Procedure->Create(code_, ObjRef(VBInstance)->ActiveVBProject(), to_end_of_module_, set_cursor_))
        return;
      if (Procedure->ModuleNameConstant) basGlobal::ModuleNameConstAdd(Procedure->ModuleName, false);
    }
    builder_target::NameToClipboard(Procedure->Name);
    done = true;
  });
  return done;
}

void frmProcedure::ModelFromControls() {
  auto& model = *Procedure;
  model.Name = vb::Trim(txtName->Text());
  model.ModuleName = vb::Trim(cboModule->Text());
  model.ReturnValueType = cboReturnValueType->Enabled() && cboReturnValueType->Text() != "(none)"
                              ? cboReturnValueType->Text()
                              : "";
  model.ProcType = cboProcType->Text();
  model.PropertyType.clear();
  model.IncludeComment = Ticked(*chkAddHeader);
  model.IncludeErrorHandler = has_error_handler_;
  model.ErrorHandlerFile = cboAddErrorHandler->Text();
  model.IncludeHourglass = Ticked(*chkAddHourglass);
  model.ModuleNameConstant = Ticked(*chkAddModuleConstant);
  model.ProcedureNameConstant = Ticked(*chkAddProcedureConstant);
  model.AddReturnStatement = Ticked(*chkAddReturnStatement);
  model.IsStatic = is_static_;
  model.Description = txtDescription->Text();
  model.ArgumentsOnSeparateLine = Ticked(*chkArgumentsOnSeparateLine);
}

bool frmProcedure::ProcBuild() {
  bool built = false;
  vb::Handler h("frmProcedure.ProcBuild");
  h.Trap([&] {
    // A name the target module already has would not compile ("Ambiguous name detected"); one another
    // module uses is legal. A method goes to no module here.
    // A method is new to the class being built: its other methods and its properties.
    std::vector<basGlobal::NameSource> names;
    if (mfIsMethod) {
      const auto host = HostClass();
      names = {host->MethodNames(selected_method_.get()), host->PropertyNames()};
    } else {
      names = builder_target::MemberNameSources(vb::Trim(cboModule->Text()));
    }
    // A Function's name is its result's variable: an argument of that name is asked about as a second
    // argument of one name is.
    if (vb::TextEquals(Procedure->ProcType, "Function")) {
      const auto arguments = Procedure->Arguments();
      const std::shared_ptr<colArguments::Items_> listed(arguments, &arguments->Items());
      names.push_back(basGlobal::NamesOf(listed));
    }
    if (!builder_target::NameAccepted(*this, *txtName, Procedure->Name, names)) return;
    if (!Procedure->ReturnValueType.empty() &&
        !builder_target::TypeAccepted(*cboReturnValueType, Procedure->ReturnValueType,
                                      cboReturnValueType.get(), vb::Trim(cboModule->Text()), false,
                                      "a Function's result", {}))
      return;
    if (const int32_t order = Procedure->ArgumentsOrderIsBad()) {
      ui::MsgBox(std::string(kOrderMessages[order]) + vb::vbCrLf + "Please reorder the arguments list.",
                 ui::vbOKOnly | ui::vbExclamation);
      return;
    }
    if (!ScopeCompiles()) return;
    ErrorHandlerGet();
    if (!mfIsMethod) {
      Procedure->ModuleName = ModuleResolve(vb::Trim(cboModule->Text()));
      if (Procedure->ModuleName.empty()) return;
    }
    // The return line's form follows the kind: a typed private Enum of the module is in no list.
    Procedure->ReturnValueKind =
        basGlobal::TypeKindGet(Procedure->ReturnValueType, cboReturnValueType.get(), Procedure->ModuleName);
    if (mfIsMethod) {
      MethodHandBack();
      built = true;
      return;
    }
    code_ = Procedure->GenerateCode();
    built = true;
  });
  return built;
}

bool frmProcedure::ScopeCompiles() {
  std::vector<std::string> types = {Procedure->ReturnValueType};
  for (const auto& argument : *Procedure->Arguments()) types.push_back(argument->ValueType);
  // A module still to be made is a standard module unless a class module is asked for.
  const std::string module = vb::Trim(cboModule->Text());
  const bool standard = !mfIsMethod && !vb::TextEquals(module, "<New Class Module>") &&
                        builder_target::IsStandardModule(module);
  const auto scope = builder_target::ScopeFor(*cboAccessibility, Procedure->AccessibleType, Procedure->Name,
                                              types, "procedure", module, standard);
  if (!scope) return false;
  if (*scope != Procedure->AccessibleType) {
    Procedure->AccessibleType = *scope;
    SetAccessibility(basGlobal::ListFindExact(*cboAccessibility, *scope));
  }
  return true;
}

void frmProcedure::ErrorHandlerGet() {
  if (!has_error_handler_) return;
  Procedure->ErrorHandler = basGlobal::ErrorHandlerTextGet(cboAddErrorHandler->Text());
  Procedure->ErrorHandlerFile = cboAddErrorHandler->Text();
}

std::string frmProcedure::ModuleResolve(const std::string& text) {
  auto created = [](const char* prompt, int32_t kind) {
    const std::string name = vb::Trim(ui::InputBox(prompt, "Quillo").value_or(""));
    return name.empty() ? std::string() : basGlobal::ModuleCreate(name, kind, false);
  };
  if (vb::TextEquals(text, "<New Module>")) return created("Name of Module", 1);
  if (vb::TextEquals(text, "<New Class Module>")) return created("Name of Class Module", 2);
  if (basGlobal::ComponentExists(text)) return text;
  if (ui::MsgBox("Create module " + text + "?", ui::vbOKCancel | ui::vbQuestion) != ui::vbOK) return {};
  // A typed name of no component is always a standard module.
  return basGlobal::ModuleCreate(text, 1, true);
}

std::shared_ptr<clsClass> frmProcedure::HostClass() {
  return ObjRef(ui::CallByName(LateBound::FormNamed("frmClass"), "Class").As<clsClass>());
}

void frmProcedure::MethodHandBack() {
  auto classBuilder = LateBound::FormNamed("frmClass");
  auto theClass = HostClass();
  if (!selected_method_) {
    if (Procedure->ModuleNameConstant) theClass->ModuleNameConstant = true;
    theClass->Methods()->Add(Procedure);
  } else {
    auto& method = *selected_method_;
    const auto& model = *Procedure;
    method.Name = model.Name;
    method.AccessibleType = model.AccessibleType;
    method.ProcType = model.ProcType;
    method.ReturnValueType = model.ReturnValueType;
    method.ReturnValueKind = model.ReturnValueKind;
    if (vb::TextEquals(method.ProcType, "Property")) method.PropertyType = model.PropertyType;
    method.SetArguments(Procedure->Arguments());
    method.Description = model.Description;
    method.IncludeComment = model.IncludeComment;
    method.IncludeErrorHandler = model.IncludeErrorHandler;
    method.ErrorHandlerFile = model.ErrorHandlerFile;
    method.ErrorHandler = model.ErrorHandler;
    method.IncludeHourglass = model.IncludeHourglass;
    method.IsStatic = model.IsStatic;
    method.ModuleNameConstant = model.ModuleNameConstant;
    method.ProcedureNameConstant = model.ProcedureNameConstant;
    method.AddReturnStatement = model.AddReturnStatement;
    method.ArgumentsOnSeparateLine = model.ArgumentsOnSeparateLine;
  }
  ui::CallByName(classBuilder, "MethodsList");
  if (selected_method_) return;
  auto* methods = dynamic_cast<ui::ListView*>(&classBuilder->Controls().Item("lvMethods"));
  if (!methods) vb::Raise(vb::errTypeMismatch, "frmProcedure", "lvMethods is not a list view");
  if (const int32_t count = methods->ListItems().Count(); count > 0)
    methods->ListItems().Item(count)->SetSelected(true);
}
