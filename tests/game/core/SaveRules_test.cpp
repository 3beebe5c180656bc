// What the screens do to the record: winning levels, reading results for the
// map, spending and gaining lives. Each change is checked again after a
// restart, so what is only in memory does not count.
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/time/WallClock.h"
#include "game/core/ActionCallback.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameSetting.h"
#include "game/core/SaveLoadData.h"
#include "game/core/Services.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace game {
namespace {

using testing_support::LogCapture;
using testing_support::TempDir;

// Drives the static record of SaveLoadData through level wins, level reads and life changes,
// comparing each outcome with a table of cases. The fixture boots services and a runtime over a
// temporary folder; a test sets up the record, saves it, makes the one call it is about and checks
// memory. Most tests then call Restart and check again, which passes only if that call wrote its
// own result. The device clock stands still unless a test moves it, so time texts can be compared
// exactly.
constexpr std::time_t kDec17 = 1797530102;  // 12/17/2026 17:55:02 UTC
constexpr const char* kDec17Text = "12/17/2026 17:55:02";
constexpr const char* kEarlier = "01/02/2026 03:04:05";

class SaveRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected time texts are in UTC; without this the machine's own zone would shift them.
    // tzset makes the C library pick up the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    services.emplace(kDec17);
    Boot();
    SaveLoadData::LoadData();
  }
  // Takes things down in the reverse of the SetUp order, the runtime before the services.
  void TearDown() override {
    runtime.reset();
    services.reset();
  }

  void Boot() { runtime.emplace(engine::RuntimeConfig{.dataDir = data.Str()}); }

  // A new run on the same data folder: only what was written survives.
  void Restart() {
    // Both objects are destroyed before either is made again, so nothing they hold in memory
    // carries over into the new run.
    runtime.reset();
    // Read before the services go, since the clock belongs to them. A time set with Fix therefore
    // holds across the restart.
    const std::time_t now = services->DeviceClock().Now();
    services.reset();
    services.emplace(now);
    LogCapture log;
    Boot();
    SaveLoadData::LoadData();
    // Loading a record this program wrote must not log anything. The message after << is evaluated
    // only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  }

  // Fetched anew at each use, so no test keeps a reference to the record across Restart.
  static SaveLoadData& D() { return SaveLoadData::Data(); }

  void OnLifeChange() { ++lifeChanges; }
  void ListenToLives() {
    // Bound to this fixture, so lifeChanges counts the posts made from here on.
    EventDispatcherExtension::AddListener(EventID::Life_Change,
                                          ActionCallback::Bind<&SaveRulesTest::OnLifeChange>(this));
  }

  // Lives as long as the fixture, which is what lets the runs before and after Restart share one
  // folder.
  TempDir data;
  // The test's own, with the device's clock stopped.
  std::optional<Services> services;
  std::optional<engine::Runtime> runtime;
  int lifeChanges = 0;
};

// ---- winning a level

struct WinCase {
  const char* name;
  // CurrentLevelMax before the win. Levels count from 0, so 4 is the fifth level.
  int levelMax;
  LevelInformation before;  // the entry of `level` before the win
  int level;
  int score;
  int stars;
  int expectedMax;
  LevelInformation expected;
};

class SaveRulesWinTest : public SaveRulesTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(SaveRulesWinTest, TheResultAndTheUnlockedLevelAreKept) {
  const WinCase& c = GetParam();
  D().CurrentLevelMax = c.levelMax;
  D().LevelInformations[static_cast<std::size_t>(c.level)] = c.before;
  // Puts the starting state on disk. After Restart a changed value can then come only from a write
  // made by SaveLevelInformation.
  SaveLoadData::SaveData();

  SaveLoadData::SaveLevelInformation(c.level, c.score, c.stars);

  EXPECT_EQ(D().CurrentLevelMax, c.expectedMax);
  EXPECT_EQ(SaveLoadData::GetCurrentLevelMax(), c.expectedMax);
  EXPECT_EQ(D().LevelInformations[static_cast<std::size_t>(c.level)], c.expected);
  Restart();
  EXPECT_EQ(D().CurrentLevelMax, c.expectedMax);
  EXPECT_EQ(D().LevelInformations[static_cast<std::size_t>(c.level)], c.expected);
  // The reader returns the best score first and the stars second.
  EXPECT_EQ(SaveLoadData::LoadLevelInformation(c.level), std::make_pair(c.expected.BestScore, c.expected.StarPass));
}

