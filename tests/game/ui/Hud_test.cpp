// The in-level HUD: the count-up, stars spawned as the shown score passes
// the thresholds, the mission counter and the settings button.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/fx/SpawnItemFly.h"
#include "game/grid/BubbleGridManager.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"
#include "game/shooting/BubbleCannon.h"
#include "game/ui/GamePopup.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/MissionPopup.h"
#include "support/GameFixture.h"

namespace {

using testing_support::GameFixture;

// A level with stars at 1000, 4000 and 7000 (the campaign's own levels are
// remade by scripts/make-levels, so their scores are not fixed).
class HudTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so game_ already exists when the singletons are used
  // here. The level has to be loaded before SkipOpening and ShowGameplayPanel, which act on it.
  HudTest() {
    game::GamePopup::ClearAllPopup();
    game_.Step();
    // The target {2, 0, 0, 0} asks for two dogs, so a single arrival leaves the goal unfinished;
    // 25 is the number of steps.
    game::LevelJSON level = GameFixture::Level({"0011223", "1122330", "2233001"}, {2, 0, 0, 0}, 25);
    level.target_scores = {1000, 4000, 7000};
    Panel().LoadGame(level, false, false, false);
    game_.SkipOpening();
    game::UiManager::Instance()->ShowGameplayPanel();
  }
  // Runs before game_ is destroyed, so the popups are cleared while the fixture still stands.
  ~HudTest() override { game::GamePopup::ClearAllPopup(); }

  game::GameplayPanel& Panel() { return *game::GameplayPanel::Instance(); }
  // The value is the new total, not an increment: posting 1200 and then 2400 ends at 2400.
  void Score(int score) { game::EventDispatcherExtension::PostEvent(game::EventID::Score_Change, score); }
  void Step(int frames = 1) { game_.Step(frames); }
  int Stars() { return game::SpawnItemFly::Instance()->CreatedCount(game::ItemFlyType::Star); }
  std::string Shown() { return Panel().scoreText->Text(); }

  GameFixture game_;
};

// One frame of the ease already shows 8333, beyond the last threshold of 7000, so a single update
// has to spawn three stars rather than one per frame.
TEST_F(HudTest, AJumpPastEveryThresholdSpawnsAllThreeStarsInOneFrame) {
  EXPECT_EQ(Shown(), "0");
  Score(200000);
  EXPECT_EQ(Shown(), "0") << "the shown score does not jump";
  Step();
  // One frame into the 0.4 s ease: 200000 x (1/60) / 0.4.
  EXPECT_EQ(Panel().ShownScore(), 8333);
  EXPECT_EQ(Shown(), "8333");
  EXPECT_EQ(game::SpawnItemFly::NumberItemFly(), 3);
  // The index counts from 1, so 4 means that no star is left to spawn.
  EXPECT_EQ(Panel().IndexStarShowNext(), 4);
  EXPECT_FALSE(Panel().StarShown(1)) << "lit when its star arrives";
  // Two seconds, enough for both the 0.4 s ease and the stars' flight.
  Step(120);
  EXPECT_TRUE(Panel().StarShown(1));
  EXPECT_TRUE(Panel().StarShown(2));
  EXPECT_TRUE(Panel().StarShown(3));
  EXPECT_EQ(Shown(), "200000");
}

TEST_F(HudTest, StarsComeOneAtATimeAsTheScoreClimbs) {
  Score(999);
  Step(60);
  EXPECT_EQ(Panel().ShownScore(), 999);
  EXPECT_EQ(game::SpawnItemFly::NumberItemFly(), 0);
  // Reaching a threshold exactly is enough: 999 spawned nothing, while 1000 moves the index from 1
  // to 2.
  Score(1000);
  Step(60);
  EXPECT_EQ(Panel().IndexStarShowNext(), 2);
  // Passes 4000 but stays one short of 7000, so the third star is still the next one.
  Score(6999);
  Step(60);
  EXPECT_EQ(Panel().IndexStarShowNext(), 3);
}

