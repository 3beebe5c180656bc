#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

namespace {

using engine::WallClock;

// Each test has its own clock, the system's until it fixes it.
class WallClockTest : public ::testing::Test {
 protected:
  WallClock clock;
};

TEST_F(WallClockTest, MovingTheDeviceClockAddsUpEitherWayOverAFixedTime) {
  clock.Fix(1'000'000);
  clock.Move(900);
  EXPECT_EQ(clock.Now(), 1'000'900);
  clock.Move(-2000);
  EXPECT_EQ(clock.Now(), 998'900);
  EXPECT_EQ(clock.Moved(), -1100);
  // The fixed time moves on under the offset, as the device's does.
  clock.Fix(1'000'060);
  EXPECT_EQ(clock.Now(), 998'960);
}

TEST_F(WallClockTest, AMovedRealClockIsAheadOfTheSystemsTime) {
  clock.Move(3600);
  const std::time_t before = std::time(nullptr);
  const std::time_t now = clock.Now();
  EXPECT_GE(now, before + 3600);
  EXPECT_LE(now, std::time(nullptr) + 3600);
}

}  // namespace
