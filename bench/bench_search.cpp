// The Search page of the Shortcuts and Search window at the size of a large project: 12,000 public
// procedures in 600 standard modules, besides the members of the referenced libraries and the
// shipped fragment library. One word, and blanks only, which list everything.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/model/model_upkeep.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/tool_windows.h"
#include "addin/toolwindows/docDirectAccess.h"
#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/win/app.h"
#include "platform/win/resources.h"

namespace {

constexpr int32_t kModules = 600;
constexpr int32_t kProceduresPerModule = 20;

std::string ModuleCode(int32_t module) {
  std::string code = "Option Explicit\r\n";
  for (int32_t p = 0; p < kProceduresPerModule; ++p) {
    std::string name = "Proc" + std::to_string(module) + "_" + std::to_string(p);
    code += "\r\nPublic Function " + name + "(ByVal Value As Long) As Long\r\n    " + name +
            " = Value\r\nEnd Function\r\n";
  }
  return code;
}

struct SearchWindow {
  std::shared_ptr<docDirectAccess> doc;

  SearchWindow() {
    win::App::SetLinuxPath(std::string(QUILLO_SOURCE) + "/examples/addin");
    win::SetResourceFolder(std::string(QUILLO_SOURCE) + "/addin/resources");
    modIniVarsQuillo::SetDefaultValues();
    std::vector<ide::FixtureModule> modules;
    for (int32_t m = 0; m < kModules; ++m)
      modules.push_back({ide::vbext_ct_StdModule, "mod" + std::to_string(m), ModuleCode(m)});
    VBInstance = ide::MakeVBE(modules, {}, {.projectName = "Synthetic"});
    basGlobal::ProjectInitialize();
    docDirectAccess::Register();
    auto addIn = VBInstance->Addins()->Register("Bench.Connect", "", [] { return nullptr; });
    std::shared_ptr<ide::ToolDocument> document;
    DirectAccessWindow = VBInstance->Windows()->CreateToolWindow(addIn, "Quillo.docDirectAccess",
                                                                 "Shortcuts and Search", "Bench", document);
    DirectAccessDoc = document;
    doc = std::dynamic_pointer_cast<docDirectAccess>(document);
  }
};

SearchWindow& Shared() {
  static SearchWindow window;
  return window;
}

void Search(benchmark::State& state, const char* text) {
  auto& w = Shared();
  w.doc->cboSearchData->SetText(text);
  for (auto _ : state) w.doc->cmdSearch_Click();
  state.counters["procedures"] = static_cast<double>(ProjectProcs->Count() + LibraryProcs->Count());
  state.counters["rows"] = w.doc->lstSearchResult->ListCount();
}

void SearchOneWord(benchmark::State& state) {
  Search(state, "proc17_");
}
BENCHMARK(SearchOneWord)->Unit(benchmark::kMillisecond);

void SearchBlanksListEverything(benchmark::State& state) {
  Search(state, " ");
}
BENCHMARK(SearchBlanksListEverything)->Unit(benchmark::kMillisecond);

}  // namespace
