// A procedure's arguments: keyed by name in any case, a duplicate refused, kept in the order of adding.
#include "addin/codegen/colArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vb/error.h"
#include "tests/support/support.h"

namespace {

using tests::ErrorOf;

TEST(colArguments, KeysAreNamesAndIterationFollowsTheOrderOfAdding) {
  colArguments arguments;
  std::string key;
  auto b = arguments.Add("b", "Long", false, "", false, false, 2, true, key);
  EXPECT_EQ(key, "b");  // the empty key became the name, also for the caller
  EXPECT_EQ(b->ID, "b");
  EXPECT_TRUE(b->IsByVal);
  EXPECT_EQ(b->Number, 2);
  std::string own = "first";
  arguments.Add("a", "", true, "5", true, false, 1, false, own);
  EXPECT_EQ(own, "first");

  EXPECT_EQ(arguments.Item("B"), b);
  EXPECT_EQ(arguments.Item("FIRST")->Name, "a");
  EXPECT_EQ(arguments.Item(1), b);
  std::vector<std::string> names;
  for (const auto& argument : arguments) names.push_back(argument->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a"}));  // not by Number

  arguments.Remove("b");
  EXPECT_EQ(arguments.Count(), 1);
  EXPECT_EQ(ErrorOf([&] { arguments.Item(2); }), vb::errSubscript);
  EXPECT_EQ(ErrorOf([&] { arguments.Item("b"); }), vb::errInvalidCall);
  EXPECT_EQ(ErrorOf([&] { arguments.Remove("b"); }), vb::errInvalidCall);
}

TEST(colArguments, ADuplicateNameInAnyCaseIsRefusedAndNothingStored) {
  colArguments arguments;
  auto first = arguments.Add("Count", "Long", false, "", false, false, 1, false);
  EXPECT_EQ(ErrorOf([&] { arguments.Add("COUNT", "String", false, "", false, false, 2, false); }),
            vb::errDuplicateKey);
  EXPECT_EQ(arguments.Count(), 1);
  EXPECT_EQ(arguments.Item("count"), first);
}

}  // namespace
