// The Line of Code Builder on a project of 400k lines with the shipped type libraries and code
// library: opening it (init, FormLoad, the first activation on "<All>"), a procedure clicked, a nested
// instance filtered to "Object". The opening with 3k, 6k and 12k procedures in the model shows how it
// grows with them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/name_checks.h"
#include "addin/model/model_upkeep.h"
#include "addin/model/project_model.h"
#include "addin/services/frmTip.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/statements/frmCodeLineTLI.h"
#include "bench/bench_support.h"
#include "bench/projectgen.h"
#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/ui/form.h"
#include "platform/win/app.h"

namespace {

constexpr int32_t kLines = 400'000;
constexpr int32_t kModuleLines = 2'000;

// The project of 400k lines in 2k-line standard modules, the caret in a procedure of the first, and
// the model built from it, its references and the code-library folder, once.
void Project() {
  static const bool built = [] {
    bench::PrivateRegistry(4);
    win::App::SetLinuxPath(std::string(QUILLO_SOURCE) + "/examples/addin");
    modIniVarsQuillo::SetDefaultValues();
    SettingValues[Setting::OpenOnCurrentProject] = vb::Variant(false);  // the first activation on <All>
    TipShownFlags.emplace();
    TipShownFlags->fill(true);
    basGlobal::KeywordsInit();
    std::vector<ide::FixtureModule> modules;
    for (int32_t m = 1; m <= kLines / kModuleLines; ++m)
      modules.push_back({ide::vbext_ct_StdModule, "mod" + std::to_string(m),
                         projectgen::ModuleCode(kModuleLines, static_cast<uint32_t>(m))});
    const int32_t line = projectgen::MiddleProcedureLine(modules.front().code);
    VBInstance =
        ide::MakeVBE(modules, {.component = "mod1", .startLine = line + 1}, {.projectName = "Synthetic"});
    basGlobal::ProjectInitialize();
    return true;
  }();
  (void)built;
}

// The generator names procedures alike in every module, so the project's public procedures are
// given to the model as records: a third Subs, a third Long functions, a third object functions.
void Procedures(int32_t count) {
  Project();
  ProjectProcs = std::make_shared<ProcCollection>();
  for (int32_t i = 0; i < count; ++i) {
    auto def = std::make_shared<Ky_ProcDef>();
    def->SetName("Calc" + std::to_string(i));
    def->SetProject("Synthetic");
    def->SetGroupName("Synthetic");
    def->SetModuleName("mod" + std::to_string(i % (kLines / kModuleLines) + 1));
    def->SetProcIsFunction(i % 3 != 0);
    def->SetProcReturnType(i % 3 == 0 ? "" : i % 3 == 1 ? "Long" : "Collection");
    def->ProcArguments()->init(
        "Public Function Calc(ByVal lngValue As Long, rcolItems As Collection, "
        "Optional ByVal strText As String = \"\") As Long");
    ProjectProcs->Add(def, def->Name());
  }
}

std::shared_ptr<frmCodeLineTLI> Opened() {
  auto builder = std::make_shared<frmCodeLineTLI>();
  builder->init();
  builder->Show(ui::vbModeless);
  return builder;
}

void Open(benchmark::State& state) {
  Procedures(static_cast<int32_t>(state.range(0)));
  int32_t listed = 0;
  for (auto _ : state) {
    auto builder = Opened();
    state.PauseTiming();
    if (builder->lstGroups->Text() != "<All>") state.SkipWithError("not on <All>");
    listed = builder->lstProcs->ListCount();
    ui::Unload(*builder);
    state.ResumeTiming();
  }
  state.counters["listed"] = listed;
}
BENCHMARK(Open)->Arg(3'000)->Arg(6'000)->Arg(12'000)->Unit(benchmark::kMillisecond)->Iterations(10);

// One procedure after another, from the middle of the list of 12k.
void ProcedureClick(benchmark::State& state) {
  Procedures(12'000);
  auto builder = Opened();
  int32_t index = builder->lstProcs->ListCount() / 2;
  for (auto _ : state) builder->lstProcs->SetListIndex(index++);
  ui::Unload(*builder);
}
BENCHMARK(ProcedureClick)->Unit(benchmark::kMicrosecond)->Iterations(200);

// A nested instance for an object argument: every procedure passes the filter on the way in.
void NestedObject(benchmark::State& state) {
  Procedures(12'000);
  auto parent = Opened();
  for (auto _ : state) {
    auto nested = std::make_shared<frmCodeLineTLI>();
    nested->SetParentForm(parent);
    nested->SetReturnTypes("Object");
    nested->FormLoad();
    nested->Show(ui::vbModeless);
    state.PauseTiming();
    ui::Unload(*nested);
    state.ResumeTiming();
  }
  ui::Unload(*parent);
}
BENCHMARK(NestedObject)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
