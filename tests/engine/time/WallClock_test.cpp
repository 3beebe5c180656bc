#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

namespace {

using engine::WallClock;

class WallClockTest : public ::testing::Test {
 protected:
  ~WallClockTest() override {
    WallClock::Move(-WallClock::Moved());
    WallClock::Fix(std::nullopt);
  }
};

TEST_F(WallClockTest, MovingTheDeviceClockAddsUpEitherWayOverAFixedTime) {
  WallClock::Fix(1'000'000);
  WallClock::Move(900);
  EXPECT_EQ(WallClock::Now(), 1'000'900);
  WallClock::Move(-2000);
  EXPECT_EQ(WallClock::Now(), 998'900);
  EXPECT_EQ(WallClock::Moved(), -1100);
  // The fixed time moves on under the offset, as the device's does.
  WallClock::Fix(1'000'060);
  EXPECT_EQ(WallClock::Now(), 998'960);
}

TEST_F(WallClockTest, AMovedRealClockIsAheadOfTheSystemsTime) {
  WallClock::Move(3600);
  const std::time_t before = std::time(nullptr);
  const std::time_t now = WallClock::Now();
  EXPECT_GE(now, before + 3600);
  EXPECT_LE(now, std::time(nullptr) + 3600);
}

}  // namespace
