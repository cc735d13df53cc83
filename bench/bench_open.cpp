// Opening a real-sized project from disk: generated projects of real shape (a third of the components
// forms with full designer blocks) of about 20 MB, the size of a large real project, and 64 MB. Times
// the open alone, the open with the model's first rebuild, and the save of one changed module; reports
// source bytes per second and the heap's peak over the open and rebuild against the project's size on
// disk. The same open and rebuild of a module that is one line of 50 MB shows that its line is
// scanned, not copied.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <map>

#include "addin/model/model_upkeep.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "bench/heap_meter.h"
#include "bench/projectgen.h"
#include "cli/process_memory.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/win/paths.h"

namespace {

// The heap as the quillo program has it: grown in large steps, large blocks served from it.
[[maybe_unused]] const bool kHeapAsTheProgramHasIt = (cli::TuneHeap(), true);

struct OnDisk {
  std::string folder, vbp;
  int64_t bytes = 0;
};

// Each project written once, under its name, and removed at exit.
const OnDisk& Written(const std::string& name, const std::function<projectgen::GeneratedProject()>& make) {
  static std::map<std::string, OnDisk> made;
  static struct Cleanup {
    ~Cleanup() {
      for (const auto& [name, disk] : made) std::filesystem::remove_all(disk.folder);
    }
  } cleanup;
  auto it = made.find(name);
  if (it != made.end()) return it->second;
  OnDisk disk;
  disk.folder = projectgen::NewTemporaryFolder();
  const auto project = make();
  projectgen::WriteProject(project, disk.folder);
  for (const auto& file : project.files) disk.bytes += static_cast<int64_t>(file.bytes.size());
  disk.vbp = win::WindowsPath(disk.folder + "/" + project.files.front().name);
  // No code-library folder: the project and its references are what is measured.
  SettingValues[56] = vb::Variant(win::WindowsPath(disk.folder + "/no-library"));
  return made.emplace(name, std::move(disk)).first->second;
}

// The generated project of about that many megabytes.
const OnDisk& Project(int64_t megabytes) {
  return Written(std::to_string(megabytes) + " MB", [&] {
    return projectgen::Generate(projectgen::RealProject(static_cast<double>(megabytes)));
  });
}

// A project of one standard module whose code is a single line of about 50 MB.
enum class OneLine { kLiteral, kStatements, kConstant, kProcedure };
const OnDisk& OneLineProject(OneLine shape) {
  return Written("one line " + std::to_string(static_cast<int>(shape)), [&] {
    constexpr size_t kBytes = 50'000'000;
    std::string line;
    line.reserve(kBytes + 64);
    if (shape == OneLine::kStatements) {
      for (int32_t i = 0; line.size() < kBytes; ++i)
        line += "x" + std::to_string(i % 1000) + " = " + std::to_string(i) + ": ";
      line += "y = 0";
    } else {
      const std::string literal = "\"" + std::string(kBytes, 'a') + "\"";
      line = shape == OneLine::kLiteral    ? "x = " + literal
             : shape == OneLine::kConstant ? "Public Const TEXT = " + literal
                                           : "Public Sub Main(): x = " + literal + ": End Sub";
    }
    projectgen::GeneratedProject project{.name = "OneLine", .files = {}};
    project.files.push_back(
        {"OneLine.vbp", "Type=Exe\r\nModule=modLine; modLine.bas\r\nName=\"OneLine\"\r\n"});
    project.files.push_back({"modLine.bas", "Attribute VB_Name = \"modLine\"\r\n" + line + "\r\n"});
    return project;
  });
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

void OpenAndModel(benchmark::State& state, const OnDisk& disk) {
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

void BM_OpenAndModel(benchmark::State& state) {
  OpenAndModel(state, Project(state.range(0)));
}

void BM_OneLineModule(benchmark::State& state, OneLine shape) {
  OpenAndModel(state, OneLineProject(shape));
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

// Several rounds each, so that the first round's fresh pages do not stand for the whole. The project's
// files are read on several threads: the rate is per second of wall time, not of this thread's time.
BENCHMARK(BM_Open)->Arg(20)->Arg(64)->MinTime(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndModel)->Arg(20)->Arg(64)->MinTime(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOneChanged)->Arg(20)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneLineModule, literal, OneLine::kLiteral)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneLineModule, statements, OneLine::kStatements)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneLineModule, constant, OneLine::kConstant)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneLineModule, procedure, OneLine::kProcedure)->Unit(benchmark::kMillisecond);

}  // namespace
