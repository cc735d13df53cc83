// basQuillo's entry: QuilloHandle with its command table, the state refresh before each command, and
// the module's registration for callers in other layers.
#include <string>
#include <string_view>
#include <unordered_map>

#include "addin/codegen/fragment_merge.h"
#include "addin/codegen/naming.h"
#include "addin/codegen/statement_commands.h"
#include "addin/model/clsScanModule.h"
#include "addin/model/code_pane.h"
#include "addin/model/model_lookups.h"
#include "addin/model/model_upkeep.h"
#include "addin/model/type_kinds.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/statements/basQuillo.h"
#include "addin/statements/statement_dialogs.h"
#include "platform/ui/dispatch.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"

namespace basQuillo {

namespace {

// The active module's procedures once a command has asked for them since the last refresh (the read
// always gives a list, empty when it failed).
std::shared_ptr<ProcCollection> module_procs;

void ExitInsert() {
  if (!CurProc) return;
  CodeInsert("Exit " + CurProc->ProcTypeStr, Statement::Exit, true, true);
}

// Command texts compare exactly: "Debug.Print " keeps its blank, and "dim" is no command.
const std::unordered_map<std::string_view, Statement::Id>& Commands() {
  static const std::unordered_map<std::string_view, Statement::Id> table = {
#define QUILLO_STATEMENT(name, text) {Statement::name, Statement::Id::name},
#include "addin/codegen/statement_commands.def"
  };
  return table;
}

// Every command's action; a command of the list left out here does not compile. One that writes into
// the body of the procedure at the caret asks first that it have one: a procedure written on one line
// has none (Add Error Handling asks it itself).
void Run(Statement::Id id, const std::string& command, std::string& parameter) {
  using Id = Statement::Id;
  const auto hasBody = [] {
    return !CurProc || basGlobal::ProcBodyPresent(CurProc->ProcName, CurProc->ProcOneLine);
  };
  switch (id) {
    case Id::Dim:
      if (hasBody()) QuickDeclarationOpen(BuilderKind::Variable, parameter);
      break;
    case Id::Const: QuickDeclarationOpen(BuilderKind::Constant, parameter); break;
    case Id::Property: QuickDeclarationOpen(BuilderKind::Property, parameter); break;
    case Id::Enum:
    case Id::Type: {
      const int32_t kind = id == Id::Enum ? BuilderKind::Enum : BuilderKind::UserDefinedType;
      parameter.empty() ? EnumOrTypeOpen(kind) : ItemAddOpen(kind);
      break;
    }
    case Id::InsertVariable: ChooserOpen(command); break;
    case Id::DebugPrint:
    case Id::SelectCase:
    case Id::SelectCaseElse:
    case Id::SelectCaseUCase:
    case Id::SelectFromEnum:
    case Id::With:
    case Id::OnErrorGoTo:
    case Id::GoTo:
    case Id::Resume:
      if (hasBody()) ChooserOpen(command);
      break;
    case Id::OnErrorResumeNext:
    case Id::OnErrorGoTo0:
      if (hasBody()) CodeInsert(command, "", false, true);
      break;
    case Id::ErrorHandling: ErrorHandlingAdd(parameter); break;
    case Id::Exit:
      if (hasBody()) ExitInsert();
      break;
    case Id::IfThen:
    case Id::IfThenElse:
    case Id::IfThenElseIf:
    case Id::IfThenElseIfElse:
      if (hasBody()) IfCodeInsert(command);
      break;
    case Id::DoLoopWhile:
    case Id::DoLoopUntil:
    case Id::ForEachNext:
    case Id::ForNext:
    case Id::While:
      if (hasBody()) LoopCodeInsert(command);
      break;
    case Id::ExplicitArgument: ExplicitArgumentAdd(); break;
    case Id::Filename: FilenameAdd(); break;
    case Id::Folder: FoldernameAdd(); break;
    case Id::CommentLinesAdd: CommentLinesAdd(); break;
    case Id::CommentLinesRemove: CommentLinesRemove(); break;
  }
}

// What callers in other layers reach by name.
class Module : public ui::Dispatchable {
 public:
  vb::Variant CallByName(std::string_view member, ui::Args& args) override {
    return Table().Call(*this, member, args);
  }

