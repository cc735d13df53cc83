// A Select Case block at the caret: on a chosen expression with the Case values asked one by one, or
// one Case per member of a chosen enum. An expression still to be made (a new variable, a function
// call) leaves the header open and has its builder opened once the command has returned.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/line_insertion.h"
#include "addin/codegen/naming.h"
#include "addin/codegen/statement_commands.h"
#include "addin/model/code_literal.h"
#include "addin/model/code_pane.h"
#include "addin/model/model_lookups.h"
#include "addin/services/basErrHandler.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/services/object_ref.h"
#include "addin/statements/basQuillo.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/timer.h"
#include "platform/ui/user.h"
#include "platform/vb/code_statements.h"
#include "platform/vb/error.h"
#include "platform/vb/like.h"
#include "platform/vb/text.h"
#include "platform/win/resources.h"

namespace basQuillo {

namespace {

std::shared_ptr<clsEnum> EnumFind(const std::string& name, int32_t source) {
  const std::shared_ptr<clsEnum>* found = nullptr;
  switch (source) {
    case esModule: found = ModuleEnums ? ModuleEnums->Find(name) : nullptr; break;
    case esProject: found = ProjectEnums ? ProjectEnums->Find(name) : nullptr; break;
    case esLibrary: found = LibraryEnums ? LibraryEnums->Items().Find(name) : nullptr; break;
    default:
      vb::Raise(vb::errInvalidCall, "basQuillo.SelectCodeInsert", "No enum source " + std::to_string(source));
  }
  if (!found || !*found) vb::Raise(vb::errInvalidCall, "basQuillo.SelectCodeInsert", "No enum " + name);
  return *found;
}

// What each Case of an enum gives back in a Function; a Sub has no return value.
std::string ReturnAssignment(const std::string& member) {
  if (!CurProc || !vb::TextEquals(CurProc->ProcTypeStr, "Function")) return {};
  const std::string& name = CurProc->ProcName;
  std::string type;
  const auto procs = ModuleProcs();
  if (auto* proc = procs ? procs->Find(name) : nullptr) type = (*proc)->ProcReturnType();
  if (type.empty()) type = "Variant";
  if (vb::TextEquals(type, "String")) return name + " = \"" + basGlobal::NameBaseGet(member, 3) + "\"";
  int32_t whereFound = 0;
  if (basGlobal::IsEnumName(type, ModuleEnums.get(), whereFound)) return name + " = " + type + ".";
  return name + " = ";
}

// The keys are the code window's: the enum chooser is still shown when it writes the block, and a
// blank typed into it would press its OK button again.
void CodeWindowKeys(const std::string& keys) {
  vb::TryCall([] { ObjRef(ObjRef(ObjRef(VBInstance)->ActiveCodePane())->Window())->SetFocus(); });
  ui::SendKeys(keys);
}

// The builder Timer2 opens 50 ms from now, after the dialog that chose the expression has closed.
void DeferredBuilder(const std::string& form, const std::string& parameter) {
  auto timer = LateBound::FormNamed(basErrHandler::TimerFormName);
  ui::CallByName(timer, "mstrForm", {form});
  ui::CallByName(timer, "mstrParam", {parameter});
  dynamic_cast<ui::Timer&>(timer->Controls().Item("Timer2")).SetInterval(50);
}

}  // namespace

bool SelectCodeInsert(const std::string& command, const std::string& enumName, int32_t enumSource,
                      const std::string& expression, int32_t itemCode, bool caseElse, bool returnValues,
                      bool compact, bool singleCase, const std::string& caseElseText) {
  vb::Handler h("basQuillo.SelectCodeInsert");
  return h.Trap([&] {
    const int16_t ind = basGlobal::CurrentIndentGet();
    const std::string pad = vb::Space(ind), unit = basGlobal::TabIndentGet(), body = pad + unit;
    const std::string caseWord = win::LoadResString(306);
    std::string expr = expression, functionName;
    if (itemCode == eiNewVariable) {
      expr.clear();
    } else if (IsFunctionItem(itemCode)) {
      functionName = expr;
      expr.clear();
    }
    if (command == Statement::SelectCaseUCase) expr = "UCase(" + expr + ")";

    std::vector<std::string> lines;
    int32_t continued = 0;
    if (expr.empty()) {
      lines.push_back(pad + win::LoadResString(305) + " ");
    } else {
      const auto pieces = vb::Split(expr, vb::vbCrLf);
      lines.push_back(pad + win::LoadResString(305) + " " + pieces.front());
      for (size_t i = 1; i < pieces.size(); ++i) lines.push_back(pad + pieces[i]);
      continued = static_cast<int32_t>(pieces.size()) - 1;
    }

    if (Statement::IsSelectCase(command)) {
      const std::string type = vb::Like(expr, "*(*)")
                                   ? FunctionReturnTypeGet(vb::Left(expr, vb::InStr(expr, "(") - 1))
                                   : VariableTypeGet(expr);
      if (vb::Like(type, "Boolean")) {
        lines.insert(lines.end(), {pad + caseWord + " True", body});
        if (command != Statement::SelectCaseElse)
          lines.insert(lines.end(), {pad + caseWord + " False", body});
      } else {
        // Values in the order typed; nothing checks for duplicates.
        for (;;) {
          auto answer = ui::InputBox("Value", "Case");
          if (!answer || answer->empty()) break;
          vb::Variant value(command == Statement::SelectCaseUCase ? vb::UCase(*answer) : *answer);
          int32_t valueType = 0;
          const std::string literal =
              basGlobal::ValueToCodeLiteral(value, valueType, ModuleConsts.get(), ProcConsts.get());
          lines.insert(lines.end(), {pad + caseWord + " " + literal, body});
        }
      }
      if (command == Statement::SelectCaseElse)
        lines.insert(lines.end(), {pad + win::LoadResString(307), ""});
    } else if (command == Statement::SelectFromEnum && !enumName.empty()) {
      auto block = EnumFind(enumName, enumSource);
      // The Case of a member declared only in some #If branches stands in each of them, or the block
      // would not compile where the member is left out; Cases one after another under the same
      // directives (a branch of an Enum declared once per branch) share them. A member declared in
      // every configuration gets a plain Case.
      std::vector<std::string> open;
      auto close = [&] {
        for (const std::string& directive : open)
          if (vb::DirectiveOf(directive) == vb::Directive::If) lines.push_back("#End If");
        open.clear();
      };
      auto inDirectives = [&](const std::vector<std::string>& branch,
                              const std::function<void()>& caseLines) {
        if (branch != open) {
          close();
          open = branch;
          lines.insert(lines.end(), open.begin(), open.end());
        }
        caseLines();
      };
      std::vector<std::string> names;  // of the members declared in every configuration
      for (const auto& member : *block)
        if (member->Branches().empty()) names.push_back(vb::NameInCode(member->Name()));
      if (singleCase && !names.empty())
        lines.insert(lines.end(), {pad + caseWord + " " + vb::Join(names, ", "), body});
      for (const auto& member : *block) {
        if (singleCase && member->Branches().empty()) continue;
        auto caseLines = [&] {
          std::string line = pad + caseWord + " " + vb::NameInCode(member->Name());
          if (singleCase) {
            lines.insert(lines.end(), {line, body});
            return;
          }
          if (compact) {
            line += ": ";
          } else {
            lines.push_back(line);
            line = body;
          }
          if (returnValues) line += ReturnAssignment(member->Name());
          lines.push_back(line);
        };
        if (member->Branches().empty()) inDirectives({}, caseLines);
        for (const auto& branch : member->Branches()) inDirectives(branch, caseLines);
      }
      close();
      if (caseElse) {
        std::string line = pad + win::LoadResString(307);
        if (compact) {
          line += ": ";
        } else {
          lines.push_back(line);
          line = body;
        }
        lines.push_back(line + caseElseText);
      }
    }
    lines.push_back(pad + win::LoadResString(308));

    basGlobal::CurrentLineReplace(vb::Join(lines, vb::vbCrLf), ind + 12);
    if (expr.empty()) {
      CodeWindowKeys(" ");
    } else if (command == Statement::SelectCase || command == Statement::SelectCaseElse) {
      // Down to the first Case's body line; the blank and backspace make the IDE check the lines passed.
      CodeWindowKeys("{DOWN " + std::to_string(continued + 2) + "} {BACKSPACE}");
    }
    if (itemCode == eiNewVariable) {
      DeferredBuilder("frmVar", enumName);
    } else if (IsFunctionItem(itemCode)) {
      DeferredBuilder("frmCodeLineTLI", functionName);
    }
  });
}

}  // namespace basQuillo
