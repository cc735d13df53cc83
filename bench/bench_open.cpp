// Opening a real-sized project from disk: a generated project of 540 components and about 400k lines
// (forms with designer blocks) and one four times larger. Times the open alone, the open with the
// model's first rebuild, and the save of one changed module; reports source bytes per second and the
// heap's peak over the open and rebuild against the project's size on disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>

#include "addin/model/model_upkeep.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "bench/heap_meter.h"
#include "bench/projectgen.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/win/paths.h"

namespace {

struct OnDisk {
  std::string folder, vbp;
  int64_t bytes = 0;
};

// One generated project per scale, written once and removed at exit.
const OnDisk& Project(int64_t scale) {
  static std::map<int64_t, OnDisk> made;
  static struct Cleanup {
    ~Cleanup() {
      for (const auto& [scale, disk] : made) std::filesystem::remove_all(disk.folder);
    }
  } cleanup;
  auto it = made.find(scale);
  if (it != made.end()) return it->second;
  OnDisk disk;
  disk.folder = std::filesystem::temp_directory_path().string() + "/quillo-bench-XXXXXX";
  if (!mkdtemp(disk.folder.data())) std::abort();
  const auto project = projectgen::Generate({.lines = static_cast<int32_t>(370'000 * scale),
                                             .modules = static_cast<int32_t>(540 * scale),
                                             .seed = 11,
                                             .wide = true});
  projectgen::WriteProject(project, disk.folder);
  for (const auto& file : project.files) disk.bytes += static_cast<int64_t>(file.bytes.size());
  disk.vbp = win::WindowsPath(disk.folder + "/" + project.files.front().name);
  // No code-library folder: the project and its references are what is measured.
  SettingValues[56] = vb::Variant(win::WindowsPath(disk.folder + "/no-library"));
  return made.emplace(scale, std::move(disk)).first->second;
}

void Report(benchmark::State& state, const OnDisk& disk) {
  state.SetBytesProcessed(state.iterations() * disk.bytes);
  state.counters["MB"] = static_cast<double>(disk.bytes) / 1e6;
}

void BM_Open(benchmark::State& state) {
  const OnDisk& disk = Project(state.range(0));
  for (auto _ : state) {
    auto vbe = ide::VBE::Create();
    benchmark::DoNotOptimize(vbe->VBProjects()->AddFromFile(disk.vbp));
    // Closing the last round's project is not part of opening this one.
    state.PauseTiming();
    vbe = nullptr;
    state.ResumeTiming();
  }
  Report(state, disk);
}

void OpenAndRebuild(const OnDisk& disk) {
  VBInstance = ide::VBE::Create();
  VBInstance->VBProjects()->AddFromFile(disk.vbp);
  basGlobal::ProjectInitialize();
}

// The IDE and the model gone, so that the heap's peak counts only what one round builds.
void Forget() {
  VBInstance = nullptr;
  ProjectProcs = nullptr;
  ProjectVariables = nullptr;
  ProjectConstants = nullptr;
  ProjectEnums = nullptr;
  ProjectTypes = nullptr;
  StdModules = nullptr;
  LibraryProcs = nullptr;
  ProcGroups = nullptr;
  LibraryEnums = nullptr;
  LibraryClasses = nullptr;
  ReferencesSeen = nullptr;
  LibraryFolderProcs = nullptr;
}

void BM_OpenAndModel(benchmark::State& state) {
  const OnDisk& disk = Project(state.range(0));
  int32_t procs = 0;
  for (auto _ : state) {
    OpenAndRebuild(disk);
    procs = ProjectProcs->Count();
    // Each round opens and builds from nothing, as the first tick after an open does.
    state.PauseTiming();
    Forget();
    state.ResumeTiming();
  }
  state.counters["procs"] = procs;
  // The heap's peak over one more round, as a multiple of the project's size on disk.
  heap_meter::Start();
  OpenAndRebuild(disk);
  state.counters["peak/disk"] = static_cast<double>(heap_meter::Peak()) / static_cast<double>(disk.bytes);
  Forget();
  Report(state, disk);
}

// One line of one module changed, then the project saved: one module and the .vbp are written.
void BM_SaveOneChanged(benchmark::State& state) {
  const OnDisk& disk = Project(state.range(0));
  auto vbe = ide::VBE::Create();
  auto project = vbe->VBProjects()->AddFromFile(disk.vbp);
  auto module = project->VBComponents()->Item(1)->CodeModule();
  int64_t n = 0;
  for (auto _ : state) {
    module->ReplaceLine(1, "' changed " + std::to_string(++n));
    project->Save();
  }
  state.counters["MB"] = static_cast<double>(disk.bytes) / 1e6;
}

// Several rounds each, so that the first round's fresh pages do not stand for the whole.
BENCHMARK(BM_Open)->Arg(1)->Arg(4)->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndModel)->Arg(1)->Arg(4)->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOneChanged)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
