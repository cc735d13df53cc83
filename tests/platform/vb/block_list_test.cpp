/*
 * Checks BlockList against a std::vector that takes the same edits, and checks that it can be kept
 * sorted through its own search. The edits come from a generator with a fixed seed, so a failing
 * run repeats exactly. Each edit must reach both containers with the same position, or the later
 * comparisons mean nothing.
 */
#include "platform/vb/block_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vb {
namespace {

// Across many blocks, the list holds what a plain vector given the same edits holds.
TEST(BlockListTest, EditsAnywhereMatchAPlainVector) {
  BlockList<int32_t> list;
  std::vector<int32_t> model;
  uint32_t seed = 7;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (int32_t i = 0; i < 5000; ++i) {
    // The + 1 allows a place just past the last item and keeps the divisor above zero while the
    // model is empty.
    auto at = static_cast<int32_t>(next() % (model.size() + 1));
    list.Insert(at, i);
    model.insert(model.begin() + at, i);
    if (i % 3 == 0) {
      auto gone = static_cast<int32_t>(next() % model.size());
      list.Erase(gone);
      model.erase(model.begin() + gone);
    }
  }
  ASSERT_EQ(list.Count(), static_cast<int32_t>(model.size()));
  for (int32_t i = 0; i < list.Count(); ++i) ASSERT_EQ(list[i], model[static_cast<size_t>(i)]) << i;
  while (list.Count() > 0) list.Erase(0);
  list.Insert(0, 1);
  EXPECT_EQ(list[0], 1);
}

// Runs of items put in and taken out anywhere, across blocks small enough to split and join often:
// the list holds what a plain vector holds, read item by item and in ranges.
TEST(BlockListTest, RunsInsertedAndErasedMatchAPlainVector) {
  BlockList<int32_t, 16> list;
  std::vector<int32_t> model;
  uint32_t seed = 11;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  // A failed ASSERT in here leaves only the lambda, so the test itself goes on.
  auto same = [&] {
    ASSERT_EQ(list.Count(), static_cast<int32_t>(model.size()));
    std::vector<int32_t> read;
    list.ForEach([&](int32_t index, int32_t item) {
      EXPECT_EQ(index, static_cast<int32_t>(read.size()));
      read.push_back(item);
    });
    ASSERT_EQ(read, model);
    for (int32_t i = 0; i < list.Count(); ++i) ASSERT_EQ(list[i], model[static_cast<size_t>(i)]) << i;
  };
  for (int32_t i = 0; i < 100; ++i) model.push_back(i);
  list.Assign(model.begin(), model.end());
  same();
  for (int32_t round = 0; round < 300; ++round) {
    // A length of 0 to 59, so empty runs are inserted too.
    std::vector<int32_t> run(next() % 60);
    for (auto& item : run) item = static_cast<int32_t>(next() % 1000);
    const auto at = static_cast<int32_t>(next() % (model.size() + 1));
    list.Insert(at, run.begin(), run.end());
    model.insert(model.begin() + at, run.begin(), run.end());
    if (!model.empty()) {
      const auto from = static_cast<int32_t>(next() % model.size());
      // Cut to what is left after from: with 100 items, from 80 and a draw of 45, 20 are erased. A
      // count of 0 can also come up.
      const auto count =
          std::min(static_cast<int32_t>(next() % 50), static_cast<int32_t>(model.size()) - from);
      list.Erase(from, count);
      model.erase(model.begin() + from, model.begin() + from + count);
    }
  }
  same();
  std::vector<int32_t> middle;
  // The range is half open: 100 items would give 33 and 66, so items 33 to 65 are read.
  const int32_t first = list.Count() / 3, last = 2 * list.Count() / 3;
  list.ForEach([&](int32_t, int32_t item) { middle.push_back(item); }, first, last);
  EXPECT_EQ(middle, std::vector<int32_t>(model.begin() + first, model.begin() + last));
  // A step that returns false ends the walk: only the first run is seen.
  int32_t runs = 0, seen = 0;
  list.ForEachRun([&](int32_t, const int32_t* item, const int32_t* end) {
    ++runs;
    seen += static_cast<int32_t>(end - item);
    return false;
  });
  EXPECT_EQ(runs, 1);
  EXPECT_GT(seen, 0);
  // Holds only if the rounds leave the items spread over more than one run.
  EXPECT_LT(seen, list.Count());
  list.Erase(0, list.Count());
  model.clear();
  same();
}

TEST(BlockListTest, UpperBoundFindsTheSortedPlace) {
  BlockList<std::string> list;
  auto before = [](const std::string& a, const std::string& b) { return a < b; };
  for (int32_t i = 0; i < 2000; ++i) {
    // 7919 shares no factor with 2000, so each number from 10000 to 11999 comes up once, out of
    // order: 10000, 11919, 11838. Five digits throughout make text order the same as number order.
    std::string text = std::to_string((i * 7919) % 2000 + 10000);
    list.Insert(list.UpperBound(text, before), text);
  }
  for (int32_t i = 1; i < list.Count(); ++i) ASSERT_LE(list[i - 1], list[i]);
  // The result is the place after any equal item: 10000 is the smallest and sits at 0, giving 1.
  EXPECT_EQ(list.UpperBound(std::string("10000"), before), 1);
  EXPECT_EQ(list.UpperBound(std::string("2"), before), 2000);
  EXPECT_EQ(list.UpperBound(std::string("0"), before), 0);
}

}  // namespace
}  // namespace vb
