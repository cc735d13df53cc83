// The IDE's object model at the sizes of real projects: opening and saving, editing a large module,
// asking for the procedure of every line, and building the procedure index.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/projectgen.h"
#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/ide/proc_index.h"
#include "platform/win/paths.h"

namespace {

// A generated project on disk that lives as long as this object. The destructor deletes the
// folder, so whatever reads or saves through vbp must be finished by then; the benchmarks declare
// it first so that it is destroyed last.
struct GeneratedFolder {
  explicit GeneratedFolder(const projectgen::ProjectSpec& spec) {
    linux = projectgen::NewTemporaryFolder();
    projectgen::WriteProject(projectgen::Generate(spec), linux);
    // The object model is given a Windows path, while writing and deleting the files use the Linux
    // one, so both are kept.
    vbp = win::WindowsPath(linux + "/Synthetic.vbp");
  }
  ~GeneratedFolder() { std::filesystem::remove_all(linux); }
  std::string linux, vbp;
};

void LoadProject(benchmark::State& state) {
  GeneratedFolder folder({static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1))});
  for (auto _ : state) {
    // A new VBE per round means the project is never already open. Creating and releasing it is
    // timed along with the load.
    auto vbe = ide::VBE::Create();
    benchmark::DoNotOptimize(vbe->VBProjects()->AddFromFile(folder.vbp));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadProject)->Args({200'000, 200})->Unit(benchmark::kMillisecond);

void SaveProject(benchmark::State& state) {
  GeneratedFolder folder({static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1))});
  auto vbe = ide::VBE::Create();
  auto project = vbe->VBProjects()->AddFromFile(folder.vbp);
  for (auto _ : state) {
    // Marking the components dirty before every Save gives each round the same work, whatever
    // state the last one left. The marking itself is timed too.
    for (const auto& c : *project->VBComponents()) c->SetIsDirty(true);
    project->Save();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SaveProject)->Args({200'000, 200})->Unit(benchmark::kMillisecond);

std::shared_ptr<ide::VBE> ModuleOf(int32_t lines) {
  return ide::MakeVBE({{ide::vbext_ct_StdModule, "modBig", projectgen::ModuleCode(lines, 7)}});
}

// Inserts spread over the whole module, as builders insert wherever the caret is.
void InsertLines(benchmark::State& state) {
  // Every round starts from a newly built module, because the inserts make it longer; building it
  // is paused.
  const int32_t inserts = static_cast<int32_t>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    auto vbe = ModuleOf(static_cast<int32_t>(state.range(0)));
    auto module = vbe->ActiveVBProject()->VBComponents()->Item(1)->CodeModule();
    state.ResumeTiming();
    for (int32_t i = 0; i < inserts; ++i) {
      int32_t at = static_cast<int32_t>((static_cast<int64_t>(i) * 7919) % module->CountOfLines()) + 1;
      module->InsertLines(at, "    Debug.Print \"inserted\"");
    }
    benchmark::DoNotOptimize(module->CountOfLines());
  }
  state.SetItemsProcessed(state.iterations() * inserts);
}
BENCHMARK(InsertLines)->Args({100'000, 10'000})->Unit(benchmark::kMillisecond);

void ProcOfEveryLine(benchmark::State& state) {
  auto vbe = ModuleOf(static_cast<int32_t>(state.range(0)));
  auto module = vbe->ActiveVBProject()->VBComponents()->Item(1)->CodeModule();
  const int32_t count = module->CountOfLines();
  for (auto _ : state) {
    // The edit comes before the queries so that a round can't reuse the index of the one before;
    // the cost of rebuilding is spread over the line queries.
    module->InsertLines(1, "' the index is built again after an edit");
    ide::vbext_ProcKind kind;
    for (int32_t line = 1; line <= count; ++line) benchmark::DoNotOptimize(module->ProcOfLine(line, kind));
    // Taking the line out again keeps the module from growing with the number of rounds.
    module->DeleteLines(1);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ProcOfEveryLine)->Arg(50'000)->Unit(benchmark::kMillisecond);

// The procedure index alone, as opening a project builds it for every module: most lines are body
// statements, and their cost decides.
void IndexOfWideCode(benchmark::State& state) {
  auto vbe = ide::MakeVBE({{ide::vbext_ct_StdModule, "modBig",
                            projectgen::ModuleCode(static_cast<int32_t>(state.range(0)), 7, true)}});
  // This is a reference, not a copy, so vbe has to stay in scope while the loop reads the lines.
  const ide::LineStore& lines = vbe->ActiveVBProject()->VBComponents()->Item(1)->CodeModule()->Store();
  for (auto _ : state) {
    // A new index each round makes Build start from nothing.
    ide::ProcIndex index;
    index.Build(lines);
    benchmark::DoNotOptimize(index.Procs().data());
  }
  state.SetItemsProcessed(state.iterations() * lines.Count());
}
BENCHMARK(IndexOfWideCode)->Arg(200'000)->Unit(benchmark::kMillisecond);

}  // namespace
