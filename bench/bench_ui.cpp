// Filling lists the way the builders do (ask whether a text is there, then add it; sorted or not),
// a watcher timer ticking over a long stretch of virtual time, and trees the size of a large project's
// Code Explorer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"
#include "platform/ui/timer.h"
#include "platform/ui/treeview.h"

namespace {

class frmBench : public ui::Form {
 public:
  std::shared_ptr<ui::ListBox> lstItems = Add<ui::ListBox>("lstItems");
  std::shared_ptr<ui::Timer> Timer1 = Add<ui::Timer>("Timer1");
  std::shared_ptr<ui::TreeView> tvProject = Add<ui::TreeView>("tvProject");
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

// Keys made up front, so that the timings are the tree's.
std::vector<std::string> Keys(char prefix, int64_t count) {
  std::vector<std::string> keys;
  for (int64_t i = 0; i < count; ++i) {
    std::string key(1, prefix);
    key += std::to_string(i);
    keys.push_back(std::move(key));
  }
  return keys;
}

// A tree of parents with children under them, every node under a key, then every node found by key.
void TreeAddAndFind(benchmark::State& state) {
  auto form = std::make_shared<frmBench>();
  auto& nodes = form->tvProject->Nodes();
  const int64_t parents = 600, total = state.range(0);
  auto parentKeys = Keys('P', parents), childKeys = Keys('N', total);
  for (auto _ : state) {
    nodes.Clear();
    for (int64_t p = 0; p < parents; ++p) nodes.Add({}, ui::tvwLast, parentKeys[p], "Parent");
    for (int64_t i = parents; i < total; ++i)
      nodes.Add(parentKeys[i % parents], ui::tvwChild, childKeys[i], "Child");
    for (int64_t i = parents; i < total; ++i) benchmark::DoNotOptimize(nodes.Item(childKeys[i]));
  }
  state.SetItemsProcessed(state.iterations() * total);
}
BENCHMARK(TreeAddAndFind)->Arg(20'000)->Unit(benchmark::kMillisecond);

// One parent's children taken out first child first and added again, as a module node is refilled,
// in a tree of 20,000 nodes.
void TreeRefillOneParent(benchmark::State& state) {
  auto form = std::make_shared<frmBench>();
  auto& nodes = form->tvProject->Nodes();
  const int64_t children = state.range(0);
  auto parentKeys = Keys('P', 600), otherKeys = Keys('N', 20'000 - 600 - children),
       childKeys = Keys('C', children);
  for (const auto& key : parentKeys) nodes.Add({}, ui::tvwLast, key, "Parent");
  for (size_t i = 0; i < otherKeys.size(); ++i)
    nodes.Add(parentKeys[i % 599 + 1], ui::tvwChild, otherKeys[i]);
  auto parent = nodes.Item(parentKeys[0]);
  for (const auto& key : childKeys) nodes.Add(parentKeys[0], ui::tvwChild, key, "Item");
  for (auto _ : state) {
    while (parent->Children() > 0) nodes.Remove(parent->Child()->Key());
    for (const auto& key : childKeys) nodes.Add(parentKeys[0], ui::tvwChild, key, "Item");
  }
  state.SetItemsProcessed(state.iterations() * children);
}
BENCHMARK(TreeRefillOneParent)->Arg(2'000)->Unit(benchmark::kMillisecond);

}  // namespace
