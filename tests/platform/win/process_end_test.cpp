#include "platform/win/process_end.h"

#include <gtest/gtest.h>

#include "platform/win/reset.h"

namespace win {
namespace {

// Released objects are freed until the process is ending, then kept to its end; a reset frees again.
TEST(ProcessEnd, ReleaseFreesUnlessTheProcessIsEnding) {
  auto Released = [] {
    auto object = std::make_shared<int>(7);
    const std::weak_ptr<int> seen = object;
    Release(object);
    EXPECT_EQ(object, nullptr);
    return !seen.expired();
  };
  EXPECT_FALSE(Released());
  ProcessEnding();
  EXPECT_TRUE(Released());
  Reset();
  EXPECT_FALSE(Released());
}

}  // namespace
}  // namespace win
