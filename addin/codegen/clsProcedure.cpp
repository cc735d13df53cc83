#include "addin/codegen/clsProcedure.h"

#include <array>
#include <string_view>

#include "addin/codegen/block_spacing.h"
#include "addin/codegen/cursor_marker.h"
#include "addin/codegen/fragment_merge.h"
#include "addin/codegen/placeholders.h"
#include "addin/codegen/templates.h"
#include "addin/model/clsScanProc.h"
#include "addin/model/code_pane.h"
#include "addin/model/module_lines.h"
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
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {

struct HostHourglass {
  std::string_view host, on, off;
};

// Hosts compared with case respected; any other host gets empty lines.
constexpr std::array<HostHourglass, 4> kHourglass = {{
    {"Access", "Screen.MousePointer = 11", "Screen.MousePointer = 0"},
    {"VBRUN", "Screen.MousePointer = 11", "Screen.MousePointer = 0"},
    {"Excel", "Application.Cursor=xlWait", "Application.Cursor=xlDefault"},
    {"Word", "System.Cursor=wdCursorWait", "System.Cursor=wdCursorNormal"},
}};

// The module of the IDE's active code pane is the one named (compared exactly).
bool IsActivePaneModule(const std::string& moduleName) {
  auto pane = ObjRef(VBInstance)->ActiveCodePane();
  return pane && ObjRef(ObjRef(pane->CodeModule())->Parent())->Name() == moduleName;
}

}  // namespace

std::shared_ptr<colArguments> clsProcedure::Arguments() {
  if (!arguments_) arguments_ = std::make_shared<colArguments>();
  return arguments_;
}

void clsProcedure::ArgumentsRenumber(int32_t lngDeletedNumber) {
  for (const auto& argument : *Arguments())
    if (argument->Number > lngDeletedNumber) --argument->Number;
}

std::vector<std::shared_ptr<clsArgument>> clsProcedure::ArgumentsInOrder() {
  const auto& arguments = *Arguments();
  std::vector<std::shared_ptr<clsArgument>> ordered(static_cast<size_t>(arguments.Count()));
  for (const auto& argument : arguments) {
    const int32_t number = argument->Number;
    if (number < 1 || number > arguments.Count() || ordered[static_cast<size_t>(number - 1)])
      vb::Raise(vb::errSubscript, "clsProcedure",
                "Argument " + argument->Name + " has the number " + std::to_string(number) +
                    ", not one of 1 to " + std::to_string(arguments.Count()) + " used once");
    ordered[static_cast<size_t>(number - 1)] = argument;
  }
  return ordered;
}

int32_t clsProcedure::ArgumentsOrderIsBad() {
  int32_t result = 0;
  vb::Handler h("clsProcedure.ArgumentsOrderIsBad");
  h.Trap([&] {
    const auto ordered = ArgumentsInOrder();
    // An argument without the mark after one with it.
    auto unmarkedAfterMarked = [&](bool clsArgument::*mark) {
      bool seen = false;
      for (const auto& argument : ordered) {
        if ((*argument).*mark)
          seen = true;
        else if (seen)
          return true;
      }
      return false;
    };
    if (unmarkedAfterMarked(&clsArgument::IsOptional))
      result = 1;
    else if (unmarkedAfterMarked(&clsArgument::IsParamArray))
      result = 2;
  });
  return result;
}

std::string clsProcedure::GetArgString(int32_t& lngStartPosition) {
  std::string text;
  vb::Handler h("clsProcedure.GetArgString");
  const bool done = h.Trap([&] {
    const auto ordered = ArgumentsInOrder();
    for (size_t i = 0; i < ordered.size(); ++i) {
      // The ", " before stays, so a broken line ends in ", _".
      if (lngStartPosition > 0 && ArgumentsOnSeparateLine && i > 0)
        text.append("_").append(vb::vbCrLf).append(vb::Space(lngStartPosition));
      text.append(ordered[i]->ArgumentString()).append(", ");
    }
    if (!text.empty()) text.resize(text.size() - 2);
  });
  return done ? text : std::string();
}

std::string clsProcedure::GenerateCode() {
  if (!content_.empty()) return content_;
  std::string text;
  vb::Handler h("clsProcedure.GenerateCode");
  const bool done = h.Trap([&] {
    std::string line;
    if (!AccessibleType.empty()) line.append(AccessibleType).append(" ");
    if (IsStatic) line.append("Static ");
    line.append(ProcType).append(" ");
    if (ProcType == "Property") line.append(PropertyType).append(" ");
    line.append(Name).append("(");
    if (Arguments()->Count() > 0) {
      int32_t start = vb::Len(line);
      line.append(GetArgString(start));
    }
    line.append(")");
    if (!ReturnValueType.empty()) line.append(" As ").append(ReturnValueType);
    declaration_ = line;
    text = line + vb::vbCrLf;
    if (IncludeComment)
      text.append(basGlobal::HeaderTemplateGet(basGlobal::kProcedureHeader, Name, Description));
    if (ProcedureNameConstant)
      text.append(basGlobal::TabIndentGet())
          .append("Const ")
          .append(SettingText(Setting::ProcedureNameConstant))
          .append(" = \"")
          .append(Name)
          .append("\"")
          .append(vb::vbCrLf);
    text.append(vb::vbCrLf);
    text.append("End ").append(ProcType).append(vb::vbCrLf);
    // The return line goes before the exit label the handler brings, the hourglass before its Exit.
    if (IncludeErrorHandler) AddErrorHandler(text);
    if (AddReturnStatement) AddReturnLine(text);
    if (IncludeHourglass) AddHourglass(text);
  });
  return done ? text : std::string();
}

