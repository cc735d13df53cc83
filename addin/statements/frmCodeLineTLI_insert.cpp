// The Line of Code Builder's Insert: the edited line made final (optional arguments dropped, mandatory
// ones left as names declared as variables, the options applied), written at the caret or handed to
// the parent, the return variable declared, a code-library procedure copied into the project.
#include "addin/codegen/block_spacing.h"
#include "addin/codegen/declaration_insertion.h"
#include "addin/codegen/name_checks.h"
#include "addin/codegen/naming.h"
#include "addin/model/active_ide.h"
#include "addin/model/code_pane.h"
#include "addin/model/model_lookups.h"
#include "addin/model/module_lines.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "addin/services/text_utilities.h"
#include "addin/statements/frmCodeLineTLI.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/enums.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/user.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {

// The settings behind the options, in OptionsStateRestore's order; 0 for the one without a setting.
constexpr int32_t kOptionSettings[] = {Setting::ExplicitArguments, Setting::EachArgumentOnANewLine, 0,
                                       Setting::IncludeComment};

bool Ticked(const ui::CheckBox& box) {
  return box.Value() == ui::vbChecked;
}

// "Ret" as the first word of the text.
bool BeginsWithRet(const std::string& text) {
  const std::string trimmed = vb::Trim(text);
  if (!vb::TextEquals(vb::Left(trimmed, 3), "Ret")) return false;
  return trimmed.size() == 3 || !vb::IsNameChar(trimmed[3]);
}

std::shared_ptr<ide::CodeModule> ActiveModule() {
  return ObjRef(ObjRef(VBInstance)->ActiveCodePane())->CodeModule();
}

// The directive the caret stands inside, in front of its comment, where a call typed there would change
// it ("#If |DBG Then"); "" anywhere else. On a line between a Select Case and its first Case the call
// goes below the first Case (InsertAtCaret), whatever the caret's column.
std::string DirectiveAtCaret() {
  int32_t line = 0, column = 0;
  basGlobal::CurrentLineGet(line, column, false);
  const auto code = ActiveModule();
  if (module_lines::UntypableAt(*code, line, column) != module_lines::Untypable::Directive ||
      module_lines::InSelectGap(*code, line))
    return {};
  return vb::Trim(code->Lines(line, 1));
}

}  // namespace

std::array<ui::CheckBox*, 4> frmCodeLineTLI::Options() const {
  return {chkExplicit.get(), chkEachArgumentNewLine.get(), chkCallFunctionAsSub.get(), chkComment.get()};
}

void frmCodeLineTLI::OptionClicked(size_t option) {
  if (mblnProcClickBusy) return;
  option_set_by_user_[option] = true;
  option_value_[option] = Options()[option]->Value();
}

void frmCodeLineTLI::OptionsStateRestore() {
  const auto boxes = Options();
  for (size_t i = 0; i < boxes.size(); ++i)
    vb::TryCall([&] {
      ui::CheckBox& box = *boxes[i];
      if (!box.Enabled())
        box.SetValue(ui::vbUnchecked);
      else if (option_set_by_user_[i])
        box.SetValue(option_value_[i]);
      else if (kOptionSettings[i] != 0)
        box.SetValue(basGlobal::IsTrueString(SettingText(kOptionSettings[i]), true) ? ui::vbChecked
                                                                                    : ui::vbUnchecked);
    });
}

// Inside a procedure the declaration goes below its declarations; outside every procedure, after the
// module's declaration lines.
void frmCodeLineTLI::ProcedureLevelDeclare(const std::string& tail) {
  std::string text = "Dim " + tail;
  std::string module = ObjRef(ActiveModule()->Parent())->Name();
  std::string name;
  int32_t bodyLine = 0;
  if (basGlobal::CurrentProcGet(true, name, bodyLine)) {
    basGlobal::VarConstCodeAdd(text, module, false, true, "", 0, false);
  } else {
    basGlobal::ModuleDeclarationAdd(text, module);
  }
}

std::string frmCodeLineTLI::GenerateVarName(const std::string& argumentName, const std::string& typeName,
                                            bool isArray) {
  std::string found, prefix, base;
  int32_t scope = 0;
  basGlobal::PrefixesCheck(argumentName, found, scope, prefix, false, base);
  if (prefix.empty() || base.empty()) base = argumentName;
  int32_t procedureScope = basGlobal::scopeProcedure;
  std::string ignored;
  std::string name = basGlobal::NameWithPrefix(base, typeName, nullptr, procedureScope, false, ignored);
  if (name.empty()) name = argumentName;
  basGlobal::ValidateVarName(
      name, true,
      {basGlobal::NamesOf(ProjectProcs), basGlobal::NamesOf(ProjectVariables),
       basGlobal::NamesOf(ProjectConstants), basGlobal::NamesOf(ModuleProcs), basGlobal::NamesOf(ModuleVars),
       basGlobal::NamesOf(ModuleConsts), basGlobal::NamesOf(ProcVars), basGlobal::NamesOf(ProcConsts)});
  ProcedureLevelDeclare(name + (isArray ? "()" : "") + (typeName.empty() ? "" : " As " + typeName));
  // Known at once, so a second argument of the same name and type gets a numbered one.
  auto variable = std::make_shared<clsVariable>();
  variable->SetName(name);
  variable->SetType_(typeName);
  variable->SetIsArray(isArray);
  if (auto& target = ProcVars ? ProcVars : ModuleVars; target && !target->Find(name))
    target->Add(variable, name);
  return name;
}

