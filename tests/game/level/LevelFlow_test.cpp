// The rules of going through levels, on the whole game booted headless: a
// life spent on Play and given back on a win, Play refused without lives, a
// won level saved at once and again with its final score, and a better best
// never overwritten.
#include "game/level/LevelFlow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/ActionCallback.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/SaveLoadData.h"
#include "game/grid/BubbleGridExecutor.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"
#include "game/ui/GameplayPanel.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace game {
namespace {

using testing_support::GameFixture;

// Counts the posts of one bus event while it lives.
class Posts {
 public:
  explicit Posts(EventID id) : id_(id) {
    EventDispatcherExtension::AddListener(id_, ActionCallback::Bind<&Posts::On>(this));
  }
  ~Posts() { EventDispatcherExtension::RemoveListener(id_, ActionCallback::Bind<&Posts::On>(this)); }
  Posts(const Posts&) = delete;
  Posts& operator=(const Posts&) = delete;
  int Count() const { return count_; }

 private:
  void On() { ++count_; }
  EventID id_;
  int count_ = 0;
};

class LevelFlowTest : public ::testing::Test {
 protected:
  LevelFlow& Flow() { return Gameplay::Instance()->Flow(); }
  GameSession& Session() { return Gameplay::Instance()->Session(); }
  SaveLoadData& Record() { return SaveLoadData::Data(); }

  // Steps until done() or the frames run out; false when they ran out.
  bool StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) game_.Step();
    return done();
  }

  // Plays level 0 from its popup and lets its opening (the wait, the grid's
  // move, the mission) run out.
  void PlayLevel0() {
    ASSERT_TRUE(Flow().Play(0));
    game_.Step(600);
  }

  // Plays level 0 from its popup, lets the opening run, then fills the grid
  // with one dog to free (level 0's number stays on the session) and frees
  // it: the level is won as a turn's end-of-level check wins it.
  void PlayAndWin() {
    PlayLevel0();
    game_.Populate(GameFixture::Level({"A1"}, {1, 0, 0, 0}, 3));
    game_.Matrix().RemoveAndSweep(*game_.At(0), SweepEffect::None);
    game_.Grid().Executor()->CheckingGameCondition();
  }

  testing_support::LogCapture log_;
  GameFixture game_;
};

TEST_F(LevelFlowTest, PlaySpendsALifeAndStartsTheLevelInTheHud) {
  struct Case {
    int lives;
    int level;
    bool plays;
    int livesAfter;
  };
  const std::vector<Case> cases = {
      {5, 0, true, 4},
      {1, 3, true, 0},
      {0, 0, false, 0},     // no life: refused, nothing starts
      {3, 1000, false, 3},  // no such level: the life is not lost
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("lives " + std::to_string(c.lives) + ", level " + std::to_string(c.level));
    Record().LifeCount = c.lives;
    EXPECT_EQ(Flow().CanPlay(), c.lives > 0);
    Session().StartSession(GameFixture::Level({"0"}), false, false);
    Session().EndSession(LevelOutcome::Lost);
    EXPECT_EQ(Flow().Play(c.level), c.plays);
    EXPECT_EQ(Record().LifeCount, c.livesAfter);
    EXPECT_EQ(Session().IsEndGame(), !c.plays) << "a refused Play leaves the old level as it was";
    if (c.plays) {
      EXPECT_EQ(Session().Level(), c.level);
      ASSERT_NE(GameplayPanel::Instance(), nullptr);
      EXPECT_EQ(GameplayPanel::Instance()->CurrentLevel(), c.level) << "the HUD shows the level it started";
    }
  }
}

