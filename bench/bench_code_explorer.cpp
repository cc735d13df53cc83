// The Code Explorer at the size of a large project: 12,000 procedures in 600 modules, the largest of
// them with 400. The full build, the caret following (the tick that fills a module, the tick that
// selects, the tick that finds the selection already right) and every module opened in turn. Then
// every module of a generated 400k-line project exported as HTML.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/services/basErrHandler.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/services/tool_windows.h"
#include "addin/toolwindows/docCodeExplorer.h"
#include "bench/bench_support.h"
#include "bench/projectgen.h"
#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"
#include "platform/win/app.h"
#include "platform/win/paths.h"
#include "platform/win/resources.h"
#include "platform/win/userfolders.h"

namespace {

constexpr int32_t kModules = 600;
constexpr int32_t kLargest = 400;
constexpr int32_t kProcedures = 12'000;

class WatchTimerForm : public ui::Form {
 public:
  WatchTimerForm() : ui::Form("frmTimer") { Timer1->SetInterval(500); }
  std::shared_ptr<ui::Timer> Timer1 = Add<ui::Timer>("Timer1");
};

std::string ModuleCode(int32_t procedures, int32_t module) {
  std::string code = "Option Explicit\r\nPrivate mlngCount As Long\r\n";
  for (int32_t p = 0; p < procedures; ++p) {
    std::string name = "Proc" + std::to_string(module) + "_" + std::to_string(p);
    code += "\r\nPublic Function " + name +
            "(ByVal Value As Long) As Long\r\n    mlngCount = mlngCount + Value\r\n    " + name +
            " = mlngCount\r\nEnd Function\r\n";
  }
  return code;
}

// The project in the IDE with the caret in the largest module, and the Code Explorer's window made.
struct Explorer {
  std::shared_ptr<docCodeExplorer> doc;
  std::shared_ptr<ide::CodePane> pane;

  Explorer() {
    win::SetResourceFolder(std::string(QUILLO_SOURCE) + "/addin/resources");
    static auto watch = std::make_shared<WatchTimerForm>();
    LateBound::RegisterForm(basErrHandler::TimerFormName, [] { return watch; });
    docCodeExplorer::Register();
    std::vector<ide::FixtureModule> modules;
    modules.push_back({ide::vbext_ct_StdModule, "modLargest", ModuleCode(kLargest, 0)});
    const int32_t rest = (kProcedures - kLargest) / (kModules - 1);
    for (int32_t m = 1; m < kModules; ++m)
      modules.push_back({m % 5 == 0 ? ide::vbext_ct_ClassModule : ide::vbext_ct_StdModule,
                         "mod" + std::to_string(m), ModuleCode(rest, m)});
    VBInstance =
        ide::MakeVBE(modules, {.component = "modLargest", .startLine = 5}, {.projectName = "Synthetic"});
    auto addIn = VBInstance->Addins()->Register("Bench.Connect", "", [] { return nullptr; });
    std::shared_ptr<ide::ToolDocument> document;
    CodeExplorerWindow = VBInstance->Windows()->CreateToolWindow(addIn, "Quillo.docCodeExplorer",
                                                                 "Code Explorer", "Bench", document);
    CodeExplorerDoc = document;
    doc = std::dynamic_pointer_cast<docCodeExplorer>(document);
    doc->Initialize(true);
    pane = VBInstance->ActiveCodePane();
  }
  // The caret on the body of the largest module's procedure p.
  void CaretIn(int32_t p) {
    int32_t line = 4 + p * 5;
    pane->SetSelection(line, 5, line, 5);
  }
  std::shared_ptr<ui::Node> LargestNode() const {
    return doc->tvProject->Nodes().Item("Synthetic..modLargest");
  }
};

Explorer& Shared() {
  static Explorer explorer;
  return explorer;
}

void FullBuild(benchmark::State& state) {
  auto& e = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    e.doc->VBProjectRemove("Synthetic");  // the projects shown are not the open ones any more
    state.ResumeTiming();
    e.doc->Initialize(true);
  }
  state.counters["nodes"] = e.doc->tvProject->Nodes().Count();
}
BENCHMARK(FullBuild)->Unit(benchmark::kMillisecond);

