#include "addin/codegen/declaration_insertion.h"

#include <memory>

#include "addin/codegen/block_spacing.h"
#include "addin/codegen/fragment_merge.h"
#include "addin/codegen/templates.h"
#include "addin/model/code_pane.h"
#include "addin/model/model_lookups.h"
#include "addin/model/module_lines.h"
#include "addin/model/proc_areas.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/ui/user.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

bool IsBlank(const std::string& line) {
  return vb::Trim(line).empty();
}

using vb::IsNameChar;

std::string DeclarationIndent() {
  return SettingIsOn(Setting::DeclarationIndented) ? TabIndentGet() : std::string();
}

std::shared_ptr<ide::CodeModule> ActiveModule() {
  return ObjRef(ObjRef(VBInstance)->ActiveCodePane())->CodeModule();
}

std::shared_ptr<ide::CodeModule> ModuleNamed(const std::string& name) {
  return ObjRef(ObjRef(ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents())->Item(name))
      ->CodeModule();
}

// The header line of the procedure holding the line (not the first of its name: one written once per
// #If branch has its name twice); 0 when there is none, or when it is written on one line (the user is
// told so).
int32_t ProcedureHeaderAt(const ide::CodeModule& code, int32_t line) {
  const std::optional<module_lines::Framed> framed = module_lines::FramedAt(code, line);
  if (!framed || !ProcBodyPresent(framed->name, framed->procedure.OneLine())) return 0;
  return framed->procedure.header;
}

// The text below the declarations of the procedure at the caret; false when there is none.
bool ProcVariableInsert(const std::string& text) {
  auto pane = ObjRef(VBInstance)->ActiveCodePane();
  if (!pane) return false;
  int32_t caretLine = 0, column = 0;
  CurrentLineGet(caretLine, column, false);
  if (caretLine == 0) return false;
  auto& code = *ObjRef(pane->CodeModule());
  const int32_t header = ProcedureHeaderAt(code, caretLine);
  if (header == 0) return false;
  int32_t first = 0, last = 0, headerCount = 0;
  std::string procText;
  ProcDeclAreaGet(first, last, header, headerCount, false, procText);
  if (last > first && IsBlank(code.Lines(last - 1, 1))) --last;
  code.InsertLines(last + 1, DeclarationIndent() + text);
  return true;
}

// The text at the start of the declaration area of the procedure at the caret.
bool ProcAreaStartInsert(const std::string& text, int32_t caretLine) {
  auto& code = *ObjRef(ActiveModule());
  const int32_t header = ProcedureHeaderAt(code, caretLine);
  if (header == 0) return false;
  int32_t first = 0, last = 0, headerCount = 0;
  std::string procText;
  ProcDeclAreaGet(first, last, header, headerCount, true, procText);
  code.InsertLines(first, DeclarationIndent() + text);
  return true;
}

// The module the declaration goes to, created when asked for; "" when the user cancelled.
std::string ResolveModule(const std::string& moduleName) {
  if (vb::TextEquals(moduleName, kNewModule)) {
    const auto answer = ui::InputBox("Name of Module", "Quillo");
    if (!answer || IsBlank(*answer)) return {};
    return ModuleCreate(vb::Trim(*answer), ide::vbext_ct_StdModule, true);
  }
  if (moduleName.empty()) return {};
  if (ComponentExists(moduleName)) return moduleName;
  if (ui::MsgBox("Create module " + moduleName + "?", ui::vbOKCancel + ui::vbQuestion) == ui::vbCancel)
    return {};
  return ModuleCreate(moduleName, ide::vbext_ct_StdModule, true);
}

// After the module's declarations, or with afterOption below its Option and Def lines and the
// comments that open it; an Enum or Type block one blank line apart from its neighbours.
void ModuleLevelInsert(const std::string& text, const std::string& moduleName, bool afterOption) {
  auto& code = *ObjRef(ModuleNamed(moduleName));
  const int32_t line = afterOption ? module_lines::Lines::Of(code).DeclarationSlot()
                                   : module_lines::ModuleSlot(code, module_lines::ModuleText::Declaration);
  BlockInsert(code, line, text);
}

}  // namespace