// Score and stars change together, and only for a strictly higher score: 3500 over {3000, 3} gives
// {3500, 2}, even though stars are lost, while an equal 3000 changes nothing. The unlock is
// separate from the score: winning level 4 with the highest at 4 gives 5, but at 999 it stays, as
// the list ends there.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRulesWinTest,
    ::testing::Values(WinCase{"FirstWin", 0, {0, -1}, 0, 1500, 1, 1, {1500, 1}},
                      WinCase{"WinningTheHighestUnlocksTheNext", 4, {0, -1}, 4, 2000, 2, 5, {2000, 2}},
                      WinCase{"ReplayingAnOlderLevelUnlocksNothing", 5, {0, -1}, 2, 900, 1, 5, {900, 1}},
                      WinCase{"TheLastLevelStaysTheHighest", 999, {0, -1}, 999, 100, 1, 999, {100, 1}},
                      WinCase{"ALowerScoreKeepsBestAndStars", 5, {3000, 3}, 2, 1000, 1, 5, {3000, 3}},
                      WinCase{"AnEqualScoreKeepsTheStars", 5, {3000, 3}, 2, 3000, 2, 5, {3000, 3}},
                      WinCase{"ABetterScoreBringsItsOwnStars", 5, {3000, 3}, 2, 3500, 2, 5, {3500, 2}},
                      // Not better than before, yet the next level is open after a restart.
                      WinCase{"ALowerScoreAtTheHighestStillUnlocks", 4, {5000, 3}, 4, 1000, 1, 5, {5000, 3}}),
    [](const ::testing::TestParamInfo<WinCase>& p) { return std::string(p.param.name); });

// ---- levels outside the list

struct OutsideCase {
  const char* name;
  bool save;  // SaveLevelInformation, else LoadLevelInformation
  int level;
  const char* line;
};

class SaveRulesOutsideTest : public SaveRulesTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(SaveRulesOutsideTest, OneTaggedErrorLineAndTheListStaysWhole) {
  const OutsideCase& c = GetParam();
  D().CurrentLevelMax = 3;
  SaveLoadData::SaveData();
  // Opened after the setup is saved, so it holds only what the call under test logs.
  LogCapture log;

  if (c.save) {
    SaveLoadData::SaveLevelInformation(c.level, 5000, 3);
  } else {
    // The pair for a level without an entry. It differs from an entry not yet won, which reads as
    // 0 and -1.
    EXPECT_EQ(SaveLoadData::LoadLevelInformation(c.level), std::make_pair(-1, -1));
  }

  // Stops the test here if the count is wrong, because the next lines index the first entry.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].tag, "Qmt");
  EXPECT_EQ(log.Lines()[0].text, c.line);
  // A refused save must not move the highest level either, though 1000 is far above 3.
  EXPECT_EQ(D().CurrentLevelMax, 3);
  EXPECT_EQ(D().LevelInformations.size(), 1000u);
  Restart();
  EXPECT_EQ(D().CurrentLevelMax, 3);
  EXPECT_EQ(D().LevelInformations.size(), 1000u);
}

// Carries no level number, unlike the save message, so one text fits every rejected read.
constexpr const char* kLoadLine = "LoadLevelInformation Error: level over LevelInformations.Count. Creat more now";

// 1000 is the first index past a full list and -1 the last one before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRulesOutsideTest,
    ::testing::Values(
        OutsideCase{
            "Save1000", true, 1000,
            "SaveLevelInformation Error: level 1000 is over LevelInformations.Count. Need creat new more first"},
        OutsideCase{"SaveNegative", true, -1,
                    "SaveLevelInformation Error: level -1 is over LevelInformations.Count. Need creat new more first"},
        OutsideCase{"Load1000", false, 1000, kLoadLine}, OutsideCase{"Load5000", false, 5000, kLoadLine},
        OutsideCase{"LoadNegative", false, -1, kLoadLine}),
    [](const ::testing::TestParamInfo<OutsideCase>& p) { return std::string(p.param.name); });

// ---- a shorter list from an older record

struct ShortListCase {
  const char* name;
  // Length the list is cut to before the read.
  std::size_t entries;
  int level;
  std::size_t expectedEntries;
};

class SaveRulesShortListTest : public SaveRulesTest, public ::testing::WithParamInterface<ShortListCase> {};

TEST_P(SaveRulesShortListTest, ReadingPastTheEndAddsFreshEntriesUpToTheLastLevel) {
  const ShortListCase& c = GetParam();
  D().LevelInformations.resize(c.entries);
  // Marks the last old entry, so the checks below can tell that growing the list keeps what was
  // there.
  D().LevelInformations.back().Setup(77, 2);
  SaveLoadData::SaveData();
  LogCapture log;

  EXPECT_EQ(SaveLoadData::LoadLevelInformation(static_cast<int>(c.entries) - 1), std::make_pair(77, 2));
  EXPECT_TRUE(log.Lines().empty());
  // The read that finds the list too short still answers with -1 for both, even when it adds
  // entries.
  EXPECT_EQ(SaveLoadData::LoadLevelInformation(c.level), std::make_pair(-1, -1));

  ASSERT_EQ(log.Count(kLoadLine), 1);
  // Must hold before the loop below, which indexes up to this size.
  ASSERT_EQ(D().LevelInformations.size(), c.expectedEntries);
  EXPECT_EQ(D().LevelInformations[c.entries - 1], (LevelInformation{77, 2}));
  for (std::size_t i = c.entries; i < c.expectedEntries; ++i) {
    EXPECT_EQ(D().LevelInformations[i], (LevelInformation{0, -1})) << i;
  }
  // No SaveData call comes between the read and this restart, so the new length survives only if
  // the read itself saved it.
  Restart();
  EXPECT_EQ(D().LevelInformations.size(), c.expectedEntries);
}

