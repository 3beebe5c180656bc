// The developer's keys in a headless run of the real game: F5 builds the
// scene afresh and the level starts over; F3 shows and hides the counter.
#include "app/DevelopmentAids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Constants.h"
#include "game/render/GameRenderer.h"
#include "game/scenes/MainScene.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/UiManager.h"

namespace {

using app_test::HeadlessRun;
using Key = engine::Input::Key;
using Stage = app::LevelStart::Stage;

constexpr int kLevelWaitFrames = 900;

void Press(engine::Input& input, Key key) { input.PressKey(key); }

TEST(DevelopmentAids, F5LoadsTheSceneAgainAndTheLevelStartsOver) {
  HeadlessRun run({"--level", "1"});
  ASSERT_TRUE(run.Until(HeadlessRun::CanFire, kLevelWaitFrames));
  const std::vector<int> start = HeadlessRun::Cells();
  ASSERT_EQ(HeadlessRun::Session().BulletCount(), HeadlessRun::ShotLimitOf(1));

  // A shot changes the level: one bullet fewer, and a bubble more or fewer.
  const engine::Vec2 target = HeadlessRun::Screen({0.0f, 2.0f});
  ASSERT_TRUE(run.Frame([&](engine::Input& in) { in.PressPointer(target); }));
  ASSERT_TRUE(run.Frame([&](engine::Input& in) { in.ReleasePointer(target); }));
  ASSERT_TRUE(run.Until(HeadlessRun::CanFire, kLevelWaitFrames));
  ASSERT_EQ(HeadlessRun::Session().BulletCount(), HeadlessRun::ShotLimitOf(1) - 1);
  ASSERT_NE(HeadlessRun::Cells(), start);

  // Something only the old scene has (a new object may take an old one's address, so a mark).
  engine::Node* grid = run.Runtime().FindRoot("GridParent");
  ASSERT_NE(grid, nullptr);
  run.Runtime().CreateNode("OldSceneMark", grid);

  ASSERT_TRUE(run.Frame([](engine::Input& in) { Press(in, Key::F5); }));
  EXPECT_EQ(run.Start().CurrentStage(), Stage::Playing) << "the level starts in the new scene's first frame";
  grid = run.Runtime().FindRoot("GridParent");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->Find("OldSceneMark"), nullptr);
  EXPECT_EQ(HeadlessRun::Session().BulletCount(), HeadlessRun::ShotLimitOf(1));
  EXPECT_EQ(HeadlessRun::Cells(), start);
  // And it plays: the new cannon comes ready as the first did.
  EXPECT_TRUE(run.Until(HeadlessRun::CanFire, kLevelWaitFrames));
}

TEST(DevelopmentAids, AfterF5TheHeldAimIsTakenUpAgain) {
  HeadlessRun run({"--level", "1", "--aim", "-1", "1"});
  ASSERT_TRUE(run.Until([&] { return HeadlessRun::Cannon().Aim().IsShowLineShot(); }, kLevelWaitFrames));
  ASSERT_TRUE(run.Frame([](engine::Input& in) { Press(in, Key::F5); }));
  EXPECT_FALSE(HeadlessRun::Cannon().Aim().IsShowLineShot());
  // The old touch is let go of, so the new cannon sees a new one.
  ASSERT_TRUE(run.Until([&] { return HeadlessRun::Cannon().Aim().IsShowLineShot(); }, kLevelWaitFrames));
  EXPECT_EQ(run.Start().CurrentStage(), Stage::HoldAim);
  EXPECT_EQ(HeadlessRun::Session().BulletCount(), HeadlessRun::ShotLimitOf(1));
}

TEST(DevelopmentAids, F5StartsALevelOfTheTitlesPlayOverAsPlayOpenedIt) {
  HeadlessRun run({});
  ASSERT_TRUE(run.Frames(2));
  // What the title's Play does: the main scene, which opens the first unlocked level.
  game::MainScene::openFirstLevelOnStart = true;
  ASSERT_TRUE(run.Runtime().LoadScene(game::Constants::SceneMainMenu));
  ASSERT_TRUE(run.Until(HeadlessRun::CanFire, kLevelWaitFrames));
  ASSERT_EQ(HeadlessRun::Session().Level(), 0);
  const std::vector<int> start = HeadlessRun::Cells();
  const engine::Vec2 target = HeadlessRun::Screen({0.0f, 2.0f});
  ASSERT_TRUE(run.Frame([&](engine::Input& in) { in.PressPointer(target); }));
  ASSERT_TRUE(run.Frame([&](engine::Input& in) { in.ReleasePointer(target); }));
  ASSERT_TRUE(run.Until(HeadlessRun::CanFire, kLevelWaitFrames));
  ASSERT_EQ(HeadlessRun::Session().BulletCount(), HeadlessRun::ShotLimitOf(1) - 1);

  ASSERT_TRUE(run.Frame([](engine::Input& in) { Press(in, Key::F5); }));
  EXPECT_EQ(run.Runtime().ActiveScene(), game::Constants::SceneMainMenu);
  EXPECT_EQ(HeadlessRun::Session().Level(), 0);
  EXPECT_EQ(HeadlessRun::Session().BulletCount(), HeadlessRun::ShotLimitOf(1));
  EXPECT_EQ(HeadlessRun::Cells(), start);
  // Through the gameplay screen, as Play went: its panel is up again.
  const game::GameplayPanel* panel = game::UiManager::Instance()->CurrentGameplayPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(run.Frames(3));
  EXPECT_TRUE(panel->GetNode().ActiveSelf());
}