bool VarConstCodeAdd(std::string& text, std::string& moduleName, bool moduleLevel, bool procArea,
                     const std::string& word, int32_t line, bool afterOption) {
  bool written = false;
  vb::Handler h("basGlobal.VarConstCodeAdd");
  h.Trap([&] {
    int32_t caretLine = 0, caretColumn = 0;
    const std::string caretText = CurrentLineGet(caretLine, caretColumn, false);
    auto isFree = [&](const std::string& l) { return IsBlank(l) || vb::TextEquals(vb::Trim(l), word); };

    if (line > 0) {
      text = TabIndentGet() + text;
      auto& code = *ObjRef(ActiveModule());
      if (code.CountOfLines() < line) code.InsertLines(line, "");
      if (isFree(code.Lines(line, 1))) {
        code.ReplaceLine(line, text);
      } else {
        code.InsertLines(line + 1, text);
      }
      ObjRef(code.CodePane())->SetSelection(line, 1, line, 1);
      written = true;
      return;
    }

    if (moduleLevel) {
      if (auto pane = ObjRef(VBInstance)->ActiveCodePane(); pane && caretLine > 0) {
        auto& code = *ObjRef(pane->CodeModule());
        if (code.CountOfLines() < caretLine) code.InsertLines(caretLine, "");
        ide::vbext_ProcKind kind = ide::vbext_pk_Proc;
        // A declaration never goes into a Type or Enum block.
        if (vb::TextEquals(moduleName, ObjRef(code.Parent())->Name()) &&
            code.ProcOfLine(caretLine, kind).empty() && isFree(caretText) &&
            module_lines::StartsStatement(code, caretLine) &&
            !module_lines::Lines::Of(code).InBlock(caretLine)) {
          code.ReplaceLine(caretLine, text);
          written = true;
          return;
        }
      }
      moduleName = ResolveModule(moduleName);
      if (moduleName.empty()) return;
      ModuleLevelInsert(text, moduleName, afterOption);
      written = true;
      return;
    }

    written = procArea ? ProcVariableInsert(text) : ProcAreaStartInsert(text, caretLine);
  });
  return written;
}

void ModuleDeclarationAdd(const std::string& text, const std::string& moduleName) {
  ModuleLevelInsert(text, moduleName, false);
}

void qloProcVariableAdd(const std::string& text) {
  vb::Handler h("basGlobal.qloProcVariableAdd");
  h.Trap([&] { ProcVariableInsert(text); });
}

std::string ModuleCreate(const std::string& name, int32_t kind, bool hideWindow) {
  std::shared_ptr<ide::VBComponent> component;
  {
    vb::Handler h("basGlobal.ModuleCreate");
    const bool added = h.Trap([&] {
      component = ObjRef(ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents())
                      ->Add(static_cast<ide::vbext_ComponentType>(kind));
    });
    if (!added || !component) return {};
  }
  if (!vb::TryCall([&] { component->SetName(name); }).first)
    ui::MsgBox("It is impossible to give the name '" + name + "'." + vb::vbCrLf +
               "The new module has a name '" + component->Name() + "'.");
  auto& code = *ObjRef(component->CodeModule());
  vb::TryCall([&] { code.AddFromString(HeaderTemplateGet(kModuleHeader, component->Name(), "")); });
  vb::TryCall([&] {
    for (int32_t i = 1; i <= code.CountOfLines(); ++i)
      if (IsBlank(code.Lines(i, 1))) {
        code.DeleteLines(i, 1);
        break;
      }
  });
  if (hideWindow) vb::TryCall([&] { ObjRef(ObjRef(code.CodePane())->Window())->SetVisible(false); });
  return component->Name();
}

bool ModuleNameConstAdd(const std::string& moduleName, bool checkOnly) {
  return vb::TryCall([&] {
           auto& code = *ObjRef(ModuleNamed(moduleName));
           const int32_t declarations = code.CountOfDeclarationLines();
           const std::string constant = SettingText(Setting::ModuleNameConstant);
           const std::string wanted = "Const " + constant;
           // A whole word, in code: "Const cstrModuleName" does not declare cstrModule, nor does a
           // declaration commented out.
           for (int32_t n = 1; n <= declarations; ++n) {
             const std::string full = code.Lines(n, 1);
             const std::string_view line = vb::WithoutComment(full);
             for (int32_t at = vb::InStr(line, wanted, vb::vbTextCompare); at > 0;
                  at = vb::InStr(at + 1, line, wanted, vb::vbTextCompare)) {
               const size_t end = static_cast<size_t>(at - 1) + wanted.size();
               const bool wordBefore = at > 1 && IsNameChar(line[static_cast<size_t>(at - 2)]);
               const bool wordAfter = end < line.size() && IsNameChar(line[end]);
               if (!wordBefore && !wordAfter) return;
             }
           }
           if (checkOnly) vb::Raise(vb::errSubscript);  // not there
           std::string declaration = "Private " + wanted + " As String = \"" + moduleName + "\"";
           std::string target = moduleName;
           if (!VarConstCodeAdd(declaration, target, true, false, "", 0, true)) vb::Raise(vb::errInvalidCall);
         })
      .first;
}

}  // namespace basGlobal
