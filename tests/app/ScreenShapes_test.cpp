// The play field on screens of every shape, as the program runs a level: the
// side walls on the field's sides and the shot bouncing off them there, the
// top wall on the view's top, the grid hanging just under the HUD's bar, the
// marker of the play area's top read in world units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "game/grid/Boundary.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/UiManager.h"

namespace {

using app_test::HeadlessRun;

constexpr int kLevelWaitFrames = 900;
// The HUD's bar is 112 layout units high; the camera shows 128 to a world unit.
constexpr float kBarDepth = 112.0f / 128.0f;
// Half the width of the field between the walls: the 9:16 view's.
constexpr float kFieldHalfWidth = 2.8125f;

struct ScreenCase {
  const char* size;
  float halfHeight;  // the camera fit's half-height for it
  float halfWidth;   // and its half-width
};

class ScreenShapes : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenShapes, TheShotBouncesOnTheWallsAndTheGridHangsUnderTheBar) {
  // Aimed low and to the left, the path goes off the left wall first.
  HeadlessRun run({"--level", "1", "--size", GetParam().size, "--aim", "-2.4", "-2.0"});
  ASSERT_TRUE(
      run.Until([&] { return run.Start().CurrentStage() == app::LevelStart::Stage::HoldAim; }, kLevelWaitFrames));
  ASSERT_TRUE(run.Frames(2));
  const engine::Camera& camera = *engine::Camera::Main();
  ASSERT_NEAR(camera.orthographicSize, GetParam().halfHeight, 1e-4f);
  const float halfWidth = camera.HalfWidth();
  ASSERT_NEAR(halfWidth, GetParam().halfWidth, 1e-4f);

  // The side walls on the field's sides, whatever the view's width (the
  // renderer draws them there), the top one on the view's top.
  const game::Boundary& walls = *game::BubbleGridManager::Instance()->WallBoundary();
  EXPECT_NEAR(walls.BoundaryLeft(), -kFieldHalfWidth, 1e-4f);
  EXPECT_NEAR(walls.BoundaryRight(), kFieldHalfWidth, 1e-4f);
  EXPECT_NEAR(walls.BoundaryTop(), camera.orthographicSize, 1e-4f);
  EXPECT_NEAR(walls.left->Position().x, -kFieldHalfWidth, 1e-4f) << "the drawn wall";

  // The shot turns back where a bubble touches the left wall.
  const game::BubbleGridMatrix& matrix = *game::BubbleGridManager::Instance()->Matrix();
  const auto& path = HeadlessRun::Cannon().Aim().PointsMoveBubble();
  ASSERT_GE(path.size(), 3u);
  EXPECT_NEAR(path[1].x, walls.BoundaryLeft() + matrix.BubbleRadius(), 1e-4f);
  EXPECT_GT(path[2].x, path[1].x) << "and turns right";

  // The marker of the play area's top left, in world units: the view's left
  // edge, 1.12 under its top.
  const game::GameplayPanel& hud = *game::UiManager::Instance()->CurrentGameplayPanel();
  const engine::Vec2 marker = hud.TopLeftPosition();
  EXPECT_NEAR(marker.x, -halfWidth, 1e-3f);
  EXPECT_NEAR(marker.y, camera.orthographicSize - 1.12f, 1e-3f);

  // The play area and the top of the screen for the bubbles come from it.
  EXPECT_NEAR(matrix.GameplayArea().Top(), marker.y, 1e-3f);
  EXPECT_NEAR(matrix.MaxTopPosition(), marker.y, 1e-3f);
  EXPECT_NEAR(matrix.GameplayArea().Left(), -2.5f, 1e-6f);
  EXPECT_NEAR(matrix.GameplayArea().Right(), 2.5f, 1e-6f);

  // The top row touches the bar: no band of sky between them.
  const float barBottom = camera.orthographicSize - kBarDepth;
  const game::Bubble* topRow = game::BubbleGridManager::Instance()->GetBubbleAt(0);
  ASSERT_NE(topRow, nullptr);
  const float topEdge = topRow->GetNode().Position().y + matrix.BubbleRadius();
  EXPECT_NEAR(topEdge, barBottom, 0.01f) << "the top row's upper edge against the bar's lower one";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapes,
                         testing::Values(ScreenCase{"540x960", 5.0f, 2.8125f},    // 9:16, as designed
                                         ScreenCase{"540x1200", 6.25f, 2.8125f},  // 9:20, taller
                                         ScreenCase{"720x960", 5.0f, 3.75f},      // 3:4, wider
                                         ScreenCase{"960x540", 5.0f, 8.8888889f}  // 16:9 on its side
                                         ),
                         [](const testing::TestParamInfo<ScreenCase>& screen) {
                           std::string name = screen.param.size;
                           for (char& c : name) {
                             if (c == 'x') c = '_';
                           }
                           return "Screen" + name;
                         });

}  // namespace
