// What the Variable Builder's OK does: the name check, the declaration line and where it goes, a new
// argument in the header of the procedure at the caret, the object lines, the reports to the model and
// the parent, the clipboard and the paste at the caret.
#include "addin/builders/frmVar.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "addin/builders/target_module.h"
#include "addin/codegen/clsArgument.h"
#include "addin/codegen/cursor_marker.h"
#include "addin/codegen/declaration_insertion.h"
#include "addin/codegen/enum_type_block.h"
#include "addin/codegen/event_procedure.h"
#include "addin/codegen/fragment_merge.h"
#include "addin/codegen/header_arguments.h"
#include "addin/codegen/line_insertion.h"
#include "addin/codegen/list_helpers.h"
#include "addin/codegen/module_names.h"
#include "addin/codegen/type_lists.h"
#include "addin/codegen/type_scope.h"
#include "addin/model/code_literal.h"
#include "addin/model/code_pane.h"
#include "addin/model/model_lookups.h"
#include "addin/model/type_kinds.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/user.h"
#include "platform/vb/code_statements.h"
#include "platform/vb/text.h"

std::string frmVar::BuildCodeLine(std::string& name) {
  std::string keyword;
  if (VarLevel() == 0) {
    switch (Accessibility()) {
      case 1: keyword = "Public "; break;
      case 2: keyword = "Private "; break;
      default: keyword = "Dim ";
    }
  } else {
    keyword = IsStatic() ? "Static " : "Dim ";
  }
  std::string tail = vb::Trim(txtName->Text());
  if (Ticked(*chkArray)) tail += "(" + txtDimensions->Text() + ")";
  if (!TypeText().empty()) tail += " As " + TypeText();
  if (!txtLength->Text().empty()) tail += " * " + txtLength->Text();
  if (!txtDescription->Text().empty()) tail += basGlobal::TabIndentGet() + "'" + txtDescription->Text();
  name = tail;
  return keyword + tail;
}

bool frmVar::PressOK(bool paste) {
  bool done = false;
  vb::Handler h("frmVar.PressOK");
  h.Trap([&] {
    const std::string name = vb::Trim(txtName->Text());
    std::string moduleName = vb::Trim(cboModule->Text());
    const int32_t level = VarLevel();
    std::string blockName;
    int32_t memberLine = level == 2 ? 0 : basQuillo::EnumOrTypeLineGet(false, blockName);
    if (memberLine >= 1 && !builder_target::IsSelectedComponent(moduleName)) memberLine = 0;
    if (!builder_target::NameAccepted(*this, *txtName, name, NameSources(moduleName, memberLine, blockName)))
      return;
    // The type as typed is read as if chosen: its module, its length, what VB takes of it here.
    const vb::ConstantLookup constants =
        basGlobal::ConstantValues(lists_.ModuleConsts, lists_.ProcConsts, lists_.ModuleEnums);
    std::string typed = TypeText();
    if (!txtLength->Text().empty()) typed += " * " + txtLength->Text();
    const std::string target = level == 2 || moduleName.empty() ? ActiveModuleName() : moduleName;
    const auto type = builder_target::TypeAccepted(*cboDataType, typed, cboDataType.get(), target, level != 2,
                                                   "an argument", constants);
    if (!type || !BoundsAccepted(constants)) return;
    if (level == 2) {
      if (!ArgumentAdd(type->kind)) return;
      // The chooser that opened the builder goes on with the new argument (a With block for it).
      if (parent_ && parent_.IsSelectionList()) {
        auto variable = std::make_shared<clsVariable>();
        variable->init(name);
        ParentReport(variable, false, false);
      }
    } else {
      if (memberLine == 0 && !PublicMemberCompiles(name, target, *type)) return;
      std::string tail;
      const std::string line = BuildCodeLine(tail);
      const bool projectWide = Accessibility() == 1 && builder_target::IsStandardModule(moduleName);
      // What the parent will hear of, checked before anything is written.
      if (memberLine == 0) ParentMembersCheck(projectWide);
      std::string text = memberLine >= 1 ? tail : line;
      if (!basGlobal::VarConstCodeAdd(text, moduleName, level == 0, true, name, memberLine, false)) return;
      if (memberLine == 0) {
        auto variable = std::make_shared<clsVariable>();
        variable->init(tail);
        variable->SetModuleName(moduleName);
        ParentReport(variable, projectWide, level == 0);
      }
    }
    ObjectLinesAdd(name, Ticked(*chkNew), Ticked(*chkNothing), Ticked(*chkWith));
    builder_target::NameToClipboard(name);
    auto pane = ObjRef(VBInstance)->ActiveCodePane();
    std::string text = name;
    std::string refused;
    if (insert_instance_) {
      text += " ";
      refused = basGlobal::InstanceAdd(pane, text, true, false);
    } else if (paste) {
      refused = basGlobal::InstanceAdd(pane, text, true, false);
    } else if (!parent_ && !suggested_name_.empty()) {
      basGlobal::InstanceAdd(pane, text, false, false);
    }
    // Asked for at the caret, the name left out there is told, with the reason.
    if (!refused.empty()) builder_target::PasteLeftOut(name, refused);
    done = true;
  });
  return done;
}

