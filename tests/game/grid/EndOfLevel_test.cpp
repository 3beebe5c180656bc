// The end-of-level check after a turn, and the win, lose and immediate-loss
// routines with the popups they open.
#include "ResolveTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "game/core/SaveLoadData.h"
#include "game/shooting/BubbleCannon.h"
#include "support/LogCapture.h"

namespace resolve_test {
namespace {

constexpr const char* kComplete = "level complete popup";
constexpr const char* kCountdown = "countdown popup";
constexpr const char* kFailed = "level failed popup";

class EndOfLevelTest : public ResolveTest {
 protected:
  // Times the music source was told to stop.
  int MusicStops() {
    int n = 0;
    for (const engine::AudioEvent& e : Sound().BackgroundAudioSource().History()) {
      n += e.kind == engine::AudioEvent::Kind::Stop ? 1 : 0;
    }
    return n;
  }

  testing_support::LogCapture log_;
  EventCounter wins_{game::EventID::Game_Win};
  EventCounter losses_{game::EventID::Game_Over};
};

TEST_F(EndOfLevelTest, WinningDropsEverythingGivesALifeBackThenPaysTheShotsLeft) {
  // One dog to free. Clearing the blues frees it; the yellows under them are
  // cut loose; the purples still hang from the top when the level is won.
  Load({"000A555", "22"}, {1, 0, 0, 0}, 3);
  game::SaveLoadData::Data().LifeCount = 3;
  Exec().ClearGridFrom(*At(0, 0));
  StepUntilIdle();
  EXPECT_EQ(wins_.Count(), 0) << "the check comes at the turn's end";

  const int stops = MusicStops();
  Grid().UpdatePosition();
  EXPECT_EQ(wins_.Count(), 1);
  EXPECT_EQ(losses_.Count(), 0);
  EXPECT_TRUE(Session().IsEndGame());
  EXPECT_EQ(game::SaveLoadData::Data().LifeCount, 4);
  // Every bubble left is dropped at once: the purples fall.
  for (int col = 4; col <= 6; ++col) {
    ASSERT_NE(At(col, 0), nullptr);
    EXPECT_TRUE(At(col, 0)->IsFalling()) << col;
  }

  // The bonus phase waits until the last dropped bubble has landed.
  auto* cannon = game::BubbleCannon::Instance();
  ASSERT_NE(cannon, nullptr);
  EXPECT_EQ(Session().Score(), 4 * 20);
  StepUntil([&] { return Session().Score() == 4 * 20 + 5 * 50; }, 600);
  EXPECT_NE(cannon->Dog().State(), game::AnimationDogState::Happy);
  EXPECT_FALSE(log_.Contains(kComplete));
  EXPECT_EQ(MusicStops(), stops);
  Step();
  EXPECT_EQ(cannon->Dog().State(), game::AnimationDogState::Happy);
  EXPECT_EQ(MusicStops(), stops + 1) << "the music stops as the bonus phase begins";

  StepUntil([&] { return log_.Contains(kComplete); }, 900);
  // Three shots left, 500 each, all counted before the popup opens.
  EXPECT_EQ(Session().Score(), 4 * 20 + 5 * 50 + 3 * 500);
  EXPECT_EQ(log_.Count(kComplete), 1);

  // A later sweep of the same level does not end it again.
  Grid().UpdatePosition();
  Step(600);
  EXPECT_EQ(wins_.Count(), 1);
  EXPECT_EQ(game::SaveLoadData::Data().LifeCount, 4);
  EXPECT_EQ(log_.Count(kComplete), 1);
  EXPECT_FALSE(log_.Contains(kCountdown) || log_.Contains(kFailed));
}

TEST_F(EndOfLevelTest, AWinWithNoShotsLeftIsStillAWin) {
  Load({"1.t"}, {1, 0, 0, 0}, 0);
  Matrix().RemoveAndSweep(*At(0, 0), game::SweepEffect::None);
  Exec().CheckingGameCondition();
  EXPECT_EQ(wins_.Count(), 1);
  EXPECT_EQ(losses_.Count(), 0);
  StepUntil([&] { return log_.Contains(kComplete); }, 900);
}

TEST_F(EndOfLevelTest, ShotsLeftAndGoalNotMetGoesOnAndRefreshesTheQueue) {
  Load({"1.......2"}, {0, 0, 0, 11}, 5);
  auto* cannon = game::BubbleCannon::Instance();
  ASSERT_NE(cannon, nullptr);
  ASSERT_EQ(cannon->BulletIds().size(), 2u);
  // The yellows leave the screen: the queue keeps only colours still there.
  Matrix().RemoveAndSweep(*At(8, 0), game::SweepEffect::None);
  Exec().CheckingGameCondition();
  EXPECT_FALSE(Session().IsEndGame());
  EXPECT_EQ(cannon->BulletIds()[0], B::TYPE_RED);
  EXPECT_EQ(cannon->BulletIds()[1], B::TYPE_RED);
  Step(400);
  EXPECT_EQ(wins_.Count() + losses_.Count(), 0);
}

TEST_F(EndOfLevelTest, OutOfShotsOffersToContinueOnceThenFails) {
  Load({"1.......2"}, {0, 0, 0, 11}, 0);
  const int lives = game::SaveLoadData::Data().LifeCount;
  const int stops = MusicStops();
  Grid().UpdatePosition();
  EXPECT_EQ(MusicStops(), stops + 1);
  EXPECT_EQ(losses_.Count(), 1);
  EXPECT_EQ(wins_.Count(), 0);
  EXPECT_TRUE(Session().IsEndGame());
  EXPECT_TRUE(PlayedNow(game::SoundType::Lose_end));
  // Three seconds, then the offer to continue.
  Step(Frames(3.0f) - 1);
  EXPECT_FALSE(log_.Contains(kCountdown));
  Step();
  EXPECT_EQ(log_.Count(kCountdown), 1);
  EXPECT_FALSE(log_.Contains(kFailed));

  // Continuing gives ten shots; spending them all ends the level for good.
  Session().Continue();
  EXPECT_FALSE(Session().IsEndGame());
  Session().AddBullet(-10);
  EXPECT_EQ(losses_.Count(), 2) << "the cannon runs the check when the count reaches 0";
  Step(Frames(3.0f));
  EXPECT_EQ(log_.Count(kFailed), 1);
  EXPECT_EQ(log_.Count(kCountdown), 1);
  EXPECT_EQ(game::SaveLoadData::Data().LifeCount, lives) << "a loss gives no life back";
}

TEST_F(EndOfLevelTest, TheImmediateLossHasNoSecondChance) {
  Load({"1.......2"});
  const int stops = MusicStops();
  Exec().ShowGameOver();
  EXPECT_EQ(MusicStops(), stops + 1);
  EXPECT_EQ(losses_.Count(), 1);
  EXPECT_TRUE(Session().IsEndGame());
  EXPECT_TRUE(PlayedNow(game::SoundType::Lose_end));
  Exec().ShowGameOver();
  EXPECT_EQ(losses_.Count(), 1) << "an ended level is not lost twice";
  Step(Frames(3.0f));
  EXPECT_EQ(log_.Count(kFailed), 1);
  EXPECT_FALSE(log_.Contains(kCountdown));
}

TEST_F(EndOfLevelTest, APlasterThatReachesADogLosesTheLevel) {
  // The plaster hangs in view and counts down one stage a turn once seen.
  Load({"1", "l", "A"}, {1, 0, 0, 0});
  for (int turn = 1; turn <= 5; ++turn) {
    game::EventDispatcherExtension::PostEvent(game::EventID::Shoot_Done);
    ASSERT_EQ(losses_.Count(), 0) << "turn " << turn;
  }
  EXPECT_EQ(Id(0, 1), B::TYPE_PLASTER_LEVEL_1);
  game::EventDispatcherExtension::PostEvent(game::EventID::Shoot_Done);
  EXPECT_EQ(Id(0, 2), B::TYPE_PLASTER_LEVEL_5);
  EXPECT_EQ(losses_.Count(), 1);
  Step(Frames(3.0f));
  EXPECT_EQ(log_.Count(kFailed), 1);
  EXPECT_FALSE(log_.Contains(kCountdown));
}

TEST_F(EndOfLevelTest, TheCheckWaitsForRunningEffects) {
  // No colour is left: the goal is met, but a bomb is still going off.
  Load({"t....b"}, {1, 0, 0, 0});
  Exec().Explosion(Cell(5, 0), 1, -1);
  ASSERT_TRUE(Exec().IsDisplayEffect());
  Exec().CheckingGameCondition();
  Grid().UpdatePosition();
  EXPECT_EQ(wins_.Count(), 0);
  EXPECT_FALSE(Session().IsEndGame());
  StepUntilIdle();
  Exec().CheckingGameCondition();
  EXPECT_EQ(wins_.Count(), 1);
}

// However a fall ends, whoever started it hears of it once: the win waits
// for every fall it started.
TEST_F(EndOfLevelTest, AFallReportsItsEndOnceHoweverItEnds) {
  enum class End { Landed, Swept, Reused };
  for (const End end : {End::Landed, End::Swept, End::Reused}) {
    SCOPED_TRACE(static_cast<int>(end));
    Load({"1.......2", "3"});
    game::Bubble* b = At(0, 1);
    ASSERT_NE(b, nullptr);
    int ended = 0;
    b->Fall([&ended] { ++ended; });
    Step(2);
    ASSERT_TRUE(b->IsFalling());
    EXPECT_EQ(ended, 0);
    if (end == End::Swept) Matrix().RemoveAndSweep(*b, game::SweepEffect::None);
    if (end == End::Reused) b->ResetBubble();
    StepUntil([&] { return ended > 0; }, 600);
    Step(300);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(b->IsFalling());
  }
}

// The goal is met while the grid still turns: the turn stops, what is left
// falls and lands, and the result shows.
TEST_F(EndOfLevelTest, AWinDuringATurnStopsTheTurnAndTheResultShows) {
  // A turning grid: steel round the centre dog, the one colour beside it.
  Load({"", "", "", "", "", "", "", "", "", "....ttt", "....tot", "....ttt1"}, {0, 1, 0, 0});
  Step();
  ASSERT_TRUE(Grid().IsGridRotation());
  ASSERT_NE(Grid().BubbleInCenter(), nullptr);
  const engine::Vec3 centre = Grid().Factory()->SpawnRootRotation()->Position();
  Grid().Rotation(centre + engine::Vec3{2.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  Step(3);
  ASSERT_TRUE(Grid().IsRotating());

  Matrix().RemoveAndSweep(*At(7, 11), game::SweepEffect::None);
  Exec().CheckingGameCondition();
  EXPECT_EQ(wins_.Count(), 1);
  EXPECT_FALSE(Grid().IsRotating()) << "an ended level turns no more";
  const float turned = Grid().Factory()->SpawnRootRotation()->LocalRotation();
  Step();
  EXPECT_EQ(Grid().Factory()->SpawnRootRotation()->LocalRotation(), turned);
  StepUntil([&] { return log_.Contains(kComplete); }, 1800);
  EXPECT_EQ(log_.Count(kComplete), 1);
}

TEST_F(EndOfLevelTest, AThousandShotsLeftArePaidInAFewSeconds) {
  Load({"1.t"}, {1, 0, 0, 0}, 999);
  Matrix().RemoveAndSweep(*At(0, 0), game::SweepEffect::None);
  const int before = Session().Score();
  Exec().CheckingGameCondition();
  ASSERT_EQ(wins_.Count(), 1);
  // Ten seconds of the fixed clock at most, every shot paid before the result.
  StepUntil([&] { return log_.Contains(kComplete); }, 600);
  // The steel falls (50), then 500 a shot.
  EXPECT_EQ(Session().Score(), before + 50 + 999 * 500);
}

}  // namespace
}  // namespace resolve_test