TEST_F(HudTest, ASecondChangeRestartsTheEaseFromTheShownScore) {
  Score(1200);
  // Six frames are 0.1 s of the 0.4 s ease, which leaves the count partway up.
  Step(6);
  const float shown = static_cast<float>(Panel().ShownScore());
  ASSERT_GT(shown, 0.0f);
  ASSERT_LT(shown, 1200.0f);
  Score(2400);
  Step();
  // The ease starts over: one frame of 0.4 s from where the count stood.
  const float t = (1.0f / 60.0f) / 0.4f;
  // With t = 1/24, a count standing at 300 would move to 300 + 2100/24 = 387.5. The tolerance of
  // 1.5 absorbs the rounding of the shown score to whole numbers.
  EXPECT_NEAR(Panel().ShownScore(), shown + (2400.0f - shown) * t, 1.5f);
  Step(30);
  EXPECT_EQ(Panel().ShownScore(), 2400);
}

TEST_F(HudTest, TheMissionCounterShowsTheGoalAndADogArrivalIsHeard) {
  auto* grid = game::BubbleGridManager::Instance();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(Panel().missionRemainingText->Text(), "0/" + std::to_string(grid->MaxSpecialBubble()));
  // The dog counts as spawned at once, but as collected only when its flight ends, hence the wait
  // below.
  Panel().SpawnDog(1, {0.0f, 2.0f, 0.0f});
  EXPECT_EQ(Panel().DogsSpawned(), 1);
  Step(150);
  EXPECT_EQ(Panel().DogsCollected(), 1);
  // Not every dog is in yet: the goal sound, not the victory.
  EXPECT_EQ(game::SoundManager::Instance()->PlayCount(game::SoundType::Pet_hit_goal), 1);
  EXPECT_EQ(game::SoundManager::Instance()->PlayCount(game::SoundType::Victory_end), 0);
}

TEST_F(HudTest, SettingsOpenFromALevelUntilItEnds) {
  Panel().Click_Setting();
  EXPECT_EQ(game::GamePopup::NumberPopupShow(), 1);
  // Removes the popup just opened, so the last check sees only what the second click does.
  game::GamePopup::ClearAllPopup();
  game::Gameplay::Instance()->Session().EndSession(game::LevelOutcome::Lost);
  Panel().Click_Setting();
  EXPECT_FALSE(game::GamePopup::IsHavePopupOpen());
}

TEST_F(HudTest, NextLevelStopsAtTheLastLevel) {
  Panel().NextLevel();
  EXPECT_EQ(Panel().CurrentLevel(), 1);
  // From level 1, 998 calls reach 999; the other 202 must leave it there.
  for (int i = 0; i < 1200; ++i) Panel().NextLevel();
  EXPECT_EQ(Panel().CurrentLevel(), 999);
}

TEST_F(HudTest, ALoadResetsTheScoreAndTheStars) {
  Score(200000);
  Step(120);
  // Makes sure there are lit stars to clear; otherwise the checks after Restart would prove
  // nothing.
  ASSERT_TRUE(Panel().StarShown(3));
  Panel().Restart();
  // No frame is stepped after Restart, so the reset has to be immediate, without easing back down.
  EXPECT_EQ(Shown(), "0");
  EXPECT_EQ(Panel().IndexStarShowNext(), 1);
  EXPECT_FALSE(Panel().StarShown(1));
  EXPECT_FALSE(Panel().StarShown(3));
}

TEST_F(HudTest, ALevelFromAFileStartsThroughTheHudAndRestartPlaysItAgain) {
  const game::LevelJSON level = GameFixture::Level({"0011", "22"});
  // Replaces the level loaded by the constructor; Restart must then replay this one, which the
  // bubble count at the end checks.
  Panel().LoadGame(level, false, false, false);
  Score(200000);
  Step(120);
  ASSERT_TRUE(Panel().StarShown(1));
  Panel().Restart();
  EXPECT_EQ(Shown(), "0");
  EXPECT_FALSE(Panel().StarShown(1));
  EXPECT_EQ(game::Gameplay::Instance()->Session().GameLevelJson().bubbles.size(), level.bubbles.size());
}

