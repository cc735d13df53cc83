#include "addin/codegen/name_start.h"

#include <gtest/gtest.h>

namespace {

TEST(NameStartTest, ANameIsReadAgainOnlyWhenItsFirstFiveCharactersChange) {
  struct Case {
    const char* remembered;  // nullptr: the dialog set the name and the start was forgotten
    const char* typed;
    bool changed;
  };
  const Case cases[] = {
      {"cstrName", "cstrNameX", false},
      {"cstrName", "cstrNa", false},         // six characters are enough
      {"cstrName", "cstrN", true},           // five are not
      {"cstrName", "clngNameX", true},       // the prefix changed
      {"cstrName", "CstrNameX", true},       // case counts
      {"  cstrName", "cstrNameX  ", false},  // both are trimmed
      {"cstr", "cstrName", false},           // a shorter start is the start of what follows
      {"", "cstrName", true},
      {nullptr, "cstrName", true},
  };
  for (const auto& c : cases) {
    NameStart start;
    start.Remember("cstrName");
    if (c.remembered)
      start.Remember(c.remembered);
    else
      start.Forget();
    EXPECT_EQ(start.Changed(c.typed), c.changed)
        << (c.remembered ? c.remembered : "(forgotten)") << " -> " << c.typed;
  }
}

}  // namespace
