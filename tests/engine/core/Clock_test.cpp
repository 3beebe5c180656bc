/*
 * Drives the clock tick by tick and compares its delta, total time and frame count with sums
 * worked out by hand. A default clock adds 1/60 s per tick and ignores the measured time, while
 * one in Real mode takes the measured time, held between 0 and 0.1 s. The time scale then applies
 * to game time and leaves unscaled time alone. The last test sends measured times through a
 * Runtime to show that its Step reaches the same limits.
 */
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "engine/runtime/Runtime.h"

namespace {

using engine::Clock;

TEST(Clock, FixedModeAdvancesOneSixtiethAFrameWhateverTheMeasuredTime) {
  Clock clock;
  EXPECT_EQ(clock.FrameCount(), 0u);
  EXPECT_EQ(clock.Time(), 0.0);
  for (double measured : {0.0, 0.5, -1.0, 0.001}) {
    clock.Tick(measured);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 1.0f / 60.0f);
  }
  // Starts at 4 because the loop above has already ticked four times, which makes 60 frames or one
  // second.
  for (int i = 4; i < 60; ++i) clock.Tick();
  EXPECT_EQ(clock.FrameCount(), 60u);
  EXPECT_NEAR(clock.Time(), 1.0, 1e-6);
  EXPECT_NEAR(clock.UnscaledTime(), 1.0, 1e-6);
}

struct RealCase {
  const char* name;
  double measured;
  float delta;
};

// GoogleTest finds this by its name and argument type and prints the case's name instead of its
// raw bytes.
void PrintTo(const RealCase& c, std::ostream* os) { *os << c.name; }

class RealClock : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealClock, DeltaIsClampedAndNeverNegative) {
  Clock clock(Clock::Mode::Real);
  // A first ordinary tick puts the time at 0.05, so a negative delta let through would show as
  // time running back.
  clock.Tick(0.05);
  clock.Tick(GetParam().measured);
  EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), GetParam().delta);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), GetParam().delta);
  EXPECT_NEAR(clock.Time(), 0.05 + GetParam().delta, 1e-6);
  EXPECT_EQ(clock.FrameCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Deltas, RealClock,
                         ::testing::Values(RealCase{"Ordinary", 0.02, 0.02f}, RealCase{"AtTheLimit", 0.1, 0.1f},
                                           RealCase{"Stall", 3.0, 0.1f}, RealCase{"Zero", 0.0, 0.0f},
                                           RealCase{"Backwards", -0.25, 0.0f},
                                           RealCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 0.0f},
                                           RealCase{"Infinite", std::numeric_limits<double>::infinity(), 0.1f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Clock, TimeScaleSlowsGameTimeOnly) {
  Clock clock;
  clock.SetTimeScale(0.5f);
  for (int i = 0; i < 60; ++i) clock.Tick();
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.5f / 60.0f);
  EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 1.0f / 60.0f);
  EXPECT_NEAR(clock.Time(), 0.5, 1e-6);
  EXPECT_NEAR(clock.UnscaledTime(), 1.0, 1e-6);

  // From here game time stays at 0.5 while unscaled time goes from 1.0 to 2.0; paused frames still
  // count.
  clock.SetTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) clock.Tick();
  EXPECT_EQ(clock.DeltaTime(), 0.0f);
  EXPECT_NEAR(clock.Time(), 0.5, 1e-6);
  EXPECT_NEAR(clock.UnscaledTime(), 2.0, 1e-6);
  EXPECT_EQ(clock.FrameCount(), 120u);
}

TEST(Clock, NegativeTimeScaleIsTakenAsPause) {
  Clock clock;
  clock.SetTimeScale(-2.0f);
  EXPECT_EQ(clock.TimeScale(), 0.0f);
  clock.Tick();
  EXPECT_EQ(clock.Time(), 0.0);
}

TEST(Clock, RuntimeInRealModeFeedsTheMeasuredTime) {
  engine::RuntimeConfig config;
  config.clockMode = Clock::Mode::Real;
  engine::Runtime rt(config);
  rt.Step(0.03);
  EXPECT_FLOAT_EQ(rt.GetClock().DeltaTime(), 0.03f);
  rt.Step(2.0);
  EXPECT_FLOAT_EQ(rt.GetClock().DeltaTime(), 0.1f);
  EXPECT_EQ(rt.GetClock().FrameCount(), 2u);
}

}  // namespace
