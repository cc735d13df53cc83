#include "platform/vb/key_table.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>

namespace vb {
namespace {

struct Entry {
  std::string key;
};
struct EntryKey {
  std::string_view operator()(const Entry& e) const noexcept { return e.key; }
};
// Few hash values: long runs, entries far from home, runs that wrap past the end of the array.
struct PoorHash {
  size_t operator()(std::string_view key) const noexcept { return key.size() % 3; }
};
struct GoodHash {
  size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

// Random adds and removals checked against a map after every step: removals that shift later entries
// back must leave every remaining key findable and every removed one gone.
template <class Hash>
void AgreesWithAMap(unsigned seed) {
  KeyTable<Entry, EntryKey, Hash, std::equal_to<>> table;
  std::map<std::string, std::unique_ptr<Entry>> reference;
  std::mt19937 random(seed);
  for (int step = 0; step < 3000; ++step) {
    std::string key = "k" + std::string(random() % 4, 'x') + std::to_string(random() % 60);
    auto it = reference.find(key);
    if (it == reference.end()) {
      auto entry = std::make_unique<Entry>(Entry{key});
      ASSERT_TRUE(table.Insert(entry.get()));
      reference.emplace(key, std::move(entry));
    } else if (random() % 2) {
      Entry twin{key};
      EXPECT_FALSE(table.Insert(&twin)) << "a key filed twice";
    } else {
      table.Erase(it->second.get());
      reference.erase(it);
      EXPECT_EQ(table.Find(key), nullptr);
    }
    ASSERT_EQ(table.Size(), reference.size());
    if (step % 50 != 0) continue;
    for (const auto& [k, entry] : reference)
      ASSERT_EQ(table.Find(k), entry.get()) << k << " at step " << step;
  }
  table.Clear();
  EXPECT_EQ(table.Find(reference.begin()->first), nullptr);
  Entry again{"again"};
  EXPECT_TRUE(table.Insert(&again));
  EXPECT_EQ(table.Find("again"), &again);
}

TEST(KeyTable, AgreesWithAMapUnderAnyHash) {
  for (unsigned seed : {1u, 2u, 3u}) {
    AgreesWithAMap<PoorHash>(seed);
    AgreesWithAMap<GoodHash>(seed);
  }
}

TEST(KeyTable, ErasingWhatIsNotFiledChangesNothing) {
  KeyTable<Entry, EntryKey, GoodHash, std::equal_to<>> table;
  Entry a{"a"}, twin{"a"};
  table.Erase(&a);
  ASSERT_TRUE(table.Insert(&a));
  table.Erase(&twin);  // same key, another item
  EXPECT_EQ(table.Find("a"), &a);
  EXPECT_EQ(table.Size(), 1u);
}

}  // namespace
}  // namespace vb