 private:
  static std::string Text(const ui::Args& args, size_t i) { return vb::CStr(ui::Arg(args, i)); }
  static const ui::DispatchTable<Module>& Table() {
    static const ui::DispatchTable<Module> table = [] {
      ui::DispatchTable<Module> t;
      t.Add("QuilloHandle", 2, [](Module&, ui::Args& a) {
        std::string parameter = Text(a, 1);
        QuilloHandle(Text(a, 0), parameter);
        if (a.size() > 1) a[1] = parameter;
      });
      t.Add("LastCommandSet", 1, [](Module&, ui::Args& a) { LastCommandSet(Text(a, 0)); });
      t.Add("EnumOrTypeLineGet", 2, [](Module&, ui::Args& a) {
        std::string name = Text(a, 1);
        int32_t line = EnumOrTypeLineGet(vb::CBool(ui::Arg(a, 0)), name);
        if (a.size() > 1) a[1] = name;
        return vb::Variant(line);
      });
      t.Add("NewNameIsOK", 2, [](Module&, ui::Args& a) {
        return vb::Variant(NewNameIsOK(Text(a, 0), vb::CLng(ui::Arg(a, 1))));
      });
      t.Add("ErrorHandlingAdd", 1,
            [](Module&, ui::Args& a) { return vb::Variant(ErrorHandlingAdd(Text(a, 0))); });
      t.Add("IfCodeInsert", 1, [](Module&, ui::Args& a) { IfCodeInsert(Text(a, 0)); });
      t.Add("LoopCodeInsert", 1, [](Module&, ui::Args& a) { LoopCodeInsert(Text(a, 0)); });
      return t;
    }();
    return table;
  }
};

}  // namespace

void Register() {
  LateBound::RegisterModule("basQuillo", [] {
    static const auto module = std::make_shared<Module>();
    return module;
  });
}

void StateRelease() {
  LastCommandText.clear();
  LastParameter.clear();
  CurrentWord.clear();
  SelectedText.clear();
  ModuleVars.reset();
  ModuleConsts.reset();
  ModuleEnums.reset();
  ModuleTypes.reset();
  module_procs.reset();
  CurProc.reset();
  ProcVars.reset();
  ProcConsts.reset();
  ProcLabels.reset();
}

void LastCommandHook(const std::string&) {}

void LastCommandSet(const std::string& text) {
  LastCommand = text;
  LastCommandHook(text);
}

void QuilloHandle(const std::string& command, std::string& parameter) {
  vb::Handler h("basQuillo.QuilloHandle");
  h.Trap([&] {
    LastCommandText = command;
    LastParameter = parameter;
    // Any other window (a designer, the Project window, none at all) leaves the command unheard.
    bool codeWindow = false;
    vb::TryCall([&] { codeWindow = basGlobal::IsCodeWindowActive(); });
    if (!codeWindow) return;
    LastCommandSet(command + "." + parameter);
    initialize(command, parameter);
    auto it = Commands().find(command);
    if (it != Commands().end()) Run(it->second, command, parameter);
  });
}

std::shared_ptr<ProcCollection> ModuleProcs() {
  if (!module_procs) {
    vb::Handler h("basQuillo.initialize");
    h.Trap([] { module_procs = basGlobal::ModuleProperProcsGet(nullptr, true); });
  }
  return module_procs;
}

void initialize(const std::string& command, const std::string& parameter) {
  vb::Handler h("basQuillo.initialize");
  CurrentWord.clear();
  SelectedText.clear();
  h.Trap([] { basGlobal::ProjectModelSync(); });
  // The module's procedures are read when a command asks for them (ModuleProcs), once.
  h.Trap([] {
    basGlobal::ModuleDeclarationsGet("", ModuleVars, ModuleConsts, ModuleEnums, ModuleTypes, false);
  });
  h.Trap([] {
    std::string procName;
    int32_t bodyLine = 0;
    if (basGlobal::CurrentProcGet(true, procName, bodyLine)) {
      auto scan = std::make_shared<clsScanProc>();
      scan->init(true);
      CurProc = scan;
      ProcVars = scan->ProcVars;
      ProcConsts = scan->ProcConsts;
      ProcLabels = scan->ProcLabels;
    } else {
      CurProc.reset();
      ProcVars.reset();
      ProcConsts.reset();
      ProcLabels.reset();
    }
  });
  module_procs.reset();
  h.Trap([] { CurrentWord = basGlobal::CurrentWordGet(SelectedText); });
  // A selected word becomes a name of the convention for the chosen type before the dialog opens.
  if ((command == Statement::Dim || command == Statement::Const || command == Statement::Property) &&
      !CurrentWord.empty() && !parameter.empty())
    h.Trap([&] {
      int32_t scope = 0;
      std::string prefix;
      const bool constant = command == Statement::Const;
      CurrentWord = basGlobal::NameWithPrefix(CurrentWord, parameter, nullptr, scope, constant, prefix);
    });
}

}  // namespace basQuillo
