// basQuillo's entry: QuilloHandle with its command table, the state refresh before each command, and
// the module's registration for callers in other layers.
#include <functional>
#include <string>
#include <unordered_map>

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

using Action = std::function<void(std::string& parameter)>;

// The active module's procedures once a command has asked for them since the last refresh (the read
// always gives a list, empty when it failed).
std::shared_ptr<ProcCollection> module_procs;

void Exit() {
  if (!CurProc) return;
  CodeInsert("Exit " + CurProc->ProcTypeStr, Statement::Exit, true, true);
}

// Command texts compare exactly: "Debug.Print " keeps its blank, and "dim" is no command.
const std::unordered_map<std::string, Action>& Commands() {
  static const std::unordered_map<std::string, Action> table = [] {
    std::unordered_map<std::string, Action> t;
    auto declaration = [](int32_t kind) { return [kind](std::string& p) { QuickDeclarationOpen(kind, p); }; };
    t[Statement::Dim] = declaration(BuilderKind::Variable);
    t[Statement::Const] = declaration(BuilderKind::Constant);
    t[Statement::Property] = declaration(BuilderKind::Property);
    auto block = [](int32_t kind) {
      return [kind](std::string& p) { p.empty() ? EnumOrTypeOpen(kind) : ItemAddOpen(kind); };
    };
    t[Statement::Enum] = block(BuilderKind::Enum);
    t[Statement::Type] = block(BuilderKind::UserDefinedType);
    for (const char* chooser :
         {Statement::InsertVariable, Statement::DebugPrint, Statement::SelectCase, Statement::SelectCaseElse,
          Statement::SelectCaseUCase, Statement::With, Statement::OnErrorGoTo, Statement::GoTo,
          Statement::Resume, Statement::SelectFromEnum})
      t[chooser] = [command = std::string(chooser)](std::string&) { ChooserOpen(command); };
    for (const char* statement : {Statement::OnErrorResumeNext, Statement::OnErrorGoTo0})
      t[statement] = [text = std::string(statement)](std::string&) { CodeInsert(text, "", false, true); };
    t[Statement::ErrorHandling] = [](std::string& p) { ErrorHandlingAdd(p); };
    t[Statement::Exit] = [](std::string&) { Exit(); };
    for (const char* command :
         {Statement::IfThen, Statement::IfThenElse, Statement::IfThenElseIf, Statement::IfThenElseIfElse})
      t[command] = [c = std::string(command)](std::string&) { IfCodeInsert(c); };
    for (const char* command : {Statement::DoLoopWhile, Statement::DoLoopUntil, Statement::ForEachNext,
                                Statement::ForNext, Statement::While})
      t[command] = [c = std::string(command)](std::string&) { LoopCodeInsert(c); };
    t[Statement::ExplicitArgument] = [](std::string&) { ExplicitArgumentAdd(); };
    t[Statement::Filename] = [](std::string&) { FilenameAdd(); };
    t[Statement::Folder] = [](std::string&) { FoldernameAdd(); };
    t[Statement::CommentLinesAdd] = [](std::string&) { CommentLinesAdd(); };
    t[Statement::CommentLinesRemove] = [](std::string&) { CommentLinesRemove(); };
    return t;
  }();
  return table;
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
        return vb::Variant();
      });
      t.Add("LastCommandSet", 1, [](Module&, ui::Args& a) {
        LastCommandSet(Text(a, 0));
        return vb::Variant();
      });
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
      t.Add("IfCodeInsert", 1, [](Module&, ui::Args& a) {
        IfCodeInsert(Text(a, 0));
        return vb::Variant();
      });
      t.Add("LoopCodeInsert", 1, [](Module&, ui::Args& a) {
        LoopCodeInsert(Text(a, 0));
        return vb::Variant();
      });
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
    if (it != Commands().end()) it->second(parameter);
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
  h.Trap([] { basGlobal::ModuleDeclarationsGet("", ModuleVars, ModuleConsts, ModuleEnums, ModuleTypes); });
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
