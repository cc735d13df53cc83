// Statement commands on big modules, the refresh of the module state before each included: If Then,
// With, a Dim, a Const and Add Error Handling at the caret of a module of 50k and 100k lines, and If Then
// after a line was typed; commenting and uncommenting 10k selected lines; the Select From Enum chooser filled
// from a project of 12k procedures and 500 enums; a member added to an enum of a 50k-line module.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "addin/model/model_upkeep.h"
#include "addin/model/project_model.h"
#include "addin/model/type_kinds.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/statements/basQuillo.h"
#include "addin/statements/frmSelectFromList.h"
#include "bench/bench_support.h"
#include "bench/projectgen.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/vbe.h"
#include "platform/ui/form.h"
#include "platform/win/app.h"
#include "platform/win/resources.h"

namespace {

// The add-in's folder with one error-handler template, "Bench".
void AddinFolder() {
  const std::string folder = bench::PrivateFolder() + "/addin";
  std::filesystem::create_directories(folder + "/quillo/Fragments/ErrorHandlers");
  std::ofstream(folder + "/quillo/Fragments/ErrorHandlers/Bench.bas", std::ios::binary)
      << "    On Error GoTo HandleError\r\n<end_of_top>\r\n<begin_of_bottom>\r\nHandleExit:\r\n"
         "    Exit {PROCEDURETYPE}\r\nHandleError:\r\n    Resume HandleExit\r\n";
  win::App::SetLinuxPath(folder);
  modIniVarsQuillo::SetDefaultValues();
  // The block keywords come from the string table; without it If Then measures its error report.
  win::SetResourceFolder(QUILLO_SOURCE "/addin/resources");
}

// The module open as in the IDE once the watcher's first tick has built the project model, which
// every command then keeps in step.
int32_t OpenWithModel(const std::string& code) {
  const int32_t line = bench::OpenWithCaretInTheMiddle(code);
  basGlobal::ProjectInitialize();
  return line;
}

// With `typed`, a line is typed above the caret first, so the command also brings the module's share of
// the project model up to date, as every click after an edit does.
template <class Command>
void AtTheCaret(benchmark::State& state, Command command, bool typed = false) {
  bench::PrivateRegistry(4);
  AddinFolder();
  const std::string code = projectgen::ModuleCode(static_cast<int32_t>(state.range(0)), 11);
  for (auto _ : state) {
    state.PauseTiming();
    const int32_t line = OpenWithModel(code);
    if (typed) VBInstance->ActiveCodePane()->CodeModule()->InsertLines(line, "    lngTyped = 1");
    state.ResumeTiming();
    command();
  }
  VBInstance.reset();
  basQuillo::StateRelease();
}

void Command(const char* text, const char* parameter) {
  std::string p = parameter;
  basQuillo::QuilloHandle(text, p);
}

void IfThen(benchmark::State& state) {
  AtTheCaret(state, [] { Command("If Then", ""); });
}
BENCHMARK(IfThen)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(10);

void IfThenAfterTyping(benchmark::State& state) {
  AtTheCaret(
      state, [] { Command("If Then", ""); }, true);
}
BENCHMARK(IfThenAfterTyping)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(10);

void With(benchmark::State& state) {
  AtTheCaret(state, [] {
    basQuillo::initialize("With", "");
    basQuillo::WithCodeInsert("objBench");
  });
}
BENCHMARK(With)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(10);

// What the declaration dialog's OK does once the command opened it: the name checked, then written.
void Declared(benchmark::State& state, const char* command, const char* name, const char* type, int32_t kind,
              const char* value) {
  AtTheCaret(state, [=] {
    basQuillo::initialize(command, type);
    basQuillo::NewNameIsOK(name, kind);
    basQuillo::VarConstCodeInsert(name, type, kind, value);
  });
}

void Dim(benchmark::State& state) {
  Declared(state, "Dim", "strBench", "String", BuilderKind::Variable, "");
}
BENCHMARK(Dim)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(10);

void Const(benchmark::State& state) {
  Declared(state, "Const", "clngBench", "Long", BuilderKind::Constant, "10");
}
BENCHMARK(Const)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(10);

void AddErrorHandling(benchmark::State& state) {
  AtTheCaret(state, [] { Command("ErrorHandling", "Bench"); });
}
BENCHMARK(AddErrorHandling)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(10);

// 10k lines selected from the middle of a 50k-line module.
void CommentLines(benchmark::State& state) {
  bench::PrivateRegistry(4);
  const std::string code = projectgen::ModuleCode(50'000, 13);
  const bool remove = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int32_t line = bench::OpenWithCaretInTheMiddle(code);
    auto pane = VBInstance->ActiveCodePane();
    pane->SetSelection(line - 5'000, 1, line + 5'000, 1);
    if (remove) basQuillo::CommentLinesAdd();
    state.ResumeTiming();
    remove ? basQuillo::CommentLinesRemove() : basQuillo::CommentLinesAdd();
  }
  VBInstance.reset();
}
BENCHMARK(CommentLines)->Arg(0)->Arg(1)->ArgName("remove")->Unit(benchmark::kMillisecond)->Iterations(5);

// The model of a project of 12k procedures (one in ten returning an enum) and 500 enums.
void BigModel() {
  ProjectProcs = std::make_shared<ProcCollection>();
  ProjectEnums = std::make_shared<EnumCollection>();
  ProjectVariables = std::make_shared<VariableCollection>();
  for (int32_t e = 1; e <= 500; ++e) {
    auto block = std::make_shared<clsEnum>();
    block->SetName("enmKind" + std::to_string(e));
    block->SetModule("mod1");
    ProjectEnums->Add(block, block->Name());
  }
  for (int32_t p = 1; p <= 12'000; ++p) {
    auto proc = std::make_shared<Ky_ProcDef>();
    proc->SetName("Proc" + std::to_string(p));
    proc->SetProcReturnType(p % 10 == 0 ? "enmKind" + std::to_string(p % 500 + 1) : "Long");
    ProjectProcs->Add(proc, proc->Name());
  }
}

void SelectFromEnumChooser(benchmark::State& state) {
  bench::PrivateRegistry(4);
  AddinFolder();
  ModalFlag = 0;  // shown modeless, so the benchmark goes on
  const std::string code = projectgen::ModuleCode(2'000, 17);
  for (auto _ : state) {
    state.PauseTiming();
    OpenWithModel(code);
    BigModel();
    state.ResumeTiming();
    Command("Select From Enum", "");
    state.PauseTiming();
    ui::Unload(*frmSelectFromList::Instance());
    state.ResumeTiming();
  }
  ProjectProcs.reset();
  ProjectEnums.reset();
  ProjectVariables.reset();
  VBInstance.reset();
  ui::ResetUi();
}
BENCHMARK(SelectFromEnumChooser)->Unit(benchmark::kMillisecond)->Iterations(5);

// A member at the end of an enum near the top of a 50k-line module, the caret far below it.
void EnumMember(benchmark::State& state) {
  bench::PrivateRegistry(4);
  const std::string code = "Option Explicit\r\nPrivate Enum Colors\r\n    ecRed\r\nEnd Enum\r\n" +
                           projectgen::ModuleCode(static_cast<int32_t>(state.range(0)), 19);
  for (auto _ : state) {
    state.PauseTiming();
    OpenWithModel(code);
    basQuillo::initialize("Enum", "Item");
    state.ResumeTiming();
    basQuillo::EnumItemAdd("Colors", "ecBench", true);
  }
  VBInstance.reset();
  basQuillo::StateRelease();
}
BENCHMARK(EnumMember)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
