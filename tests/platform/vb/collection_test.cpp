#include "platform/vb/collection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vb {
namespace {

std::string Items(const Collection<std::string>& c) {
  std::string out;
  for (const auto& s : c) out += s;
  return out;
}

TEST(Collection, PositionsKeysAndOrder) {
  Collection<std::string> c;
  c.Add("a", "KeyA");
  c.Add("b");
  c.AddBefore("c", "", 1);
  c.AddAfter("d", "kd", "keya");
  EXPECT_EQ(Items(c), "cadb");
  EXPECT_EQ(c.Count(), 4);
  EXPECT_EQ(c.Item(1), "c");
  EXPECT_EQ(c.Item("KEYA"), "a");
  EXPECT_EQ(c("Kd"), "d");
  c.Remove("kD");
  c.Remove(1);
  EXPECT_EQ(Items(c), "ab");
  EXPECT_EQ(c.Find("kd"), nullptr);
  EXPECT_NE(c.Find("keyA"), nullptr);
}

// Removing by key leaves a hole that iteration, counting, positions and keyed inserts must all see past.
TEST(Collection, RemovalsByKeyKeepOrderAndPositions) {
  Collection<std::string> c;
  for (char k = 'a'; k <= 'z'; ++k) c.Add(std::string(1, k), std::string(1, k));
  for (char k = 'a'; k <= 'y'; k += 2)
    c.Remove(std::string(1, k));  // every other one, past the compaction point
  c.Remove("d");
  c.Add("d", "d");  // a replaced item moves to the end
  c.AddBefore("q", "q", "f");
  c.Remove("z");
  EXPECT_EQ(c.Count(), 13);
  EXPECT_EQ(Items(c), "bqfhjlnprtvxd");
  EXPECT_EQ(c.Item(2), "q");
  EXPECT_EQ(c.Item(13), "d");
  c.Remove(2);
  c.AddAfter("y", "", "h");
  EXPECT_EQ(Items(c), "bfhyjlnprtvxd");
  EXPECT_EQ(c.Item("t"), "t");
  c.Remove("b");
  c.Remove("d");
  EXPECT_EQ(c.Count(), 11);
  EXPECT_EQ(c.Item(1), "f");
  EXPECT_EQ(c.Item(c.Count()), "x");
  EXPECT_THROW(c.Item(12), Error);
}

// Removing by a rule drops the matching items' keys and keeps the rest in order, whether or not the
// removal is past the point where the holes are closed.
TEST(Collection, RemoveIfKeepsTheRestInOrder) {
  for (int every : {2, 5}) {
    Collection<std::string> c;
    for (int n = 0; n < 40; ++n) c.Add(std::to_string(n), "k" + std::to_string(n));
    c.Add("unkeyed");
    c.Remove("k1");
    c.RemoveIf([&](const std::string& s) { return s != "unkeyed" && std::stoi(s) % every == 0; });
    std::string expected;
    int32_t count = 1;
    for (int n = 1; n < 40; ++n)
      if (n != 1 && n % every != 0) expected += std::to_string(n), ++count;
    EXPECT_EQ(Items(c), expected + "unkeyed");
    EXPECT_EQ(c.Count(), count);
    EXPECT_EQ(c.Item(1), every == 2 ? "3" : "2");
    EXPECT_EQ(c.Item(c.Count()), "unkeyed");
    EXPECT_EQ(c.Find("k0"), nullptr);
    c.Add("0 again", "K0");  // the key is free again
    EXPECT_EQ(c.Item(c.Count()), "0 again");
  }
}

// A removed item is let go at once, though its place is kept for the next add; an item found stays
// where it is however many are added after it.
TEST(Collection, RemovedItemsGoAndFoundItemsStay) {
  Collection<std::shared_ptr<int>> c;
  auto first = std::make_shared<int>(1);
  c.Add(first, "first");
  c.Remove("first");
  EXPECT_EQ(first.use_count(), 1);
  c.Add(std::make_shared<int>(2), "kept");
  std::shared_ptr<int>* kept = c.Find("KEPT");
  for (int n = 0; n < 1000; ++n) c.Add(std::make_shared<int>(n), "k" + std::to_string(n));
  EXPECT_EQ(kept, c.Find("kept"));
  EXPECT_EQ(**kept, 2);
  EXPECT_THROW(c.Add(first, "K5"), Error);
  EXPECT_EQ(first.use_count(), 1);
  c.Add(first, "first again");
  EXPECT_EQ(c.Count(), 1002);
  EXPECT_EQ(*c.Item(c.Count()), 1);
}

TEST(Collection, Errors) {
  Collection<int> c;
  c.Add(1, "x");
  struct Case {
    std::function<void()> call;
    int32_t number;
  } cases[] = {
      {[&] { c.Add(2, "X"); }, errDuplicateKey},
      {[&] { c.Item(2); }, errSubscript},
      {[&] { c.Item(0); }, errSubscript},
      {[&] { c.Item("y"); }, errInvalidCall},
      {[&] { c.Remove("y"); }, errInvalidCall},
      {[&] { c.Remove(5); }, errSubscript},
      {[&] { c.AddBefore(3, "", 7); }, errSubscript},
  };
  for (auto& k : cases) {
    try {
      k.call();
      ADD_FAILURE() << "no error for " << k.number;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), k.number);
    }
  }
  // The failed adds left the collection as it was.
  EXPECT_EQ(c.Count(), 1);
  EXPECT_EQ(c.Item("x"), 1);
}

TEST(Handler, ReportsThenGoesOnOrLeaves) {
  std::vector<std::string> seen;
  auto previous = SetErrorSink(
      [&](const Error& e, int32_t line, const std::string& source, const std::string&, const std::string&) {
        seen.push_back(std::to_string(e.Number()) + "@" + std::to_string(line) + ":" + source);
      });
  Handler h("mod.Proc");
  h.PassOver(errPathNotFound);
  int ran = 0;
  h.Line(10);
  EXPECT_FALSE(h.Trap([&] { Raise(errTypeMismatch); }));
  h.Line(20);
  EXPECT_FALSE(h.Trap([&] { Raise(errPathNotFound); }));
  EXPECT_TRUE(h.Trap([&] { ++ran; }));
  EXPECT_FALSE(h.Trap([&] { throw std::runtime_error("boom"); }));
  SetErrorSink(previous);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"13@10:mod.Proc", "51@20:mod.Proc"}));
  ASSERT_NE(h.LastError(), nullptr);
  EXPECT_EQ(h.LastError()->Number(), errInternal);
}

}  // namespace
}  // namespace vb
