/*
 * Checks that the camera and the render view agree on one mapping between world units and pixels.
 * A table of screens, camera positions and points is run through the camera in both directions,
 * then through the view taken from that camera. A second test leaves the camera out and compares
 * two views of different pixel size.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Runtime.h"

namespace {

using engine::Vec2;
using engine::Vec3;

TEST(Camera, MapsWorldAndScreenBothWays) {
  struct Case {
    Vec2 screen;
    float orthographicSize;
    Vec3 cameraAt;
    Vec3 point;   // a world point
    Vec2 pixels;  // where it shows
  };
  // With size 5 on a 960 pixel high screen, 10 units span the height, so a unit is 96 pixels and
  // half the width is 270 / 96 = 2.8125. The point {1, 7} seen from {1, 2} is 5 units up, which
  // lands on pixel row 0, since pixel y grows downwards.
  const std::vector<Case> cases = {
      {{540, 960}, 5.0f, {0, 0, -10}, {0, 0, 0}, {270, 480}},
      {{540, 960}, 5.0f, {0, 0, -10}, {-2.8125f, 5, 0}, {0, 0}},
      {{540, 960}, 5.0f, {0, 0, -10}, {2.8125f, -5, 0}, {540, 960}},
      {{540, 960}, 5.0f, {1, 2, -10}, {1, 2, 0}, {270, 480}},
      {{540, 960}, 5.0f, {1, 2, -10}, {1, 7, 0}, {270, 0}},
      {{1080, 2340}, 6.09375f, {0, 0, -10}, {0, -6.09375f, 0}, {540, 2340}},
      {{1536, 2048}, 5.0f, {0, 0, -10}, {3.75f, 0, 0}, {1536, 1024}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " point " << c.point.x << "," << c.point.y);
    // A fresh runtime for each case keeps Camera::Main() from finding the camera of the case
    // before.
    engine::Runtime runtime;
    runtime.SetScreenSize(c.screen);
    engine::Node& node = runtime.CreateNode("MainCamera");
    node.SetPosition(c.cameraAt);
    auto& camera = node.AddComponent<engine::Camera>();
    camera.orthographicSize = c.orthographicSize;
    EXPECT_EQ(engine::Camera::Main(), &camera);

    const Vec2 screen = camera.WorldToScreen(c.point);
    EXPECT_NEAR(screen.x, c.pixels.x, 1e-3f);
    EXPECT_NEAR(screen.y, c.pixels.y, 1e-3f);
    const Vec3 back = camera.ScreenToWorld(c.pixels);
    EXPECT_NEAR(back.x, c.point.x, 1e-4f);
    EXPECT_NEAR(back.y, c.point.y, 1e-4f);
    EXPECT_NEAR(camera.HalfWidth(), c.orthographicSize * c.screen.x / c.screen.y, 1e-5f);

    // A renderer of the screen's size draws the point where the pointer sees it.
    engine::RenderView view = camera.View();
    view.width = static_cast<int>(c.screen.x);
    view.height = static_cast<int>(c.screen.y);
    const Vec2 drawn = view.ToPixels(c.point.XY());
    EXPECT_NEAR(drawn.x, c.pixels.x, 1e-3f);
    EXPECT_NEAR(drawn.y, c.pixels.y, 1e-3f);
    EXPECT_NEAR(view.HalfWidth(), camera.HalfWidth(), 1e-5f);
  }
  EXPECT_EQ(engine::Camera::Main(), nullptr);  // each went with its runtime
}

TEST(RenderView, ScalesWithThePictureAndKeepsTheHeight) {
  // The same view drawn at half the pixels shows the same world.
  const engine::RenderView big{{0.5f, -1.0f}, 5.0f, 540, 960};
  const engine::RenderView small{{0.5f, -1.0f}, 5.0f, 270, 480};
  EXPECT_FLOAT_EQ(big.PixelsPerUnit(), 96.0f);
  EXPECT_FLOAT_EQ(small.PixelsPerUnit(), 48.0f);
  const Vec2 p{2.0f, 1.5f};
  EXPECT_FLOAT_EQ(big.ToPixels(p).x, small.ToPixels(p).x * 2.0f);
  EXPECT_FLOAT_EQ(big.ToPixels(p).y, small.ToPixels(p).y * 2.0f);
  // A vector is scaled and its y flipped, but the view's centre plays no part, unlike in ToPixels.
  EXPECT_EQ(big.ToPixelVector({1.0f, 1.0f}), (Vec2{96.0f, -96.0f}));
}

}  // namespace
