// Filling lists the way the builders do (ask whether a text is there, then add it; sorted or not),
// and a watcher timer ticking over a long stretch of virtual time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"
#include "platform/ui/timer.h"

namespace {

class frmBench : public ui::Form {
 public:
  std::shared_ptr<ui::ListBox> lstItems = Add<ui::ListBox>("lstItems");
  std::shared_ptr<ui::Timer> Timer1 = Add<ui::Timer>("Timer1");
  frmBench() : Form("frmBench") {}
};

void FillList(benchmark::State& state) {
  auto form = std::make_shared<frmBench>();
  auto& list = *form->lstItems;
  for (auto _ : state) {
    list.Clear();
    list.SetSorted(state.range(1) != 0);
    int32_t hwnd = list.hWnd();
    for (int64_t i = 0; i < state.range(0); ++i) {
      std::string text = "Procedure" + std::to_string((i * 7919) % state.range(0));
      if (ui::SendMessageA(hwnd, ui::LB_FINDSTRINGEXACT, -1, text) == ui::LB_ERR) list.AddItem(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FillList)->Args({1000, 1})->Args({10000, 1})->Args({10000, 0})->Unit(benchmark::kMillisecond);

void TimerOverVirtualTime(benchmark::State& state) {
  auto form = std::make_shared<frmBench>();
  int64_t ticks = 0;
  form->Timer1->Tick.Connect([&] { ++ticks; });
  form->Timer1->SetInterval(500);
  for (auto _ : state) ui::EventLoop::Advance(500 * state.range(0));
  benchmark::DoNotOptimize(ticks);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TimerOverVirtualTime)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
