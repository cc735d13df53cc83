#include "platform/vb/random.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/vb/date.h"

namespace vb {
namespace {

TEST(Random, StartsWithVbSequenceAndASeedRepeatsItsOwn) {
  ResetRandom();
  EXPECT_FLOAT_EQ(Rnd(), 0.7055475f);
  EXPECT_FLOAT_EQ(Rnd(), 0.533424f);
  EXPECT_FLOAT_EQ(Rnd(), 0.5795186f);

  // Randomize from the clock: the same time of day gives the same numbers, another time others.
  auto previous = SetClock([] { return CDate("3/1/2026 10:15:30"); });
  auto draw = [] {
    ResetRandom();
    Randomize();
    std::vector<float> numbers;
    for (int i = 0; i < 20; ++i) numbers.push_back(Rnd());
    return numbers;
  };
  std::vector<float> first = draw();
  EXPECT_EQ(draw(), first);
  SetClock([] { return CDate("3/1/2026 10:15:31"); });
  EXPECT_NE(draw(), first);
  for (float r : first) {
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 1.0f);
  }
  SetClock(previous);
  ResetRandom();
}

}  // namespace
}  // namespace vb
