// The Variable, Constant and Procedure Builders on a big project: loading each with the caret in a
// procedure in the middle of a 50k-line module while the project knows 12k procedures, their OK, a new
// argument in a header of 20 lines there, and a procedure of three arguments written into the module.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <type_traits>

#include "addin/builders/frmConst.h"
#include "addin/builders/frmProcedure.h"
#include "addin/builders/frmVar.h"
#include "addin/codegen/globals.h"
#include "addin/codegen/name_checks.h"
#include "addin/codegen/prefix_table.h"
#include "addin/model/project_model.h"
#include "addin/services/frmTip.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "bench/bench_support.h"
#include "bench/projectgen.h"
#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/win/userfolders.h"

namespace {

// Settings, prefixes, keywords and a project model of 12k procedures; the user's folders private.
void Prepare() {
  static const bool done = [] {
    win::SetConfigFolder(bench::PrivateFolder());
    modIniVarsQuillo::SetDefaultValues();
    PrefixTable = {PrefixRow{}, PrefixRow{"", "String", "str"}, PrefixRow{"", "Long", "lng"}};
    basGlobal::PrefixesCollectionsCreate();
    basGlobal::KeywordsInit();
    ProjectProcs = std::make_shared<ProcCollection>();
    for (int32_t i = 0; i < 12'000; ++i) {
      auto def = std::make_shared<Ky_ProcDef>();
      def->SetName("Proc" + std::to_string(i));
      ProjectProcs->Add(def, def->Name());
    }
    ProjectVariables = std::make_shared<VariableCollection>();
    ProjectConstants = std::make_shared<ConstantCollection>();
    ProjectEnums = std::make_shared<EnumCollection>();
    ProjectTypes = std::make_shared<TypeCollection>();
    LibraryEnums = std::make_shared<colEnums>();
    LibraryClasses = std::make_shared<LibClassCollection>();
    TipShownFlags.emplace();
    TipShownFlags->fill(true);
    return true;
  }();
  (void)done;
}

const std::string& BigModule() {
  static const std::string code = projectgen::ModuleCode(50'000, 11);
  return code;
}

template <class Builder>
void BuilderInit(benchmark::State& state) {
  Prepare();
  bench::OpenWithCaretInTheMiddle(BigModule());
  for (auto _ : state) {
    auto builder = std::make_shared<Builder>();
    builder->init();
    state.PauseTiming();
    ui::Unload(*builder);
    state.ResumeTiming();
  }
  VBInstance.reset();
}
BENCHMARK_TEMPLATE(BuilderInit, frmVar)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_TEMPLATE(BuilderInit, frmConst)->Unit(benchmark::kMillisecond)->Iterations(20);

template <class Builder>
void BuilderOK(benchmark::State& state) {
  Prepare();
  int32_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::OpenWithCaretInTheMiddle(BigModule());
    auto builder = std::make_shared<Builder>();
    builder->init();
    builder->txtName->SetText("lngBench" + std::to_string(++n));
    if constexpr (std::is_same_v<Builder, frmConst>) builder->txtValue->SetText("1");
    state.ResumeTiming();
    if (!builder->PressOK(false)) state.SkipWithError("OK failed");
    state.PauseTiming();
    ui::Unload(*builder);
    state.ResumeTiming();
  }
  VBInstance.reset();
}
BENCHMARK_TEMPLATE(BuilderOK, frmVar)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_TEMPLATE(BuilderOK, frmConst)->Unit(benchmark::kMillisecond)->Iterations(10);

// A procedure whose header spans 20 lines, in the middle of the big module.
void NewArgumentOnALongHeader(benchmark::State& state) {
  Prepare();
  std::string header = "Private Sub LongHeader(a0 As Long, _";
  for (int32_t i = 1; i < 19; ++i) header += "\r\n    a" + std::to_string(i) + " As Long, _";
  header += "\r\n    a19 As Long)";
  // Put in front of the procedure nearest the middle of the big module.
  const std::string& big = BigModule();
  const int32_t headerLine = projectgen::MiddleProcedureLine(big);
  size_t middle = 0;
  for (int32_t line = 1; line < headerLine; ++line) middle = big.find("\r\n", middle) + 2;
  const std::string code =
      big.substr(0, middle) + header + "\r\n    Dim x As Long\r\n\r\nEnd Sub\r\n" + big.substr(middle);
  const int32_t bodyLine = headerLine + 21;  // the blank line after "Dim x"
  int32_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "modBig", code}},
                              {.component = "modBig", .startLine = bodyLine});
    auto builder = std::make_shared<frmVar>();
    builder->init();
    builder->SetAccessibility(frmVar::itemInterface);
    builder->txtName->SetText("rlngNew" + std::to_string(++n));
    state.ResumeTiming();
    if (!builder->PressOK(false)) state.SkipWithError("OK failed");
    state.PauseTiming();
    ui::Unload(*builder);
    state.ResumeTiming();
  }
  VBInstance.reset();
}
BENCHMARK(NewArgumentOnALongHeader)->Unit(benchmark::kMillisecond)->Iterations(10);

// The Procedure Builder's init: the module list, the type list, the module's name constant looked for.
void ProcedureBuilderInit(benchmark::State& state) {
  Prepare();
  bench::OpenWithCaretInTheMiddle(BigModule());
  auto builder = std::make_shared<frmProcedure>();
  for (auto _ : state) {
    builder->init();
    state.PauseTiming();
    ui::Unload(*builder);
    state.ResumeTiming();
  }
  VBInstance.reset();
}
BENCHMARK(ProcedureBuilderInit)->Unit(benchmark::kMillisecond)->Iterations(20);

// OK with three arguments: the checks, the code generated and added to the big module, the dialog closed.
void ProcedureBuilderOK(benchmark::State& state) {
  Prepare();
  SettingValues[Setting::AddErrorHandlingProcedure] = vb::Variant(std::string());  // no template folder here
  int32_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::OpenWithCaretInTheMiddle(BigModule());
    auto builder = std::make_shared<frmProcedure>();
    builder->init();
    builder->txtName->SetText("Bench" + std::to_string(++n));
    auto& arguments = *builder->Procedure->Arguments();
    for (int32_t i = 1; i <= 3; ++i)
      arguments.Add("a" + std::to_string(i), "Long", false, "", false, false, i, true);
    state.ResumeTiming();
    builder->cmdOK->SetValue(true);
    if (builder->Loaded()) state.SkipWithError("OK failed");
  }
  VBInstance.reset();
}
BENCHMARK(ProcedureBuilderOK)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