// The sizes fit one added entry for each level from the one read through 999: reading 700 adds 300
// and gives 1000, reading 800 adds 200 and gives 900, reading 1000 adds none.
INSTANTIATE_TEST_SUITE_P(Cases, SaveRulesShortListTest,
                         ::testing::Values(ShortListCase{"At700Of700", 700, 700, 1000},
                                           ShortListCase{"At800Of700", 700, 800, 900},
                                           ShortListCase{"At1000Of700", 700, 1000, 700}),
                         [](const ::testing::TestParamInfo<ShortListCase>& p) { return std::string(p.param.name); });

TEST_F(SaveRulesTest, AShortListFromTheStoreIsFilledOnFirstRead) {
  D().LevelInformations.resize(700);
  SaveLoadData::SaveData();
  Restart();
  // Loading keeps the stored length; the list is not padded until a level past its end is read.
  ASSERT_EQ(D().LevelInformations.size(), 700u);

  EXPECT_EQ(SaveLoadData::LoadLevelInformation(700), std::make_pair(-1, -1));
  // The same call now finds the entry the first one added, with score 0 and stars -1.
  EXPECT_EQ(SaveLoadData::LoadLevelInformation(700), std::make_pair(0, -1));
  Restart();
  EXPECT_EQ(D().LevelInformations.size(), 1000u);
}

// ---- lives

struct LifeCase {
  const char* name;
  int lives;
  // Signed: a negative number spends lives.
  int add;
  int expectedLives;
  bool clockRestarts;  // the time of the last life becomes now
};

class SaveRulesLifeTest : public SaveRulesTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(SaveRulesLifeTest, LivesStayBetweenZeroAndFiveAndEveryChangeIsPosted) {
  const LifeCase& c = GetParam();
  D().LifeCount = c.lives;
  // Differs from the fixed clock's time, so an untouched value can be told from a rewritten one.
  D().LastDateTimeAddLife = kEarlier;
  SaveLoadData::SaveData();
  ListenToLives();

  SaveLoadData::AddLife(c.add);

  const char* expectedTime = c.clockRestarts ? kDec17Text : kEarlier;
  // One post for each call, whatever its size, and also when the count ends up as it was.
  EXPECT_EQ(lifeChanges, 1);
  EXPECT_EQ(D().LifeCount, c.expectedLives);
  EXPECT_EQ(D().LastDateTimeAddLife, expectedTime);
  Restart();
  EXPECT_EQ(D().LifeCount, c.expectedLives);
  EXPECT_EQ(D().LastDateTimeAddLife, expectedTime);
}

// The sum is held to 0 through 5: 2 + 10 gives 5, and 5 - 7 gives 0. The time is rewritten only
// when the count drops from 5; reaching 5, or adding to it, leaves the old time.
INSTANTIATE_TEST_SUITE_P(Cases, SaveRulesLifeTest,
                         ::testing::Values(LifeCase{"SpendingFromAFullStockStartsTheClock", 5, -1, 4, true},
                                           LifeCase{"SpendingFromThreeLeavesTheClock", 3, -1, 2, false},
                                           LifeCase{"TenMoreAtTwoGiveFive", 2, 10, 5, false},
                                           LifeCase{"SpendingAtZeroStaysZero", 0, -1, 0, false},
                                           LifeCase{"AddingToAFullStockStaysFive", 5, 1, 5, false},
                                           LifeCase{"TheLastOneBackFillsTheStock", 4, 1, 5, false},
                                           LifeCase{"SpendingMoreThanAllFromFull", 5, -7, 0, true},
                                           LifeCase{"NothingAddedStillPosts", 2, 0, 2, false}),
                         [](const ::testing::TestParamInfo<LifeCase>& p) { return std::string(p.param.name); });

// Starts from the fresh record, whose stock is full. The count runs 5, 4, 3, back to 5 with the
// two added, then 4, so only the first and last calls leave a full stock.
TEST_F(SaveRulesTest, EachLifeSpentFromAFullStockTakesTheTimeOfThatMoment) {
  SaveLoadData::AddLife(-1);
  EXPECT_EQ(D().LastDateTimeAddLife, kDec17Text);

  services->DeviceClock().Fix(kDec17 + 3600);
  SaveLoadData::AddLife(-1);  // from 4: the clock runs on
  EXPECT_EQ(D().LastDateTimeAddLife, kDec17Text);

  SaveLoadData::AddLife(2);
  // 7205 seconds after 17:55:02 is 19:55:07. The odd 5 seconds show that the whole time is taken,
  // not just the hour.
  services->DeviceClock().Fix(kDec17 + 7200 + 5);
  SaveLoadData::AddLife(-1);  // full again, so it starts over
  EXPECT_EQ(D().LastDateTimeAddLife, "12/17/2026 19:55:07");
  EXPECT_EQ(D().LifeCount, 4);
}

}  // namespace
}  // namespace game
