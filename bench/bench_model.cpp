// The source model's reading at the size of real projects: every procedure header, every declaration
// section and every statement of a generated project of 200k lines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "addin/model/Ky_ProcDef.h"
#include "addin/model/declaration_section.h"
#include "addin/model/module_procedures.h"
#include "addin/model/source_lines.h"
#include "addin/services/globals.h"
#include "bench/projectgen.h"
#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"

namespace {

// range(0) lines over range(1) standard modules, in the IDE the model reads through VBInstance.
std::vector<std::shared_ptr<ide::CodeModule>> OpenProject(const benchmark::State& state) {
  const int32_t modules = static_cast<int32_t>(state.range(1));
  std::vector<ide::FixtureModule> code;
  for (int32_t m = 1; m <= modules; ++m)
    code.push_back(
        {ide::vbext_ct_StdModule, "mod" + std::to_string(m),
         projectgen::ModuleCode(static_cast<int32_t>(state.range(0)) / modules, static_cast<uint32_t>(m))});
  VBInstance = ide::MakeVBE(code, {}, {.projectName = "Synthetic"});
  std::vector<std::shared_ptr<ide::CodeModule>> out;
  for (const auto& component : *VBInstance->ActiveVBProject()->VBComponents())
    out.push_back(component->CodeModule());
  return out;
}

// Every procedure of every module offered to its procedure list as the project scan offers them, the
// list taking all of them or, as the scan does, only the public ones.
void ProcedureHeaders(benchmark::State& state, Ky_ProcDefs::Wanted wanted) {
  const auto modules = OpenProject(state);
  int64_t procedures = 0;
  for (auto _ : state) {
    procedures = 0;
    for (const auto& module : modules) {
      Ky_ProcDefs list;
      list.init("Synthetic", module);
      AddModuleProcedures(list, module, wanted);
      procedures += list.Count();
    }
  }
  state.counters["procedures"] = static_cast<double>(procedures);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(ProcedureHeaders, all, nullptr)->Args({200'000, 200})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProcedureHeaders, public, [](const Ky_ProcDefs::Head& p) { return p.is_public; })
    ->Args({200'000, 200})
    ->Unit(benchmark::kMillisecond);

void DeclarationSections(benchmark::State& state) {
  const auto modules = OpenProject(state);
  for (auto _ : state) {
    for (const auto& module : modules) {
      basGlobal::Statements statements;
      basGlobal::DeclarationsParse(module, statements);
      benchmark::DoNotOptimize(statements.Count());
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DeclarationSections)->Args({200'000, 200})->Unit(benchmark::kMillisecond);

// The statement and comma splits every scanner runs over each line.
void StatementsAndPieces(benchmark::State& state) {
  const auto modules = OpenProject(state);
  std::vector<std::string> lines;
  for (const auto& module : modules)
    for (int32_t line = 1, n = module->CountOfLines(); line <= n; ++line)
      lines.push_back(module->Lines(line, 1));
  std::vector<std::string> statements;
  std::vector<std::string_view> pieces;
  for (auto _ : state) {
    for (const auto& line : lines) {
      const int32_t n = basGlobal::LineDisjunction(line, statements);
      for (int32_t i = 0; i < n; ++i)
        basGlobal::CommaSplitOutsideQuotes(statements[static_cast<size_t>(i)], pieces);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(StatementsAndPieces)->Args({200'000, 200})->Unit(benchmark::kMillisecond);

}  // namespace