void frmCodeLineTLI::ValidateVariableForReturnValue() {
  const auto [unused, error] = vb::TryCall([&] {
    basGlobal::NameUniqueCheck(
        "Ret", false, false,
        {basGlobal::NamesOf(ProjectVariables), basGlobal::NamesOf(ModuleVars), basGlobal::NamesOf(ProcVars)});
  });
  if (error.Number() == basGlobal::errNameUsed) return;
  if (error.Number() != 0) throw error;
  ProcedureLevelDeclare("Ret");
}

void frmCodeLineTLI::LibraryProcedureCopy(const Ky_ProcDef& proc) {
  const std::string name = lstProcs->Text();
  bool known = false;
  vb::TryCall([&] { known = ProjectProcs && ProjectProcs->Find(name); });
  if (!known) vb::TryCall([&] { known = ModuleProcs && ModuleProcs->Find(name); });
  if (known) return;
  std::string module = proc.ModuleName();
  if (!basGlobal::ComponentExists(module))
    module = basGlobal::ModuleCreate(module, ide::vbext_ct_StdModule, true);
  if (module.empty()) return;
  auto components = ObjRef(ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents());
  auto& code = *ObjRef(ObjRef(components->Item(module))->CodeModule());
  basGlobal::BlockInsert(code, module_lines::ModuleSlot(code, module_lines::ModuleText::Procedure),
                         proc.ProcCode());
}

std::string frmCodeLineTLI::InsertAtCaret(std::string call, int32_t nameEnd) {
  int32_t line = 0, column = 0;
  basGlobal::CurrentLineGet(line, column, false);
  auto code = ActiveModule();
  if (code->CountOfLines() < line) code->InsertLines(line, "");
  // Between a Select Case and its first Case VB takes no statement: the call goes on a line of its
  // own below the first Case, as a statement command writes there.
  if (const module_lines::Lines lines = module_lines::Lines::OfProcedure(*code, line);
      lines.InSelectGap(line)) {
    line = lines.Below(line);
    code->InsertLines(line, "");
    column = 1;
  }
  const std::string text = code->Lines(line, 1);
  // The caret stays behind the call: what followed it on the line is what follows it still.
  const std::string after = vb::Trim(text).empty() ? std::string() : vb::Mid(text, column);
  const std::string written = LineWithCall(text, column, std::move(call), nameEnd, basGlobal::TabIndentGet(),
                                           Ticked(*chkEachArgumentNewLine), !mstrPredefined.empty());
  code->ReplaceLine(line, written);
  line += basGlobal::CountOccurrences(written, vb::vbCrLf);
  const int32_t caret = vb::Len(code->Lines(line, 1)) - vb::Len(after) + 1;
  ObjRef(code->CodePane())->SetSelection(line, caret, line, caret);
  return written;
}

void frmCodeLineTLI::cmdOk_Click() {
  vb::Handler h("frmCodeLineTLI.cmdOk_Click");
  h.Trap([&] {
    const auto proc = ChosenProc();
    if (!proc) vb::Raise(381);  // no procedure chosen: as the list's ItemData(-1) fails
    // Inside a directive a call would make it another condition: nothing is written, not the return
    // variable nor a library procedure either, and the developer is told.
    if (!parent_form_) {
      if (const std::string directive = DirectiveAtCaret(); !directive.empty()) {
        ui::MsgBox(
            "Nothing was written: at the caret the call would stand inside the directive " + directive + ".",
            ui::vbOKOnly | ui::vbExclamation);
        ui::Unload(*this);
        return;
      }
    }
    std::string line = RemoveOptional(txtProcLine->Text());

    if (!proc->ModuleName().empty()) {
      size_t i = 0;
      bool optionalSeen = false;
      for (const auto& argument : proc->ProcArguments()->Items()) {
        optionalSeen = optionalSeen || argument->IsOptional();
        const bool unfilled =
            i < mvarArgNames.size() && !arg_filled_[i] && mvarArgNames[i] == argument->Name();
        ++i;
        if (!unfilled) continue;
        if (argument->IsParamArray())
          // No values for a ParamArray is a call without them: it goes as an unfilled optional one goes.
          line = RemoveOptional(ArgumentToVariable(line, argument->Name(), "[" + argument->Name() + "]"));
        else if (!optionalSeen)
          line =
              ArgumentToVariable(line, argument->Name(),
                                 GenerateVarName(argument->Name(), argument->Type_(), argument->IsArray()));
      }
    }
    if (Ticked(*chkExplicit)) line = ExplicitPositionsRemove(line);

    int32_t nameEnd = 0;
    const bool eachOnNewLine = Ticked(*chkEachArgumentNewLine);
    if (eachOnNewLine) {
      const std::string entry = lstProcs->Text();
      if (const int32_t at = vb::InStr(1, line, " = " + entry, vb::vbTextCompare); at > 0)
        nameEnd = at + vb::Len(entry) + 3;
      else if (const int32_t bare = vb::InStr(1, line, entry, vb::vbTextCompare); bare > 0)
        nameEnd = bare + vb::Len(entry);
    }
    if (Ticked(*chkCallFunctionAsSub)) line = CallAsSub(line, nameEnd);

    std::string inserted;
    if (parent_form_) {
      Hide();
      inserted = NestedValue(line, mstrSourceVar, nameEnd);
      ui::CallByName(parent_form_, "ArgInsert",
                     {inserted, proc->ProcReturnType(), eachOnNewLine ? nameEnd : 0});
    } else {
      inserted = InsertAtCaret(line, nameEnd);
    }
    if (BeginsWithRet(inserted)) ValidateVariableForReturnValue();
    if (proc->IsLibraryProcedure()) LibraryProcedureCopy(*proc);
    ui::Unload(*this);
  });
}
