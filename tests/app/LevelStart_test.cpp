// What a window or headless run does at its start: the level by the number
// players use, a level file, a booster in the cannon and a held aim.
#include "app/LevelStart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "engine/ui/RectTransform.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/CharacterSupport.h"
#include "game/ui/GamePopup.h"
#include "game/ui/popups/TutorialPopup.h"

namespace {

using app::LevelStart;
using app_test::HeadlessRun;
using B = game::BehaviourDictionary;
using Stage = app::LevelStart::Stage;

constexpr int kLevelWaitFrames = 900;  // 15 s of game time: the level's opening sweep and more

// The helper's first level opens its tutorial as the mission goes.
bool TutorialOnTop() {
  return game::GamePopup::IsHavePopupOpen() &&
         dynamic_cast<game::TutorialPopup*>(game::GamePopup::CurrentPopups().front()) != nullptr;
}

bool Ready() { return HeadlessRun::CanFire(); }

TEST(LevelStart, LevelsAreNumberedAsPlayersNumberThem) {
  struct Case {
    const char* level;
    int fileId;  // the id inside the level file opened
  };
  for (const Case& c : std::vector<Case>{{"1", 0}, {"4", 3}, {"11", 10}}) {
    SCOPED_TRACE(c.level);
    HeadlessRun run({"--level", c.level});
    EXPECT_EQ(run.Start().CurrentStage(), Stage::OpenLevel);
    ASSERT_TRUE(run.Frames(2));
    EXPECT_EQ(run.Start().CurrentStage(), Stage::Playing);
    EXPECT_EQ(HeadlessRun::Session().Level(), c.fileId);
    EXPECT_EQ(HeadlessRun::Session().GameLevelJson().id, c.fileId);
  }
}

TEST(LevelStart, ALevelThatIsNotThereStopsTheRunWithItsNumber) {
  testing::internal::CaptureStderr();
  bool ran = false;
  {
    HeadlessRun run({"--level", "1001"});  // the assets hold levels 1 to 1000
    ran = run.Frames(2);
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(ran);
  EXPECT_NE(err.find("morvelinta: level 1001 cannot be played"), std::string::npos) << err;
}

TEST(LevelStart, ALevelFileIsReadBeforeTheRunAndPlayed) {
  const std::string file = std::string(MORVELINTA_TEST_ASSETS) + "/../tests/fixtures/levels/clear_and_fall.json";
  HeadlessRun run({"--level-file", file});
  ASSERT_TRUE(run.Prepared());
  ASSERT_TRUE(run.Frames(2));
  EXPECT_EQ(HeadlessRun::Session().BulletCount(), 5);
  // Two blue bubbles on the top row and a red one under them; cells after the last are not made.
  std::vector<int> cells(12, -1);
  cells[0] = cells[1] = 0;
  cells[11] = 1;
  EXPECT_EQ(HeadlessRun::Cells(), cells);

  struct Bad {
    std::string file;
    std::string message;
  };
  testing_support::TempDir tmp;
  tmp.Write("broken.json", "{\"id\": 0, \"steps_num\": ");
  for (const Bad& bad : std::vector<Bad>{{"/nonexistent/level.json", "cannot read /nonexistent/level.json"},
                                         {(tmp.Path() / "broken.json").string(), "broken.json"}}) {
    SCOPED_TRACE(bad.file);
    LevelStart start(app_test::Parsed({"--level-file", bad.file}));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(start.Prepare());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("morvelinta: "), std::string::npos) << err;
    EXPECT_NE(err.find(bad.message), std::string::npos) << err;
  }
}

TEST(LevelStart, AnAimIsHeldOnceTheCannonCanFireAndNeverFired) {
  HeadlessRun run({"--level", "1", "--aim", "-2.4", "-2.0"});
  ASSERT_TRUE(run.Until([&] { return run.Start().CurrentStage() == Stage::HoldAim; }, kLevelWaitFrames));
  EXPECT_TRUE(Ready());
  ASSERT_TRUE(run.Frames(2));
  const engine::Vec2 screen = HeadlessRun::Screen({-2.4f, -2.0f});
  EXPECT_TRUE(run.Input().PointerHeld());
  EXPECT_NEAR(run.Input().PointerPosition().x, screen.x, 1e-3f);
  EXPECT_NEAR(run.Input().PointerPosition().y, screen.y, 1e-3f);
  ASSERT_TRUE(HeadlessRun::Cannon().Aim().IsShowLineShot());
  // Low and to the left: off the left wall, off the right one, into the grid.
  const auto& path = HeadlessRun::Cannon().Aim().PointsMoveBubble();
  ASSERT_EQ(path.size(), 4u);
  EXPECT_LT(path[1].x, -2.0f);
  EXPECT_NEAR(path[2].x, -path[1].x, 1e-4f);
  EXPECT_LT(path[1].y, path[2].y);
  EXPECT_LT(path[2].y, path[3].y);
  EXPECT_GT(HeadlessRun::Cannon().Aim().ShownAimObjects(), 0);
  // Held for seconds, it is never let go of: no shot leaves.
  ASSERT_TRUE(run.Frames(240));
  EXPECT_EQ(HeadlessRun::Session().BulletCount(), HeadlessRun::ShotLimitOf(1));
  EXPECT_TRUE(HeadlessRun::Cannon().Aim().IsShowLineShot());
}

TEST(LevelStart, WithFireTheHeldAimIsLetGoOfAndTheShotFlies) {
  HeadlessRun run({"--level", "1", "--aim", "-2.4", "-2.0", "--fire"});
  ASSERT_TRUE(run.Until([&] { return run.Start().CurrentStage() == Stage::HoldAim; }, kLevelWaitFrames));
  ASSERT_TRUE(run.Frames(5));
  EXPECT_TRUE(HeadlessRun::Cannon().Aim().IsShowLineShot()) << "the aim shows before the shot";
  EXPECT_EQ(HeadlessRun::Session().BulletCount(), HeadlessRun::ShotLimitOf(1));
  ASSERT_TRUE(run.Until([&] { return run.Start().CurrentStage() == Stage::Playing; }, 60));
  EXPECT_FALSE(run.Input().PointerHeld());
  EXPECT_TRUE(run.Until([] { return HeadlessRun::Session().BulletCount() == HeadlessRun::ShotLimitOf(1) - 1; }, 60));
  // The level plays on: the cannon takes its next shot.
  EXPECT_TRUE(run.Until(HeadlessRun::CanFire, kLevelWaitFrames));
}

TEST(LevelStart, OnTheHelpersFirstLevelItHoldsAFreeFireBallOnceTheMissionHasGone) {
  // Level 16 as players count: the first with the helper character.
  const std::string file = std::string(MORVELINTA_TEST_ASSETS) + "/../tests/fixtures/levels/helper_level.json";
  HeadlessRun run({"--level-file", file});
  // The mission gives way to the helper's tutorial.
  ASSERT_TRUE(run.Until(TutorialOnTop, kLevelWaitFrames));
  const game::CharacterSupport* helper = game::CharacterSupport::Instance();
  ASSERT_NE(helper, nullptr);
  EXPECT_TRUE(helper->GetNode().ActiveSelf());
  EXPECT_TRUE(helper->IsFreeSupport()) << "charged as the mission closed";
  // Its gauge fills and the ball pops in 0.7 s.
  ASSERT_TRUE(run.Until([&] { return helper->SupportType() != 0; }, 60));
  EXPECT_EQ(helper->SupportType(), 1);
  EXPECT_TRUE(helper->IsColliderEnabled());
}

TEST(LevelStart, ATapOnTheHelperThrowsItsFreeFireBallIntoTheCannon) {
  const std::string file = std::string(MORVELINTA_TEST_ASSETS) + "/../tests/fixtures/levels/helper_level.json";
  HeadlessRun run({"--level-file", file});
  const game::CharacterSupport* helper = nullptr;
  // The tap comes once the helper's tutorial has settled on it, and goes through the tutorial.
  ASSERT_TRUE(run.Until(
      [&] {
        helper = game::CharacterSupport::Instance();
        const auto* tutorial = TutorialOnTop()
                                   ? static_cast<const game::TutorialPopup*>(game::GamePopup::CurrentPopups().front())
                                   : nullptr;
        return tutorial != nullptr && tutorial->IsCanDoAction() && helper != nullptr && helper->IsColliderEnabled();
      },
      kLevelWaitFrames));
  engine::Node* target = run.Runtime().FindRoot("Canvas")->Find("Hud/SupportCharacter");
  ASSERT_NE(target, nullptr);
  const engine::Vec2 finger = engine::RectTransform::Of(*target)->ScreenCentre();
  ASSERT_TRUE(run.Frame([&](engine::Input& in) { in.PressPointer(finger); }));
  ASSERT_TRUE(run.Frame([&](engine::Input& in) { in.ReleasePointer(finger); }));
  EXPECT_FALSE(HeadlessRun::Cannon().Aim().IsShowLineShot()) << "the tap is the helper's, not an aim";
  // It throws; the ball flies into the cannon, which loads it as the next shot.
  ASSERT_TRUE(run.Until(
      [] {
        return HeadlessRun::CanFire() &&
               HeadlessRun::Cannon().BulletIds().front() == game::BehaviourDictionary::TYPE_FIRE;
      },
      120));
  EXPECT_EQ(HeadlessRun::Session().BulletCount(), 25) << "no shot was spent";
  // And it starts filling its gauge again.
  EXPECT_TRUE(run.Until([&] { return helper->SupportType() == 0 && !helper->IsColliderEnabled(); }, 120));
}

TEST(LevelStart, ABoosterIsLoadedBeforeTheAimAndShowsItsMarkers) {
  for (const char* name : {"fire", "rainbow", "shuriken"}) {
    SCOPED_TRACE(name);
    HeadlessRun run({"--level", "1", "--booster", name, "--aim", "0.4", "0"});
    ASSERT_TRUE(run.Until([&] { return run.Start().CurrentStage() == Stage::Aim; }, kLevelWaitFrames));
    // The booster flies in first; the aim waits for it.
    ASSERT_TRUE(run.Until([&] { return run.Start().CurrentStage() == Stage::HoldAim; }, 120));
    ASSERT_TRUE(run.Frames(2));
    const game::BubbleCannon& cannon = HeadlessRun::Cannon();
    EXPECT_EQ(cannon.BulletIds().front(), *app::CommandLine::BoosterId(name));
    ASSERT_TRUE(cannon.Aim().IsShowLineShot());
    // Every marker the preview asked for stands where it was asked (the
    // markers' parent moves them by a rounding), and no other shows.
    const auto expectShown = [](const std::vector<engine::Node*>& markers, const std::vector<engine::Vec3>& wanted) {
      std::size_t shown = 0;
      for (const engine::Node* m : markers) {
        if (!m->ActiveSelf()) continue;
        ASSERT_LT(shown, wanted.size());
        EXPECT_LT(engine::Vec3::Distance(m->Position(), wanted[shown]), 1e-4f) << "marker " << shown;
        ++shown;
      }
      EXPECT_EQ(shown, wanted.size());
    };
    EXPECT_FALSE(cannon.Aim().PositionsEffectFocus2().empty()) << "the landing place at least";
    EXPECT_FALSE(cannon.Aim().PositionsEffectFocus1().empty()) << "bubbles in reach";
    expectShown(cannon.Aim().EffectsFocus1(), cannon.Aim().PositionsEffectFocus1());
    expectShown(cannon.Aim().EffectsFocus2(), cannon.Aim().PositionsEffectFocus2());
    EXPECT_EQ(HeadlessRun::Session().BulletCount(), HeadlessRun::ShotLimitOf(1));
  }
}

}  // namespace