bool frmVar::PublicMemberCompiles(const std::string& name, const std::string& moduleName,
                                  const basGlobal::TypeReading& type) {
  if (VarLevel() != 0 || Accessibility() != 1) return true;
  // A type the module keeps to itself: the Procedure Builder's question for it.
  const auto scope =
      builder_target::ScopeFor(*cboAccessibility, "Public", name, {type.name}, "variable", moduleName, true);
  if (!scope) return false;
  if (vb::TextEquals(*scope, "Private")) {
    SetAccessibility(itemPrivate);
    return true;
  }
  if (builder_target::IsStandardModule(moduleName)) return true;
  std::string what;
  if (Ticked(*chkArray))
    what = "an array";
  else if (!type.length.empty())
    what = "a fixed-length string";
  else if (type.kind == BuilderKind::UserDefinedType)
    what = "of the user-defined type " + type.name;
  else
    return true;
  if (!builder_target::PrivateInstead(*cboAccessibility, name, what, moduleName)) return false;
  SetAccessibility(itemPrivate);
  return true;
}

bool frmVar::BoundsAccepted(const vb::ConstantLookup& constants) {
  if (VarLevel() == 2 || !Ticked(*chkArray)) return true;
  const auto refused = vb::ArrayBoundsRefusal(txtDimensions->Text(), constants);
  if (!refused) return true;
  const std::string text =
      refused->message == "Range has no values"
          ? refused->part +
                " has no values, its lower bound above its upper one: VB refuses it (\"Range has no "
                "values\")."
          : refused->part + ": VB takes bounds of whole numbers or constants only, 1 To 10 (\"" +
                refused->message + "\").";
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation);
  vb::TryCall([&] { txtDimensions->SetFocus(); });
  return false;
}

std::string frmVar::ActiveModuleName() const {
  std::string name;
  vb::TryCall([&] { name = builder_target::ActiveModule()->Name(); });
  return name;
}

std::vector<basGlobal::NameSource> frmVar::NameSources(const std::string& moduleName, int32_t memberLine,
                                                       const std::string& blockName) const {
  // A member of a Type clashes only with the Type's own members.
  if (memberLine >= 1) return {basGlobal::TypeMemberNames(builder_target::TargetComponent(""), blockName)};
  auto names = lists_.NameSources();
  // A new argument: the Argument Builder's check, the procedure's arguments and its result's name.
  if (VarLevel() == 2 && proc_def_) {
    const auto arguments = ObjRef(proc_def_->ProcArguments());
    const std::shared_ptr<Ky_ProcArguments::Items_> listed(arguments, &arguments->Items());
    for (auto& source : ArgumentNameSources(basGlobal::NamesOf(listed), proc_name_,
                                            proc_kind_ == ide::vbext_pk_Get || proc_def_->ProcIsFunction()))
      names.push_back(std::move(source));
  }
  if (VarLevel() == 0)
    for (auto& source : builder_target::MemberNameSources(moduleName)) names.push_back(std::move(source));
  return names;
}

