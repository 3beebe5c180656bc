// A won level is kept: the real binary wins a level headless, and the game
// started again on the same save data finds the next level open and the best
// score and stars of the won one.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "app/PlaySession.h"
#include "game/core/GameSetting.h"
#include "game/core/SaveLoadData.h"
#include "support/PlayRunner.h"

namespace {

using testing_support::FixtureLevel;
using testing_support::PlayRun;
using testing_support::PlayRunner;

// The game booted afresh on a save data folder, as a new start of the
// program: nothing of an earlier record is kept in memory.
class FreshStart {
 public:
  explicit FreshStart(const std::string& dataDir) {
    session_ = std::make_unique<app::PlaySession>(1, MORVELINTA_TEST_ASSETS, dataDir);
  }
  ~FreshStart() { session_.reset(); }
  FreshStart(const FreshStart&) = delete;
  FreshStart& operator=(const FreshStart&) = delete;

 private:
  std::unique_ptr<app::PlaySession> session_;
};

TEST(LevelProgress, AWonLevelOpensTheNextAndKeepsItsScoreAndStarsAcrossARestart) {
  PlayRunner runner;
  // Level number 0 of a fixture: three cleared, one fallen, four shots left.
  const int won = 3 * 20 + 50 + 4 * 500;
  const PlayRun run =
      runner.Play({"--level-file", FixtureLevel("clear_and_fall.json"), "--seed", "5"}, "swap\naim -1.5 3.88\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = PlayRunner::Lines(run.out);
  ASSERT_FALSE(lines.empty());
  ASSERT_EQ(lines.back()["result"], "won");
  ASSERT_EQ(lines.back()["score"], won);

  {
    FreshStart again(runner.DataDir());
    const game::SaveLoadData& record = game::SaveLoadData::Data();
    EXPECT_EQ(record.CurrentLevelMax, 1) << "the next level is open";
    // Thresholds 100, 500, 1000: three stars.
    EXPECT_EQ(game::SaveLoadData::LoadLevelInformation(0), std::make_pair(won, 3));
    EXPECT_EQ(record.LifeCount, 5);
  }

  // Lost afterwards on the same data: the best and the unlock stay.
  const PlayRun lost =
      runner.Play({"--level-file", FixtureLevel("run_out.json"), "--seed", "5"}, "aim 2.3 3.88\naim 2.3 3.88\n");
  ASSERT_EQ(lost.exitCode, 0) << lost.err;
  ASSERT_EQ(PlayRunner::Lines(lost.out).back()["result"], "lost");
  FreshStart third(runner.DataDir());
  EXPECT_EQ(game::SaveLoadData::Data().CurrentLevelMax, 1);
  EXPECT_EQ(game::SaveLoadData::LoadLevelInformation(0), std::make_pair(won, 3));
}

}  // namespace
