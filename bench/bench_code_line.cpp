// The Line of Code Builder on big projects with the shipped type libraries and code library: opening
// it (init, FormLoad, the first activation on "<All>"), a procedure clicked, a nested instance
// filtered to "Object"; the opening at 100k, 200k and 400k lines shows how it grows with the
// procedures.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/globals.h"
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

constexpr int32_t kModuleLines = 2'000;

// The project of about `lines` lines in 2k-line standard modules, the caret in a procedure of the
// first, and the model built from it, its references and the code-library folder.
void Project(int32_t lines) {
  static int32_t built = 0;
  if (built == lines) return;
  built = lines;
  bench::PrivateRegistry(4);
  win::App::SetLinuxPath(std::string(QUILLO_SOURCE) + "/examples/addin");
  modIniVarsQuillo::SetDefaultValues();
  SettingValues[Setting::OpenOnCurrentProject] = vb::Variant(false);  // the first activation on <All>
  TipShownFlags.emplace();
  TipShownFlags->fill(true);
  basGlobal::KeywordsInit();
  std::vector<ide::FixtureModule> modules;
  for (int32_t m = 1; m <= lines / kModuleLines; ++m)
    modules.push_back({ide::vbext_ct_StdModule, "mod" + std::to_string(m),
                       projectgen::ModuleCode(kModuleLines, static_cast<uint32_t>(m))});
  const int32_t line = projectgen::MiddleProcedureLine(modules.front().code);
  VBInstance = ide::MakeVBE(modules, {.component = "mod1", .startLine = line + 1}, {.projectName = "Synthetic"});
  basGlobal::ProjectInitialize();
}

std::shared_ptr<frmCodeLineTLI> Opened() {
  auto builder = std::make_shared<frmCodeLineTLI>();
  builder->init();
  builder->Show(ui::vbModeless);
  return builder;
}

void Open(benchmark::State& state) {
  Project(static_cast<int32_t>(state.range(0)));
  std::shared_ptr<frmCodeLineTLI> builder;
  for (auto _ : state) {
    builder = Opened();
    state.PauseTiming();
    if (builder->lstGroups->Text() != "<All>") state.SkipWithError("not on <All>");
    ui::Unload(*builder);
    state.ResumeTiming();
  }
  state.counters["procedures"] = static_cast<double>(builder->lstProcs->ListCount());
}
BENCHMARK(Open)->Arg(100'000)->Arg(200'000)->Arg(400'000)->Unit(benchmark::kMillisecond)->Iterations(10);

// One procedure of the 400k-line project after another, from the middle of the list.
void ProcedureClick(benchmark::State& state) {
  Project(400'000);
  auto builder = Opened();
  int32_t index = builder->lstProcs->ListCount() / 2;
  for (auto _ : state) builder->lstProcs->SetListIndex(index++);
  ui::Unload(*builder);
}
BENCHMARK(ProcedureClick)->Unit(benchmark::kMillisecond)->Iterations(200);

// A nested instance for an object argument: every procedure passes the filter on the way in.
void NestedObject(benchmark::State& state) {
  Project(400'000);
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