TEST_F(LevelFlowTest, AWinGivesTheLifeBackAndSavesAtOnceThenWithTheFinalScore) {
  Record().LifeCount = 5;
  Record().CurrentLevelMax = 0;
  Posts lives(EventID::Life_Change);
  PlayAndWin();
  ASSERT_TRUE(Session().IsEndGame());
  EXPECT_EQ(Session().Outcome(), LevelOutcome::Won);
  EXPECT_EQ(Record().LifeCount, 5) << "spent on Play, given back by the win";
  EXPECT_EQ(lives.Count(), 2);
  // Saved the moment the level is won: the next level is open, the score so far kept.
  EXPECT_EQ(Record().CurrentLevelMax, 1);
  const int scoreAtWin = Session().Score();
  const int shotsLeft = Session().BulletCount();
  EXPECT_GT(scoreAtWin, 0);
  EXPECT_EQ(SaveLoadData::LoadLevelInformation(0), std::make_pair(scoreAtWin, Session().GetStarCount()));
  EXPECT_EQ(Flow().ShownOutcome(), LevelOutcome::None) << "the ending is still playing";

  ASSERT_TRUE(StepUntil([&] { return Flow().ShownOutcome() != LevelOutcome::None; }, 1800));
  EXPECT_EQ(Flow().ShownOutcome(), LevelOutcome::Won);
  EXPECT_TRUE(log_.Contains("level complete popup"));
  // The red that hung beside the dog fell and the shots left were paid on
  // the way: the best is the final score.
  EXPECT_EQ(Session().Score(), scoreAtWin + 50 + shotsLeft * 500);
  EXPECT_EQ(SaveLoadData::LoadLevelInformation(0), std::make_pair(Session().Score(), Session().GetStarCount()));
  EXPECT_EQ(Record().CurrentLevelMax, 1) << "the ending does not unlock a second level";
  EXPECT_EQ(Record().LifeCount, 5);
}

TEST_F(LevelFlowTest, ALowerScoreNeverOverwritesABetterBest) {
  Record().LifeCount = 2;
  Record().CurrentLevelMax = 7;
  Record().LevelInformations[0].Setup(99999, 3);
  PlayAndWin();
  ASSERT_TRUE(StepUntil([&] { return Flow().ShownOutcome() == LevelOutcome::Won; }, 1800));
  EXPECT_EQ(SaveLoadData::LoadLevelInformation(0), std::make_pair(99999, 3));
  EXPECT_EQ(Record().CurrentLevelMax, 7) << "an old level won again opens nothing";
  EXPECT_EQ(Record().LifeCount, 2);
}

TEST_F(LevelFlowTest, ALossGivesNothingBackAndSavesNothing) {
  Record().LifeCount = 3;
  PlayLevel0();
  game_.Populate(GameFixture::Level({"1.......2"}, {0, 0, 0, 11}, 0));
  game_.Grid().Executor()->ShowGameOver();
  EXPECT_EQ(Session().Outcome(), LevelOutcome::Lost);
  EXPECT_EQ(Flow().ShownOutcome(), LevelOutcome::None);
  ASSERT_TRUE(StepUntil([&] { return Flow().ShownOutcome() != LevelOutcome::None; }, 600));
  EXPECT_EQ(Flow().ShownOutcome(), LevelOutcome::Lost);
  EXPECT_TRUE(log_.Contains("level failed popup"));
  EXPECT_EQ(Record().LifeCount, 2);
  EXPECT_EQ(Record().CurrentLevelMax, 0);
  EXPECT_EQ(SaveLoadData::LoadLevelInformation(0), std::make_pair(0, -1));
}

TEST_F(LevelFlowTest, LeavingEndsAnUnfinishedLevelAsLostAndKeepsAFinishedOne) {
  Posts exits(EventID::User_Exit_Game);
  Record().LifeCount = 5;
  PlayLevel0();
  Flow().Leave();
  EXPECT_TRUE(Session().IsEndGame());
  EXPECT_EQ(Session().Outcome(), LevelOutcome::Lost);
  EXPECT_EQ(exits.Count(), 1);
  EXPECT_EQ(Record().LifeCount, 4) << "leaving gives no life back";

  PlayAndWin();
  Flow().Leave();
  EXPECT_EQ(Session().Outcome(), LevelOutcome::Won);
  EXPECT_EQ(exits.Count(), 2);
}

TEST_F(LevelFlowTest, ContinuingPutsTheOutcomeBackUntilTheNextEnding) {
  Record().LifeCount = 5;
  PlayLevel0();
  game_.Populate(GameFixture::Level({"1.......2"}, {0, 0, 0, 11}, 0));
  // The last shot goes: out of shots, the offer to continue comes.
  Session().AddBullet(-Session().BulletCount());
  ASSERT_TRUE(StepUntil([&] { return Flow().ShownOutcome() == LevelOutcome::Lost; }, 600));
  EXPECT_TRUE(log_.Contains("countdown popup"));
  Flow().Continue();
  EXPECT_FALSE(Session().IsEndGame());
  EXPECT_EQ(Session().Outcome(), LevelOutcome::None);
  EXPECT_EQ(Flow().ShownOutcome(), LevelOutcome::None);
  EXPECT_EQ(Session().BulletCount(), 10);
}

}  // namespace
}  // namespace game