TEST_F(HudTest, ATapOnTheNextBubbleSwapsItInAndFiresNothing) {
  game::BubbleCannon& cannon = *game::BubbleCannon::Instance();
  // Waits up to 600 frames (10 s) for both the cannon and the grid to be ready.
  for (int i = 0; i < 600 && !(cannon.IsCanShoot() && game::BubbleGridManager::Instance()->IsReadyForNextShot()); ++i) {
    Step();
  }
  ASSERT_TRUE(cannon.IsCanShoot());
  const std::vector<int> before = cannon.BulletIds();
  ASSERT_GE(before.size(), 2u);
  ASSERT_NE(before[1], -1);
  const int shots = game::Gameplay::Instance()->Session().BulletCount();

  engine::Input& input = game_.Runtime().GetInput();
  // The input layer takes screen points, so the button's world position is converted first.
  const engine::Vec2 finger = engine::Camera::Main()->WorldToScreen(cannon.swapButton->Position());
  input.BeginFrame();
  input.PressPointer(finger);
  Step();
  // Press and release go into separate input frames, each followed by a step, so that the game
  // sees a whole tap.
  input.BeginFrame();
  input.ReleasePointer(finger);
  Step();
  input.BeginFrame();
  // The swap takes time, so the ids are compared only after another 60 frames.
  EXPECT_TRUE(cannon.IsSwappingBullet());
  Step(60);
  EXPECT_EQ(cannon.BulletIds()[0], before[1]);
  EXPECT_EQ(cannon.BulletIds()[1], before[0]);
  EXPECT_EQ(game::Gameplay::Instance()->Session().BulletCount(), shots);
}

TEST_F(HudTest, TheFewShotsLeftWarningBreathesWhileShownAndRestsWhenHidden) {
  engine::Node& warning = *game::BubbleCannon::Instance()->ballsLeft;
  ASSERT_FALSE(warning.ActiveSelf());
  warning.SetActive(true);
  // 0.4 s is 24 frames, plus the starting one: the scale is at its 1.15 peak.
  Step(25);  // a frame for the tween to start, then its 0.4 s climb
  EXPECT_NEAR(warning.LocalScale().x, 1.15f, 1e-3f);
  Step(24);
  EXPECT_NEAR(warning.LocalScale().x, 1.0f, 1e-3f);
  // Half of the next climb, which shows that the tween loops.
  Step(12);
  EXPECT_GT(warning.LocalScale().x, 1.01f);
  // Hiding must restore the scale at once, with no frame in between; the later step shows that the
  // tween no longer drives it.
  warning.SetActive(false);
  EXPECT_EQ(warning.LocalScale().x, 1.0f);
  Step(12);
  EXPECT_EQ(warning.LocalScale().x, 1.0f);
}

TEST_F(HudTest, TheMissionShowsTheLevelsGoalAndClosesByItself) {
  struct Case {
    game::TargetBubbles target;
    const char* icon;
    const char* line;
  };
  // The first and third target slots both read as pups and the fourth as diamonds; a count of 1
  // checks the singular.
  const Case cases[] = {
      {{2, 0, 0, 0}, "ui/mission_dog", "Free 2 pups"},
      {{0, 0, 1, 0}, "ui/mission_dog", "Free 1 pup"},
      {{0, 0, 0, 3}, "ui/mission_diamond", "Find 3 diamonds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The popup takes its icon and line from the session's level, so the session must start before
    // the popup is shown.
    game::Gameplay::Instance()->Session().StartSession(GameFixture::Level({"0A"}, c.target), false, false);
    auto* popup = game::UiManager::Instance()->ShowPopup<game::MissionPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->missionIcon->Sprite(), c.icon);
    EXPECT_EQ(popup->missionText->Text(), c.line);
    // The cast drops any part of a frame, and two more frames give the popup room to close.
    // Nothing else closes it before the next case.
    Step(static_cast<int>(game::MissionPopup::kShowTime * 60) + 2);
    EXPECT_FALSE(game::GamePopup::IsHavePopupOpen());
  }
}

}  // namespace
