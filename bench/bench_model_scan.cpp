// The full rebuild of the project model on synthetic projects: its time per line should stay flat
// from 10k to 1M lines.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "addin/model/model_upkeep.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "bench/projectgen.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/win/paths.h"

namespace {

// Opens a generated project of about `lines` lines in a fresh IDE.
void OpenProject(int32_t lines) {
  const std::string folder = projectgen::NewTemporaryFolder();
  const auto project =
      projectgen::Generate({.lines = lines, .modules = std::max(10, lines / 2000), .seed = 7});
  projectgen::WriteProject(project, folder);
  VBInstance = ide::VBE::Create();
  VBInstance->VBProjects()->AddFromFile(win::WindowsPath(folder + "/" + project.files.front().name));
  std::filesystem::remove_all(folder);
  // No code-library folder: the project and its references are what is measured.
  SettingValues[56] = vb::Variant(win::WindowsPath(folder + "/no-library"));
}

void BM_ProjectInitialize(benchmark::State& state) {
  const auto lines = static_cast<int32_t>(state.range(0));
  OpenProject(lines);
  for (auto _ : state) {
    basGlobal::ProjectInitialize();
    benchmark::DoNotOptimize(ProjectProcs->Count());
  }
  state.counters["procs"] = ProjectProcs->Count();
  state.counters["time/line"] =
      benchmark::Counter(static_cast<double>(lines),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  VBInstance = nullptr;
}
// The synchronisation before a command when nothing changed: it reads each standard module's text once.
void BM_ProjectModelSync(benchmark::State& state) {
  const auto lines = static_cast<int32_t>(state.range(0));
  OpenProject(lines);
  basGlobal::ProjectInitialize();
  for (auto _ : state) basGlobal::ProjectModelSync();
  state.counters["time/line"] =
      benchmark::Counter(static_cast<double>(lines),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  VBInstance = nullptr;
}
BENCHMARK(BM_ProjectModelSync)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ProjectInitialize)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(400'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
