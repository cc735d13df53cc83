// Splitting a large source text into lines and searching it: the work every scanner starts with.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/vb/like.h"
#include "platform/vb/text.h"

namespace {

std::string BigText(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += "    Dim strValue" + std::to_string(i) + " As String ' line " + std::to_string(i);
    text += "\r\n";
  }
  return text;
}

void SplitLines(benchmark::State& state) {
  const std::string text = BigText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(vb::Split(text, vb::vbCrLf));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SplitLines)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void SearchLines(benchmark::State& state) {
  // Split before the loop, so the timed rounds hold the search alone.
  const auto lines = vb::Split(BigText(static_cast<int>(state.range(0))), vb::vbCrLf);
  for (auto _ : state) {
    int hits = 0;
    for (const auto& line : lines) hits += vb::InStr(line, "VALUE99", vb::vbTextCompare) > 0;
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SearchLines)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The scanners test every line against patterns such as "*End *".
void LikeLines(benchmark::State& state) {
  const auto lines = vb::Split(BigText(static_cast<int>(state.range(0))), vb::vbCrLf);
  for (auto _ : state) {
    int hits = 0;
    // No generated line holds "End ", so the second pattern fails on every line.
    for (const auto& line : lines) hits += vb::Like(line, "*[Ll]ine 99*") + vb::Like(line, "*End *");
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LikeLines)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