void frmVar::ParentMembersCheck(bool projectWide) const {
  if (!parent_) return;
  if (parent_.IsSelectionList()) {
    if (basGlobal::ListFindExact(*cboDataType, TypeText()) >= 0) parent_.MembersCheck({"NewVariable"});
    return;
  }
  if (projectWide)
    parent_.MembersCheck({"ArgInsert"});
  else
    parent_.MembersCheck({"AddNewVar", "ArgInsert"});
}

void frmVar::ParentReport(const std::shared_ptr<clsVariable>& variable, bool projectWide, bool moduleLevel) {
  if (projectWide) {
    // A name the project already knows is passed over.
    vb::TryCall([&] { ObjRef(ProjectVariables)->Add(variable, variable->Name()); });
  } else if (parent_ && !parent_.IsSelectionList()) {
    parent_.Notify("AddNewVar", {variable, moduleLevel}, "frmVar.PressOK");
  }
  if (!parent_) return;
  if (parent_.IsSelectionList()) {
    const int32_t index = basGlobal::ListFindExact(*cboDataType, TypeText());
    if (index >= 0)
      parent_.Notify("NewVariable", {variable->Name(), cboDataType->ItemData(index)}, "frmVar.PressOK");
  } else {
    parent_.Notify("ArgInsert", {variable->Name(), TypeText()}, "frmVar.PressOK");
  }
}

void frmVar::CurrentProcArgGet() {
  proc_def_from_project_ = false;
  if (!in_proc_) return;
  vb::Handler h("frmVar.CurrentProcArgGet");
  h.Trap([&] {
    std::shared_ptr<Ky_ProcDef>* found = lists_.ModuleProcs ? lists_.ModuleProcs->Find(proc_name_) : nullptr;
    if (!found && ProjectProcs) {
      found = ProjectProcs->Find(proc_name_);
      proc_def_from_project_ = found != nullptr;
    }
    // A property of a class or a form is in neither list: the module's procedures are read for it.
    std::shared_ptr<ProcCollection> all;
    if (!found) {
      all = basGlobal::ModuleProperProcsGet(nullptr, true);
      found = all ? all->Find(proc_name_) : nullptr;
    }
    if (!found) return;
    proc_def_ = *found;
    if (cboArgument->ListCount() > 0) cboArgument->Clear();
    cboArgument->AddItem("");
    for (const auto& argument : ObjRef(proc_def_->ProcArguments())->Items())
      cboArgument->AddItem(argument->Name());
  });
}

void frmVar::OptionalSet() {
  vb::Handler h("frmVar.OptionalSet");
  h.Trap([&] {
    if (!proc_def_) return;
    const auto& arguments = ObjRef(proc_def_->ProcArguments())->Items();
    auto tick = [&](bool on) {
      const int16_t value = on ? ui::vbChecked : ui::vbUnchecked;
      if (chkOptional->Value() != value) chkOptional->SetValue(value);
    };
    const int32_t k = cboArgument->Text().empty() ? 0 : cboArgument->ListIndex();
    if (k >= 2) {
      if (arguments.Item(k - 1)->IsOptional())
        tick(true);
      else if (!arguments.Item(k)->IsOptional())
        tick(false);
    } else if (k <= 0) {
      if (arguments.Count() > 0 && arguments.Item(arguments.Count())->IsOptional()) tick(true);
    }
  });
}

