/*
 * Checks how a canvas maps its layout units to screen pixels and to world units. Each test builds
 * a scene for a screen size, asks the canvas or a rectangle on it for converted points, and mostly
 * converts back to show that the two directions agree. Canvas points are measured from the centre
 * with y up, screen points from the top-left with y down, so y changes sign between them.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "support/LogCapture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using ui_test::UiScene;

TEST(Canvas, TheWholeReferenceFitsOnTallAndWideScreens) {
  struct Case {
    std::string name;
    Vec2 screen;
    float scale;
    Vec2 size;
  };
  // The scale is the smaller of width / 720 and height / 1280, so neither side of the reference is
  // cut off. For 1080 x 2400 that is min(1.5, 1.875) = 1.5, and the canvas becomes 1080 / 1.5 =
  // 720 by 2400 / 1.5 = 1600.
  const std::vector<Case> cases = {
      {"the reference itself", {720, 1280}, 1.0f, {720, 1280}},
      {"the same shape, smaller", {360, 640}, 0.5f, {720, 1280}},
      {"tall: width matched", {1080, 2400}, 1.5f, {720, 1600}},
      {"wide: height matched", {1600, 640}, 0.5f, {3200, 1280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiScene scene(c.screen);
    EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), c.scale);
    EXPECT_FLOAT_EQ(scene.canvas->Size().x, c.size.x);
    EXPECT_FLOAT_EQ(scene.canvas->Size().y, c.size.y);
    // The canvas rectangle is centred on the origin, so its lower-left corner is minus half its
    // size.
    const engine::UiRect r = scene.canvas->Rect();
    EXPECT_FLOAT_EQ(r.x, -c.size.x * 0.5f);
    EXPECT_FLOAT_EQ(r.y, -c.size.y * 0.5f);
  }
}

TEST(Canvas, CanvasAndScreenPointsMapBothWays) {
  UiScene scene({1080, 2400});  // canvas 720 x 1600 at 1.5 pixels a unit
  struct Case {
    Vec2 canvas;
    Vec2 screen;
  };
  // (100, 100) is 150 pixels right of and above the screen centre (540, 1200): x is 540 + 150 =
  // 690, y is 1200 - 150 = 1050.
  const std::vector<Case> cases = {
      {{0, 0}, {540, 1200}}, {{-360, 800}, {0, 0}}, {{360, -800}, {1080, 2400}}, {{100, 100}, {690, 1050}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.canvas.x << "," << c.canvas.y);
    const Vec2 screen = scene.canvas->CanvasToScreen(c.canvas);
    EXPECT_FLOAT_EQ(screen.x, c.screen.x);
    EXPECT_FLOAT_EQ(screen.y, c.screen.y);
    const Vec2 back = scene.canvas->ScreenToCanvas(c.screen);
    EXPECT_FLOAT_EQ(back.x, c.canvas.x);
    EXPECT_FLOAT_EQ(back.y, c.canvas.y);
  }
}

TEST(Canvas, CanvasPointsReachTheWorldThroughTheCamera) {
  UiScene scene({1080, 2400});
  engine::Node& eye = scene.runtime.CreateNode("MainCamera");
  eye.SetPosition({1, 2, -10});
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.orthographicSize = 8.0f;  // 16 units high, 7.2 wide
  struct Case {
    Vec2 canvas;
    Vec3 world;
  };
  // The 1600 canvas units of height cover 16 world units, so 100 make one, counted from the camera
  // at (1, 2): (180, 400) becomes (1 + 1.8, 2 + 4). The result lies at z = 0, not at the camera's
  // -10.
  const std::vector<Case> cases = {
      {{0, 0}, {1, 2, 0}}, {{-360, 800}, {-2.6f, 10, 0}}, {{360, -800}, {4.6f, -6, 0}}, {{180, 400}, {2.8f, 6, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.canvas.x << "," << c.canvas.y);
    const Vec3 world = scene.canvas->CanvasToWorld(c.canvas);
    EXPECT_NEAR(world.x, c.world.x, 1e-4f);
    EXPECT_NEAR(world.y, c.world.y, 1e-4f);
    const Vec2 back = scene.canvas->WorldToCanvas(c.world);
    EXPECT_NEAR(back.x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(back.y, c.canvas.y, 1e-3f);
  }

  // A HUD icon in the top-right corner, as a flying item sees it.
  engine::RectTransform& icon = scene.Add("Icon", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-60, -100}, {80, 80}});
  // The anchor is the corner (360, 800); with the offset (-60, -100) the icon sits at (300, 700)
  // on the canvas.
  const Vec3 at = icon.WorldPosition();
  EXPECT_NEAR(at.x, 1.0f + 300.0f / 100.0f, 1e-4f);  // 100 layout units a world unit
  EXPECT_NEAR(at.y, 2.0f + 700.0f / 100.0f, 1e-4f);
  // And a focus rectangle put on a world point lands there.
  engine::RectTransform& focus = scene.Add("Focus", {});
  focus.SetWorldPosition({0.5f, -1.0f, 0.0f});
  EXPECT_NEAR(focus.CanvasPosition().x, -50.0f, 1e-3f);
  EXPECT_NEAR(focus.CanvasPosition().y, -300.0f, 1e-3f);
  EXPECT_NEAR(focus.WorldPosition().x, 0.5f, 1e-4f);
  EXPECT_NEAR(focus.WorldPosition().y, -1.0f, 1e-4f);
}

TEST(Canvas, RectanglesOnTheScreenAreInPixelsFromTheTopLeft) {
  UiScene scene({1080, 2400});
  // Anchor and pivot are both the top-left corner, so the offset (20, -40) at 1.5 pixels a unit
  // gives (30, 60). The y of a screen rectangle is its top edge, so the centre is at 60 + 150 / 2
  // = 135.
  engine::RectTransform& button = scene.Add("Button", {{0, 1}, {0, 1}, {0, 1}, {20, -40}, {200, 100}});
  const engine::UiRect r = button.ScreenRect();
  EXPECT_FLOAT_EQ(r.x, 30.0f);
  EXPECT_FLOAT_EQ(r.y, 60.0f);
  EXPECT_FLOAT_EQ(r.width, 300.0f);
  EXPECT_FLOAT_EQ(r.height, 150.0f);
  EXPECT_FLOAT_EQ(button.ScreenCentre().x, 180.0f);
  EXPECT_FLOAT_EQ(button.ScreenCentre().y, 135.0f);
}

TEST(Canvas, WithoutACameraWorldPointsStayAsTheyAreAndThatIsSaid) {
  testing_support::LogCapture log;
  UiScene scene;
  // The fallback is only reached with no main camera, so the test stops here if there is one.
  ASSERT_EQ(engine::Camera::Main(), nullptr);
  const Vec3 world = scene.canvas->CanvasToWorld({12, 34});
  EXPECT_EQ(world, (Vec3{12, 34, 0}));
  EXPECT_EQ(scene.canvas->WorldToCanvas({5, 6, 0}), (Vec2{5, 6}));
  // Both conversions above lack a camera, yet the message comes once.
  EXPECT_EQ(log.Count("has no camera to reach the world"), 1);
}

TEST(Canvas, TheArtScaleMustBePositive) {
  testing_support::LogCapture log;
  UiScene scene;
  scene.canvas->SetArtPixelsPerUnit(2.0f);
  scene.canvas->SetArtPixelsPerUnit(0.0f);
  scene.canvas->SetArtPixelsPerUnit(-1.0f);
  // The refused values 0 and -1 leave the earlier 2 in place, with one message for each.
  EXPECT_FLOAT_EQ(scene.canvas->ArtPixelsPerUnit(), 2.0f);
  EXPECT_EQ(log.Count("art pixels per unit must be above 0"), 2);
}

}  // namespace