TEST(DevelopmentAids, F3ShowsAndHidesTheFrameRateCounter) {
  HeadlessRun run({});
  EXPECT_FALSE(run.Aids().Counter().Visible());
  ASSERT_TRUE(run.Frame([](engine::Input& in) { Press(in, Key::F3); }));
  EXPECT_TRUE(run.Aids().Counter().Visible());
  // Held down for a while: still one press.
  ASSERT_TRUE(run.Frames(40));
  ASSERT_TRUE(run.Frame([](engine::Input& in) { Press(in, Key::F3); }));
  EXPECT_TRUE(run.Aids().Counter().Visible());
  // Headless, the counter counts the fixed steps.
  EXPECT_EQ(run.Aids().Counter().Text(), "60 fps");
  ASSERT_TRUE(run.Frame([](engine::Input& in) { in.ReleaseKey(Key::F3); }));
  ASSERT_TRUE(run.Frame([](engine::Input& in) { Press(in, Key::F3); }));
  EXPECT_FALSE(run.Aids().Counter().Visible());
  // F5 on the title scene builds it again; nothing else changes.
  const std::string scene = run.Runtime().ActiveScene();
  ASSERT_TRUE(run.Frame([](engine::Input& in) { Press(in, Key::F5); }));
  EXPECT_EQ(run.Runtime().ActiveScene(), scene);
  EXPECT_EQ(run.Start().CurrentStage(), Stage::Title);
  EXPECT_FALSE(run.Aids().Counter().Visible());
}

// Pixels of a screen rectangle, as drawn.
std::vector<std::uint8_t> PixelsIn(const engine::OffscreenRenderer& picture, const engine::UiRect& r) {
  std::vector<std::uint8_t> out;
  const engine::Image& image = picture.Frame();
  for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(image.Height(), static_cast<int>(r.y + r.height));
       ++y) {
    for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(image.Width(), static_cast<int>(r.x + r.width));
         ++x) {
      const std::uint8_t* p = image.Pixels() + (static_cast<std::size_t>(y) * image.Width() + x) * 4;
      out.insert(out.end(), p, p + 4);
    }
  }
  return out;
}

TEST(DevelopmentAids, F3sFrameRateBoxLeavesTheHudsScoreInSight) {
  HeadlessRun run({"--level", "1"});
  ASSERT_TRUE(run.Until(HeadlessRun::CanFire, kLevelWaitFrames));
  ASSERT_TRUE(run.Frame([](engine::Input& in) { Press(in, Key::F3); }));
  ASSERT_TRUE(run.Frames(40));
  ASSERT_TRUE(run.Aids().Counter().Visible());
  game::GameRenderer drawing(run.Runtime(), game::GameRenderer::DefaultArtDir());
  engine::OffscreenRenderer with(540, 960);
  engine::OffscreenRenderer without(540, 960);
  drawing.Draw(with, &run.Aids().Counter());
  drawing.Draw(without);
  ASSERT_NE(PixelsIn(with, {0, 0, 540, 960}), PixelsIn(without, {0, 0, 540, 960})) << "the box is drawn somewhere";
  const engine::Node& hud = game::UiManager::Instance()->CurrentGameplayPanel()->GetNode();
  for (const char* label : {"TopBar/ScoreCaption", "TopBar/Score", "TopBar/MissionCount"}) {
    const engine::Node* node = hud.Find(label);
    ASSERT_NE(node, nullptr) << label;
    const engine::UiRect r = engine::RectTransform::Of(*node)->ScreenRect();
    EXPECT_EQ(PixelsIn(with, r), PixelsIn(without, r)) << label << " is covered";
  }
}

}  // namespace