bool frmVar::ArgumentAdd(int32_t typeKind) {
  bool added = false;
  vb::Handler h("frmVar.ArgumentAdd");
  h.Trap([&] {
    clsArgument argument;
    auto module = builder_target::ActiveModule();
    // A property's procedures take the same arguments (a Let or Set one more): one alone cannot
    // take a new one. The developer chooses another level; the dialog keeps what was typed.
    for (auto kind : {ide::vbext_pk_Get, ide::vbext_pk_Let, ide::vbext_pk_Set})
      if (proc_kind_ != ide::vbext_pk_Proc && kind != proc_kind_ &&
          vb::TryCall([&] { module->ProcStartLine(proc_name_, kind); }).first) {
        ui::MsgBox("An argument added to one procedure of the property " + proc_name_ +
                       " would make its procedures disagree, which VB refuses: nothing was written.",
                   ui::vbOKOnly | ui::vbExclamation);
        return;
      }
    // VB calls an event procedure with the event's arguments: one more is refused.
    if (basGlobal::IsEventProcedure(module->Parent(), proc_name_)) {
      ui::MsgBox(proc_name_ +
                     " is an event procedure: VB passes it the event's own arguments and refuses one more. "
                     "Nothing was written.",
                 ui::vbOKOnly | ui::vbExclamation);
      return;
    }
    if (!proc_def_ && in_proc_) CurrentProcArgGet();
    if (!proc_def_) {
      ui::MsgBox("No argument can be added to the procedure at the caret: nothing was written.",
                 ui::vbOKOnly | ui::vbExclamation);
      return;
    }
    const std::string header = proc_def_->ProcDef();
    const int32_t start = proc_def_->ProcDefStartLine();
    const int32_t oldCount = proc_def_->ProcDefCountOfLines();
    // The lines given up must be the header the new one is made from.
    if (oldCount < 1 || module->Lines(start, oldCount) != header)
      vb::Raise(vb::errInvalidCall, "frmVar",
                "The header of " + proc_def_->Name() + " is not where it was read");

    const int32_t index = basGlobal::ListFindExact(*cboDataType, TypeText());
    const int32_t typeData = index >= 0 ? cboDataType->ItemData(index) : 0;
    argument.Name = vb::Trim(txtName->Text());
    argument.ValueType = TypeText();
    argument.IsByVal = Ticked(*chkByVal);
    argument.IsOptional = Ticked(*chkOptional);
    argument.IsParamArray = Ticked(*chkParamArray);
    argument.IsArray = Ticked(*chkArray);
    if (!txtDefault->Text().empty()) {
      vb::Variant value(txtDefault->Text());
      int32_t varType = typeData;
      argument.DefaultValue =
          basGlobal::ValueToCodeLiteral(value, varType, lists_.ModuleConsts.get(), nullptr);
    }
    const std::string typeModule = module->Parent() ? module->Parent()->Name() : std::string();
    builder_target::ArgumentChoice choice{
        argument.Name,     argument.ValueType,  argument.ValueType.empty() ? 0 : typeKind,
        argument.IsByVal,  argument.IsOptional, argument.IsArray,
        txtDefault->Text()};
    if (const auto refusal = builder_target::ArgumentRefused(
            choice, basGlobal::ConstantValues(lists_.ModuleConsts, lists_.ProcConsts, lists_.ModuleEnums))) {
      ui::MsgBox(refusal->text, ui::vbOKOnly | ui::vbExclamation);
      return;
    }
    // A type its module keeps to itself, which the procedure's scope does not take: the Procedure
    // Builder's reason; this builder changes no procedure's scope.
    if (const auto conflict = basGlobal::TypeScopeConflict(
            {argument.ValueType}, std::string(vb::HeaderOf(header).scope), "procedure", typeModule,
            builder_target::IsStandardModule(typeModule))) {
      ui::MsgBox(conflict->reason + vb::vbCrLf + "Choose another type, or make " + proc_name_ + " " +
                     conflict->scope + " first.",
                 ui::vbOKOnly | ui::vbExclamation);
      return;
    }
    const int32_t before = cboArgument->Text().empty() ? 0 : cboArgument->ListIndex();
    // The dialog's boxes keep most orders VB refuses from being chosen, but not all of them.
    std::vector<ArgumentShape> order;
    const auto& arguments = ObjRef(proc_def_->ProcArguments())->Items();
    for (int32_t k = 1; k <= arguments.Count(); ++k)
      order.push_back(
          {arguments.Item(k)->Name(), arguments.Item(k)->IsOptional(), arguments.Item(k)->IsParamArray()});
    const size_t at = before >= 1 ? std::min(static_cast<size_t>(before) - 1, order.size()) : order.size();
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at),
                 {argument.Name, argument.IsOptional, argument.IsParamArray});
    if (const std::string refusal = ArgumentOrderRefusal(order); !refusal.empty()) {
      ui::MsgBox(refusal, ui::vbOKOnly | ui::vbExclamation);
      vb::TryCall([&] { cboArgument->SetFocus(); });
      return;
    }
    const std::string newHeader = HeaderWithArgument(header, argument.ArgumentString(), before,
                                                     SettingIsOn(Setting::EachArgumentOnANewLine));
    const int32_t newCount = static_cast<int32_t>(vb::Split(newHeader, "\r\n").size());
    // A caret on the header stays on it: code written below the caret next (a With block for the new
    // argument) goes at the top of the body, not below the body's first statement.
    auto pane = ObjRef(VBInstance)->ActiveCodePane();
    int32_t caret[4] = {};
    pane->GetSelection(caret[0], caret[1], caret[2], caret[3]);
    // The new header goes in before the old one goes out: a failed edit leaves the code as it was.
    module->InsertLines(start, newHeader);
    auto [deleted, error] = vb::TryCall([&] { module->DeleteLines(start + newCount, oldCount); });
    if (!deleted) {
      vb::TryCall([&] { module->DeleteLines(start, newCount); });
      throw error;
    }
    added = true;
    if (caret[0] >= start && caret[2] < start + oldCount)
      vb::TryCall([&] {
        pane->SetSelection(std::min(caret[0], start + newCount - 1), caret[1],
                           std::min(caret[2], start + newCount - 1), caret[3]);
      });
    const std::string description = vb::Trim(txtDescription->Text());
    if (!description.empty()) module->InsertLines(start + newCount, "'" + argument.Name + ": " + description);

    auto record = std::make_shared<Ky_ProcArgument>();
    record->SetName(argument.Name);
    record->SetType_(argument.ValueType);
    record->SetDefaultValue(argument.DefaultValue);
    record->SetIsOptional(argument.IsOptional);
    record->SetIsParamArray(argument.IsParamArray);
    record->SetIsPassedByVal(argument.IsByVal);
    const auto& owner = proc_def_from_project_ ? ProjectProcs : lists_.ModuleProcs;
    vb::TryCall([&] {
      auto& items = ObjRef(ObjRef(owner)->Item(proc_def_->Name())->ProcArguments())->Items();
      if (before >= 1)
        items.AddBefore(record, record->Name(), before);
      else
        items.Add(record, record->Name());
    });
  });
  return added;
}