void clsProcedure::AddErrorHandler(std::string& strProcedureText) {
  std::string handler = ErrorHandler;
  basGlobal::NormalizeErrorHandlerCode(handler, ModuleName, Name, ProcType, ModuleNameConstant,
                                       ProcedureNameConstant);
  basGlobal::FragmentToTextOfProcedureAdd(handler, strProcedureText, ProcType);
}

void clsProcedure::AddReturnLine(std::string& strProcedureText) {
  // Nothing assigns Empty to a user-defined type, and the result holds the type's empty value already.
  if (ReturnValueKind == BuilderKind::UserDefinedType) return;
  const bool valueType = ReturnValueType.empty() || vb::TextEquals(ReturnValueType, "Variant") ||
                         IsBasicTypeName(ReturnValueType) || ReturnValueKind == BuilderKind::Enum;
  std::string fragment = "<BeforeHandleExitLabel>" + basGlobal::TabIndentGet() +
                         (valueType ? Name + " = Empty" : "Set " + Name + " = Nothing") + vb::vbCrLf;
  basGlobal::FragmentToTextOfProcedureAdd(fragment, strProcedureText, ProcType);
}

void clsProcedure::AddHourglass(std::string& strProcedureText) {
  std::string fragment =
      BuildHourglass(true) + Placeholder::EndOfTop + Placeholder::BeginOfBottom + BuildHourglass(false);
  basGlobal::FragmentToTextOfProcedureAdd(fragment, strProcedureText, ProcType);
}

std::string clsProcedure::BuildHourglass(bool on) {
  std::string line;
  vb::Handler h("clsProcedure.BuildHourglass");
  const bool done = h.Trap([&] {
    line = vb::vbCrLf;
    for (const auto& host : kHourglass)
      if (HostLibraryName == host.host)
        line = basGlobal::TabIndentGet() + std::string(on ? host.on : host.off) + vb::vbCrLf;
  });
  return done ? line : std::string();
}

bool clsProcedure::Create(const std::string& strCode, const std::shared_ptr<ide::VBProject>& objVBProject,
                          bool blnToEndOfModule, bool blnSetCursor) {
  bool written = false;
  vb::Handler h("clsProcedure.Create");
  h.Trap([&] {
    if (strCode.empty()) return;
    auto components = ObjRef(ObjRef(objVBProject)->VBComponents());
    if (components->Count() == 0) return;
    auto code = ObjRef(ObjRef(components->Item(ModuleName))->CodeModule());
    // After the last line, or before the module's first procedure.
    const int32_t line = blnToEndOfModule
                             ? code->CountOfLines() + 1
                             : module_lines::ModuleSlot(*code, module_lines::ModuleText::Procedure);
    basGlobal::BlockInsert(*code, line, strCode);
    written = true;
    // A marker left in another module would be text that does not compile.
    if (blnSetCursor && IsActivePaneModule(ModuleName)) {
      CursorPositionSet(objVBProject);
      basGlobal::SetCursor(1, false, code);
    } else {
      basGlobal::SetCursor(1, true, code);
    }
  });
  return written;
}

void clsProcedure::CursorPositionSet(const std::shared_ptr<ide::VBProject>& objVBProject) {
  vb::Handler h("clsProcedure.CursorPositionSet");
  h.Trap([&] {
    if (declaration_.empty() || !IsActivePaneModule(ModuleName)) return;
    auto code = ObjRef(ObjRef(ObjRef(ObjRef(objVBProject)->VBComponents())->Item(ModuleName))->CodeModule());
    const std::string firstLine = vb::Trim(vb::Split(declaration_, vb::vbCrLf).front());
    int32_t line = 1, column = 1, endLine = -1, endColumn = -1;
    if (!code->Find(firstLine, line, column, endLine, endColumn)) return;
    auto pane = ObjRef(ObjRef(VBInstance)->ActiveCodePane());
    pane->SetSelection(line, 1, line, 1);
    clsScanProc scan;
    scan.init(true);
    const int32_t last = code->CountOfLines();
    ide::vbext_ProcKind kind = ide::vbext_pk_Proc;
    for (line = vb::CLng(scan.ProcDeclAreaEndLine());
         line < last && code->ProcOfLine(line, kind) == scan.ProcName; ++line) {
      if (!vb::Trim(code->Lines(line, 1)).empty()) continue;
      const std::string indent = basGlobal::TabIndentGet();
      code->ReplaceLine(line, indent);
      pane->SetSelection(line, vb::Len(indent) + 1, line, vb::Len(indent) + 1);
      return;
    }
  });
}
