// Writing code into big modules: an error handler merged into a procedure in the middle of a module of
// 50k and 200k lines (procedure scans, fields, the three parts, the "<cursor>" search from line 1),
// the template expander over a 1 MB template, a class of 1,000 properties and 200 methods generated
// and added, and a new procedure written into a 100k-line module with the caret placed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "addin/codegen/clsClass.h"
#include "addin/codegen/clsProcedure.h"
#include "addin/codegen/fragment_merge.h"
#include "addin/codegen/templates.h"
#include "addin/model/clsScanProc.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "bench/bench_support.h"
#include "bench/projectgen.h"
#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/vb/text.h"
#include "platform/win/registry.h"
#include "platform/win/userfolders.h"

namespace {

// The module is rebuilt in paused time for each round, so a merge never meets the handler left by
// the round before. Only the call to FragmentToProcedureAdd is timed.
void ErrorHandlerMerge(benchmark::State& state) {
  bench::PrivateRegistry(4);
  modIniVarsQuillo::SetDefaultValues();
  const std::string code = projectgen::ModuleCode(static_cast<int32_t>(state.range(0)), 7);
  // The two marks cut the text into its three parts: the On Error line above <end_of_top>, the
  // counting line with the cursor between the marks, and everything from HandleExit on below
  // <begin_of_bottom>.
  const std::string handler =
      "    On Error GoTo HandleError\r\n<end_of_top>\r\n    {LONG:Count} = {LONG:Count} + 1<cursor>\r\n"
      "<begin_of_bottom>\r\nHandleExit:\r\n    Exit Sub\r\nHandleError:\r\n    Resume HandleExit\r\n";
  for (auto _ : state) {
    state.PauseTiming();
    // The caret has to be in place before the merge, because the call below is given no module or
    // line.
    bench::OpenWithCaretInTheMiddle(code);
    std::string fragment = handler;
    clsScanProc scan;
    state.ResumeTiming();
    basGlobal::FragmentToProcedureAdd(fragment, &scan);
  }
  VBInstance.reset();
}
// A fixed count of ten rounds keeps the run short. Left to itself the library picks a count from
// the timed part alone, and would repeat the untimed building of a 200k-line module as often as
// that asked for.
BENCHMARK(ErrorHandlerMerge)->Arg(50'000)->Arg(200'000)->Unit(benchmark::kMillisecond)->Iterations(10);

void SubstituteOneMegabyte(benchmark::State& state) {
  bench::PrivateRegistry(2);
  modIniVarsQuillo::SetDefaultValues();
  std::string text;
  // A line is 65 bytes with its line end, so the loop stops after 15,385 lines at 1,000,025 bytes,
  // which hold 61,540 fields to expand.
  while (text.size() < 1'000'000)
    text += "        x = {AUTHOR} & {HANDLEEXITLABEL} ' {DATE} {DESCRIPTION}\r\n";
  for (auto _ : state) {
    // Expansion works on a copy, so text keeps its fields for the next round. Copying the megabyte
    // is part of the measured time.
    std::string expanded = text, moduleName = "modBig", procName = "Go", procType = "Sub";
    basGlobal::Substitute(expanded, moduleName, procName, procType);
    benchmark::DoNotOptimize(expanded);
  }
  // The rate counts bytes of template read, not the length of the expanded result.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(SubstituteOneMegabyte)->Unit(benchmark::kMillisecond);

void ClassWithThousandProperties(benchmark::State& state) {
  bench::PrivateRegistry(4);
  modIniVarsQuillo::SetDefaultValues();
  for (auto _ : state) {
    state.PauseTiming();
    // A new project each round, since clsBig would already be there from the second round on.
    VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "modMain", "Sub Main()\r\nEnd Sub"}},
                              {.component = "modMain"});
    clsClass c;
    c.Name = "clsBig";
    c.ModuleNameConstant = true;
    for (int32_t i = 0; i < 1000; ++i) {
      auto p = std::make_shared<clsProperty>();
      p->Name = "Value" + std::to_string(i);
      // The three kinds take turns: 334 Long, 333 Collection and 333 with no type given, starting
      // with Value0 as Long.
      p->datatype = i % 3 == 0 ? "Long" : i % 3 == 1 ? "Collection" : "";
      p->AccessibleType = "Public";
      p->ProcedureNameConstant = true;
      c.Properties()->Add(p);
    }
    for (int32_t i = 0; i < 200; ++i) {
      auto m = std::make_shared<clsProcedure>();
      m->Name = "Work" + std::to_string(i);
      m->AccessibleType = "Public";
      m->ProcType = "Function";
      m->ReturnValueType = "Long";
      m->AddReturnStatement = true;
      m->Arguments()->Add("lngCount", "Long", false, "", false, false, 1, true);
      c.Methods()->Add(m);
    }
    state.ResumeTiming();
    // Filling the class with its members was paused, so the time covers Create alone. A refusal is
    // reported as an error instead of passing as a fast round.
    if (!c.Create(VBInstance->ActiveVBProject())) state.SkipWithError("not created");
  }
  VBInstance.reset();
}
BENCHMARK(ClassWithThousandProperties)->Unit(benchmark::kMillisecond);

void ProcedureIntoBigModule(benchmark::State& state) {
  bench::PrivateRegistry(4);
  modIniVarsQuillo::SetDefaultValues();
  // This global outlives the function, so it is cleared after the loop and later benchmarks don't
  // inherit the name.
  HostLibraryName = "VBRUN";
  const std::string code = projectgen::ModuleCode(static_cast<int32_t>(state.range(0)), 11);
  for (auto _ : state) {
    state.PauseTiming();
    // Rebuilding the module keeps its size the same in every round and leaves no earlier DoIt in
    // it.
    VBInstance =
        ide::MakeVBE({{ide::vbext_ct_StdModule, "modBig", code}}, {.component = "modBig", .startLine = 1});
    clsProcedure p;
    p.Name = "DoIt";
    p.AccessibleType = "Public";
    p.ProcType = "Function";
    p.ReturnValueType = "Long";
    p.ModuleName = "modBig";
    p.ProcedureNameConstant = true;
    p.AddReturnStatement = true;
    p.IncludeHourglass = true;
    // Both GenerateCode and Create fall in the timed part.
    state.ResumeTiming();
    // Written ahead of the first procedure; the caret search runs from line 1.
    if (!p.Create(p.GenerateCode(), VBInstance->ActiveVBProject(), false, true))
      state.SkipWithError("not written");
  }
  HostLibraryName.clear();
  VBInstance.reset();
}
BENCHMARK(ProcedureIntoBigModule)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
