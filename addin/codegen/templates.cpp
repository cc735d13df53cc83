#include "addin/codegen/templates.h"

#include <string_view>
#include <vector>

#include "addin/codegen/error_handle_module.h"
#include "addin/codegen/placeholders.h"
#include "addin/model/code_pane.h"
#include "addin/model/procedure_type.h"
#include "addin/services/clsFile.h"
#include "addin/services/file_utilities.h"
#include "addin/services/globals.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/vbe.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/files.h"

namespace basGlobal {

namespace {

// "{INCLUDE name}": the placeholder's text with the name before its brace.
const std::string kInclude = vb::Left(Placeholder::Include, vb::Len(Placeholder::Include) - 1) + " ";
// A file that includes itself, directly or through others, would expand without end.
constexpr int32_t kMaxIncludeDepth = 8;
constexpr int32_t errOutOfStackSpace = 28;

bool Holds(std::string_view text, std::string_view what) {
  return vb::InStr(text, what, vb::vbTextCompare) > 0;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  text = vb::Replace(text, what, with, 1, -1, vb::vbTextCompare);
}

// Fills the placeholder in when the developer's settings or the clock give it, whatever the text is
// for; any other stays.
void FillFixed(Placeholder::Id id, std::string& text) {
  using Id = Placeholder::Id;
  switch (id) {
    case Id::Author: return ReplaceAll(text, Placeholder::Author, SettingText(Setting::Developer));
    case Id::CompanyName:
      return ReplaceAll(text, Placeholder::CompanyName, SettingText(Setting::Organization));
    case Id::Copyright: return ReplaceAll(text, Placeholder::Copyright, SettingText(Setting::Copyright));
    case Id::Initials: return ReplaceAll(text, Placeholder::Initials, SettingText(Setting::Initials));
    case Id::Date: return ReplaceAll(text, Placeholder::Date, vb::CStr(vb::Today()));
    case Id::Time: return ReplaceAll(text, Placeholder::Time, vb::CStr(vb::Time()));
    default: return;
  }
}

// An include names a file inside the add-in's folder: no drive, no UNC or rooted path, no ".." above it.
void CheckIncludeName(const std::string& name) {
  auto refuse = [&] {
    vb::Raise(vb::errPathFileAccess, "basGlobal.FileSubstitute",
              "Include outside the add-in's folder: " + name);
  };
  if (name.find(':') != std::string::npos || vb::Left(name, 2) == "\\\\" || vb::Left(name, 2) == "//")
    refuse();
  int32_t depth = 0;
  for (const std::string& part : vb::Split(vb::Replace(name, "/", "\\"), "\\")) {
    if (part == "..") {
      if (--depth < 0) refuse();
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
  }
}

// The files being included, outermost first, by their paths in capitals.
using IncludeChain = std::vector<std::string>;

// The text of an included file, its path joining the chain. Whatever would leave its directive in the
// code is raised naming the file: a name leaving the add-in's folder, a file that includes itself
// (directly or through others), nesting deeper than kMaxIncludeDepth, a missing file.
std::string IncludedText(const std::string& name, IncludeChain& chain) {
  CheckIncludeName(name);
  const std::string path = modCodeFolders::BuildPath({modCodeFolders::AppFolder(), name});
  const std::string key = vb::UCase(vb::Replace(path, "/", "\\"));
  for (const std::string& outer : chain)
    if (outer == key)
      vb::Raise(errOutOfStackSpace, "basGlobal.FileSubstitute", "Include loops back to: " + name);
  if (static_cast<int32_t>(chain.size()) >= kMaxIncludeDepth)
    vb::Raise(errOutOfStackSpace, "basGlobal.FileSubstitute", "Includes nested too deep at: " + name);
  if (!FileExists(path))
    vb::Raise(vb::errFileNotFound, "basGlobal.FileSubstitute", "Include not found: " + name);
  clsFile file;
  file.SetFullName(path);
  chain.push_back(key);
  return file.Contents();
}

// The name of each "{INCLUDE name}" of the text, from the position given on; 0 when there is none.
// A directive without its "}" is passed over.
int32_t NextInclude(const std::string& text, int32_t from, std::string& name) {
  for (int32_t at = from <= vb::Len(text) ? vb::InStr(from, text, kInclude, vb::vbTextCompare) : 0; at > 0;
       at = at + 1 <= vb::Len(text) ? vb::InStr(at + 1, text, kInclude, vb::vbTextCompare) : 0) {
    const int32_t close = vb::InStr(at, text, "}");
    if (close == 0) continue;
    const int32_t nameStart = at + vb::Len(kInclude);
    name = vb::Mid(text, nameStart, close - nameStart);
    return at;
  }
  return 0;
}

bool Expand(std::string& text, std::string& moduleName, std::string& procName, std::string& procType,
            IncludeChain& chain, bool* handleModule);

void ExpandIncludes(std::string& text, std::string& moduleName, std::string& procName, std::string& procType,
                    IncludeChain& chain, bool* handleModule) {
  std::string name;
  for (int32_t at = NextInclude(text, 1, name); at > 0; at = NextInclude(text, at + 1, name)) {
    std::string included = IncludedText(name, chain);
    Expand(included, moduleName, procName, procType, chain, handleModule);
    chain.pop_back();
    // An empty file stands for nothing: its directive goes too.
    ReplaceAll(text, std::string(kInclude) + name + "}", included);
  }
}

// The includes of a text not yet expanded, followed into the files they name.
void CheckIncludes(const std::string& text, IncludeChain& chain) {
  std::string name;
  for (int32_t at = NextInclude(text, 1, name); at > 0; at = NextInclude(text, at + 1, name)) {
    // A name made by a placeholder is known only once the text is expanded.
    if (name.find('{') != std::string::npos) continue;
    CheckIncludes(IncludedText(name, chain), chain);
    chain.pop_back();
  }
}

// What a substitution knows of its place: the names it was given or has found (and the kind of the
// procedure the caret gave, or Sub/Function for a name the caller gave), and the includes it is in.
struct Names {
  std::string& moduleName;
  std::string& procName;
  std::string& procType;
  IncludeChain& chain;
  bool* handleModule;  // given, the error-handling module is called for there, not added
  ide::vbext_ProcKind kind = ide::vbext_pk_Proc;
};

// Fills one placeholder in; fields and markers stay for the Fragment Builder and the code writers.
void Fill(Placeholder::Id id, std::string& text, Names& names) {
  using Id = Placeholder::Id;
  auto procedureAtCaret = [&] {
    int32_t bodyLine = 0;
    CurrentProcGet(true, names.procName, bodyLine, nullptr, &names.kind);
  };
  switch (id) {
    case Id::Variable:
    case Id::NamedVariable:
    case Id::Cursor:
    case Id::EndOfTop:
    case Id::BeginOfBottom: break;
    case Id::Author:
    case Id::CompanyName:
    case Id::Copyright:
    case Id::Initials:
    case Id::Date:
    case Id::Time: FillFixed(id, text); break;
    case Id::Description: ReplaceAll(text, Placeholder::Description, ""); break;
    case Id::HandleExitLabel:
      ReplaceAll(text, Placeholder::HandleExitLabel, SettingText(Setting::ExitHandler));
      break;
    case Id::HandleErrorLabel:
      ReplaceAll(text, Placeholder::HandleErrorLabel, SettingText(Setting::ErrorHandler));
      break;
    case Id::ErrorHandleProcedure:
      if (!Holds(text, Placeholder::ErrorHandleProcedure)) break;
      if (names.handleModule)
        *names.handleModule = true;
      else
        ErrorHandleModuleEnsure();
      ReplaceAll(text, Placeholder::ErrorHandleProcedure, SettingText(Setting::ErrorHandleProcedure));
      break;
    case Id::ModuleName:
      if (!Holds(text, Placeholder::ModuleName)) break;
      if (names.moduleName.empty())
        if (auto pane = ObjRef(VBInstance)->ActiveCodePane())
          names.moduleName = ObjRef(ObjRef(pane->CodeModule())->Parent())->Name();
      ReplaceAll(text, Placeholder::ModuleName, names.moduleName);
      break;
    case Id::ProcedureName:
      if (!Holds(text, Placeholder::ProcedureName)) break;
      if (names.procName.empty()) procedureAtCaret();
      ReplaceAll(text, Placeholder::ProcedureName, names.procName);
      break;
    case Id::ProcedureType:
      if (!Holds(text, Placeholder::ProcedureType)) break;
      if (names.procType.empty()) {
        if (names.procName.empty()) procedureAtCaret();
        if (!names.procName.empty()) {
          auto& code = *ObjRef(ObjRef(ObjRef(VBInstance)->ActiveCodePane())->CodeModule());
          names.procType =
              ProcedureTypeGet(names.procName, code.Lines(code.ProcBodyLine(names.procName, names.kind), 1));
        }
      }
      ReplaceAll(text, Placeholder::ProcedureType, names.procType);
      break;
    case Id::Include:
      if (Holds(text, kInclude))
        ExpandIncludes(text, names.moduleName, names.procName, names.procType, names.chain,
                       names.handleModule);
      break;
  }
}

// Every placeholder in the list's order. Runs of four blanks become the indent unit once the
// description is in, before the labels and names.
bool Expand(std::string& text, std::string& moduleName, std::string& procName, std::string& procType,
            IncludeChain& chain, bool* handleModule) {
  Names names{moduleName, procName, procType, chain, handleModule};
  for (const auto& placeholder : Placeholder::kAll) {
    Fill(placeholder.id, text, names);
    if (placeholder.id == Placeholder::Id::Description) text = vb::Replace(text, "    ", TabIndentGet());
  }
  return true;
}

}  // namespace

bool Substitute(std::string& text, std::string& moduleName, std::string& procName, std::string& procType,
                bool* handleModule) {
  vb::Handler h("basGlobal.Substitute");
  return h.Trap([&] {
    IncludeChain chain;
    Expand(text, moduleName, procName, procType, chain, handleModule);
  });
}

bool FileSubstitute(std::string& text, std::string& moduleName, std::string& procName,
                    std::string& procType) {
  vb::Handler h("basGlobal.FileSubstitute");
  return h.Trap([&] {
    IncludeChain chain;
    ExpandIncludes(text, moduleName, procName, procType, chain, nullptr);
  });
}

void IncludesCheck(const std::string& text) {
  IncludeChain chain;
  CheckIncludes(text, chain);
}

std::string HeaderTemplateGet(int32_t kind, const std::string& name, const std::string& description) {
  std::string header;
  vb::TryCall([&] {
    std::string path;
    if (kind == kProcedureHeader) {
      path = modCodeFolders::ProcedureHeaderFilePath();
    } else if (kind == kModuleHeader) {
      path = modCodeFolders::ModuleHeaderFilePath();
    }
    if (path.empty() || !win::PathFileExistsA(path)) return;
    clsFile file;
    file.SetSilent(true);
    file.SetFullName(path);
    std::string text = file.Contents();
    if (text.empty()) return;
    for (const auto& placeholder : Placeholder::kAll) FillFixed(placeholder.id, text);
    ReplaceAll(text, Placeholder::ModuleName, name);
    ReplaceAll(text, Placeholder::ProcedureName, name);
    ReplaceAll(text, Placeholder::Description, description);
    // A line ends with its last word: "' Purpose   : " without a description keeps no blank.
    std::vector<std::string> lines = vb::Split(text, vb::vbCrLf);
    for (std::string& line : lines) line = vb::RTrim(line);
    header = vb::Join(lines, vb::vbCrLf) + TabIndentGet() + vb::vbCrLf;
  });
  return header;
}

std::string WrapText(const std::string& text) {
  constexpr int32_t kWidth = 50;
  constexpr std::string_view kLead = "'   ";
  std::string wrapped;
  if (text.empty()) return wrapped;
  for (std::string piece : vb::Split(text, vb::vbCrLf)) {
    for (;;) {
      const int32_t blank = vb::Len(piece) > kWidth ? vb::InStr(kWidth, piece, " ") : 0;
      if (blank == 0) {
        wrapped.append(kLead).append(piece).append(vb::vbCrLf);
        break;
      }
      wrapped.append(kLead).append(vb::Left(piece, blank - 1)).append(vb::vbCrLf);
      piece = vb::Mid(piece, blank + 1);
      if (piece.empty()) break;
    }
  }
  return wrapped;
}

void NormalizeErrorHandlerCode(std::string& code, std::string moduleName, std::string procName,
                               std::string procType, bool useModuleConst, bool useProcConst,
                               bool* handleModule) {
  vb::Handler h("basGlobal.NormalizeErrorHandlerCode");
  h.Trap([&] {
    if (!Substitute(code, moduleName, procName, procType, handleModule)) return;
    const std::string quote = "\"";
    // The name at the start of a literal, then at its end, becomes the constant joined to the rest.
    auto asConstant = [&](const std::string& name, Setting::Item item) {
      if (name.empty()) return;  // an empty name would stand for every quote
      const std::string constant = SettingText(item);
      ReplaceAll(code, quote + name, quote + quote + " & " + constant + " & " + quote);
      ReplaceAll(code, name + quote, quote + " & " + constant + " & " + quote + quote);
    };
    if (useModuleConst) asConstant(moduleName, Setting::ModuleNameConstant);
    if (useProcConst) asConstant(procName, Setting::ProcedureNameConstant);
    code = vb::Replace(code, quote + quote + " & ", "");
    code = vb::Replace(code, " & " + quote + quote, "");
  });
}

}  // namespace basGlobal