// The caret went into a module whose items are not there yet: the tick fills it.
void TickThatFills(benchmark::State& state) {
  auto& e = Shared();
  auto component = e.doc->VBComponentGet("Synthetic..modLargest");
  int32_t p = 0;
  for (auto _ : state) {
    state.PauseTiming();
    e.doc->VBComponentRemove("Synthetic", "modLargest");
    e.doc->VBComponentAdd(component);
    e.CaretIn(p++ % kLargest);
    state.ResumeTiming();
    e.doc->Timer1_Timer();
  }
  state.counters["items"] = e.LargestNode()->Children();
}
BENCHMARK(TickThatFills)->Unit(benchmark::kMillisecond);

// The caret moved to another procedure of the filled module: the tick selects its item.
void TickThatSelects(benchmark::State& state) {
  auto& e = Shared();
  e.doc->Timer1_Timer();
  int32_t p = 0;
  for (auto _ : state) {
    state.PauseTiming();
    e.CaretIn(p++ % kLargest);
    state.ResumeTiming();
    e.doc->Timer1_Timer();
  }
}
BENCHMARK(TickThatSelects)->Unit(benchmark::kMillisecond);

// The caret stays in the selected item: a tick computes one key.
void TickThatFindsItRight(benchmark::State& state) {
  auto& e = Shared();
  e.CaretIn(7);
  for (int i = 0; i < 3; ++i) e.doc->Timer1_Timer();
  for (auto _ : state) e.doc->Timer1_Timer();
}
BENCHMARK(TickThatFindsItRight)->Unit(benchmark::kMicrosecond);

void EveryModuleOpened(benchmark::State& state) {
  auto& e = Shared();
  std::vector<std::shared_ptr<ui::Node>> modules;
  for (auto folder = e.doc->tvProject->Nodes().Item("Synthetic")->Child(); folder; folder = folder->Next())
    for (auto module = folder->Child(); module; module = module->Next()) modules.push_back(module);
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& m : modules) m->SetExpanded(false);
    state.ResumeTiming();
    for (const auto& m : modules) m->SetExpanded(true);
  }
  state.counters["modules"] = static_cast<double>(modules.size());
}
BENCHMARK(EveryModuleOpened)->Unit(benchmark::kMillisecond);

// Every module of a generated 400k-line project made a page in the temporary folder; the shell's
// requests are only recorded.
void EveryModuleExportedAsHtml(benchmark::State& state) {
  const std::string folder = bench::PrivateFolder() + "/html";
  std::filesystem::create_directories(folder + "/temp");
  win::SetTempFolder(folder + "/temp");
  const auto generated = projectgen::Generate({.lines = 400'000, .modules = 200, .seed = 3});
  projectgen::WriteProject(generated, folder);
  Shared();  // the watcher's stand-in and the pictures
  win::App::SetLinuxPath(std::string(QUILLO_SOURCE) + "/examples/addin");  // looked in for a page template
  VBInstance = ide::VBE::Create();
  auto project = VBInstance->VBProjects()->AddFromFile(win::WindowsPath(folder + "/Synthetic.vbp"));
  auto addIn = VBInstance->Addins()->Register("Bench.Html", "", [] { return nullptr; });
  std::shared_ptr<ide::ToolDocument> document;
  auto window = VBInstance->Windows()->CreateToolWindow(addIn, "Quillo.docCodeExplorer", "Code Explorer",
                                                        "BenchHtml", document);
  auto doc = std::dynamic_pointer_cast<docCodeExplorer>(document);
  doc->Initialize(true);
  std::vector<std::shared_ptr<ui::Node>> modules;
  int64_t bytes = 0;
  for (const auto& component : *project->VBComponents()) {
    auto module = component->CodeModule();
    bytes += static_cast<int64_t>(module->Lines(1, module->CountOfLines()).size());
    modules.push_back(doc->tvProject->Nodes().Item(doc->ProjectKey(project) + ".." + component->Name()));
  }
  for (auto _ : state)
    for (const auto& m : modules) {
      m->SetSelected(true);
      doc->Convert2HTML();
    }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["modules"] = static_cast<double>(modules.size());
}
BENCHMARK(EveryModuleExportedAsHtml)->Unit(benchmark::kMillisecond);

}  // namespace