void frmVar::ObjectLinesAdd(const std::string& name, bool addNew, bool addNothing, bool addWith) {
  if (!addNew && !addNothing && !addWith) return;
  clsScanProc scan;
  vb::TryCall([&] { scan.init(false); });
  std::shared_ptr<ide::CodeModule> module;
  vb::TryCall([&] { module = builder_target::ActiveModule(); });
  if (!module) return;
  // Set ... = Nothing goes above the exit line as the exit section does: an Exit or End after a colon
  // split off its line first, so the statements before it still run with the object.
  if (addNothing)
    vb::TryCall([&] {
      if (basGlobal::ProcExitLineSplit(*module, scan)) scan.init(false);
    });
  const std::string indent = basGlobal::TabIndentGet();
  const int32_t first = vb::CLng(scan.ProcDeclAreaEndLine()) + 1;
  int32_t count = 0;
  if (addNew) {
    vb::TryCall([&] { module->InsertLines(first, indent + "Set " + name + " = New " + TypeText()); });
    count = 1;
  }
  if (addWith) {
    vb::TryCall([&] {
      module->InsertLines(first + count, indent + "With " + name + "\r\n" + indent + indent + "<cursor>\r\n" +
                                             indent + "End With");
    });
    count += 3;
    vb::TryCall([&] { basGlobal::SetCursor(1, false); });
  }
  if (addNothing)
    vb::TryCall(
        [&] { module->InsertLines(scan.ProcExitLine + count, indent + "Set " + name + " = Nothing"); });
}
