/*
 * Checks how the time since a stored moment becomes earned lives, a moved moment and the seconds
 * until the next life, then how those seconds are shown and how the stored date is read back.
 * Compute gets both times as arguments, so the cases need no running clock and build every stored
 * moment from kNow. The last test joins the writer of the date text in SaveLoadData to its reader
 * here, so a change to either format fails.
 */
#include "game/core/LivesCountdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/WallClock.h"
#include "game/core/SaveLoadData.h"

namespace {

using game::LivesCountdown;

constexpr std::time_t kNow = 1'798'000'000;

TEST(LivesCountdown, TheTimeSinceTheStoredMomentGivesWholeLivesAndTheRestCounts) {
  struct Case {
    const char* name;
    long long elapsed;  // device seconds since the stored moment
    int lives;
    int earned;
    long long lastMoves;  // seconds the stored moment moves on
    int secondsLeft;
    bool moved;
  };
  // First row traced: 2400 / 900 gives 2 lives and 600 seconds over, so the moment moves 1800 and
  // 300 seconds are left. The count earned is not capped at full lives: 36000 seconds give 40.
  const std::vector<Case> cases = {
      {"40 minutes at 2 lives: two lives, 5 minutes to the next", 2400, 2, 2, 1800, 300, true},
      {"20 minutes at 4 lives: full", 1200, 4, 1, 900, 0, true},
      {"just now at 4 lives: a whole period", 0, 4, 0, 0, 900, false},
      {"one second short of a life", 899, 3, 0, 0, 1, false},
      {"exactly one life", 900, 3, 1, 900, 900, true},
      {"a long absence at 0 lives: more than enough", 36000, 0, 40, 36000, 0, true},
      {"at full lives the moment still moves on", 2000, 5, 2, 1800, 0, true},
      // The device clock was set back: nothing comes, nothing goes, and the
      // next life counts from now.
      {"set back a little", -100, 3, 0, -100, 900, true},
      {"set back by a life's time", -900, 3, 0, -900, 900, true},
      {"set back by hours", -50000, 1, 0, -50000, 900, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::time_t last = kNow - c.elapsed;
    const LivesCountdown::Result r = LivesCountdown::Compute(last, kNow, 900, c.lives);
    EXPECT_EQ(r.earned, c.earned);
    EXPECT_GE(r.earned, 0);
    EXPECT_EQ(r.last, last + c.lastMoves);
    EXPECT_EQ(r.secondsLeft, c.secondsLeft);
    EXPECT_LE(r.secondsLeft, 900);
    EXPECT_EQ(r.moved, c.moved);
  }
}

TEST(LivesCountdown, AnotherTimePerLifeAndABadOneFallsBackTo900) {
  EXPECT_EQ(LivesCountdown::Compute(kNow - 70, kNow, 60, 2).earned, 1);
  EXPECT_EQ(LivesCountdown::Compute(kNow - 70, kNow, 60, 2).secondsLeft, 50);
  // A period of 0 is replaced by 900, hence 900 - 70 = 830.
  EXPECT_EQ(LivesCountdown::Compute(kNow - 70, kNow, 0, 2).secondsLeft, 830);
}

TEST(LivesCountdown, TheTextIsMinutesAndSecondsWithoutHours) {
  EXPECT_EQ(LivesCountdown::Text(300), "05:00");
  EXPECT_EQ(LivesCountdown::Text(900), "15:00");
  EXPECT_EQ(LivesCountdown::Text(59), "00:59");
  // 3661 seconds are 61 minutes and 1 second; the whole hour is dropped.
  EXPECT_EQ(LivesCountdown::Text(3661), "01:01");
  EXPECT_EQ(LivesCountdown::Text(-5), "00:00");
}

TEST(LivesCountdown, TheStoredMomentsTextReadsBackAndNothingElseDoes) {
  for (std::time_t t : {kNow, kNow + 86399, std::time_t{1'767'225'600}}) {
    const std::string text = game::SaveLoadData::DateText(engine::WallClock::Local(t));
    EXPECT_EQ(LivesCountdown::ParseDate(text), t) << text;
  }
  for (const char* bad :
       {"", "soon", "13/01/2026 10:00:00", "12/17/2026 25:00:00", "12/17/2026 17:55:02 extra", "12/17/2026"}) {
    EXPECT_FALSE(LivesCountdown::ParseDate(bad).has_value()) << bad;
  }
}

}  // namespace
