// The window's backend on SDL's display-less video driver: what it draws
// can be read back, so it is checked against the offscreen one.
#include "engine/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderTestSupport.h"
#include "engine/platform/Window.h"
#include "engine/render/OffscreenRenderer.h"

namespace {

using engine::Rgba;
using render_test::At;
using render_test::Near;
using render_test::Pixel;

TEST(WindowRenderer, DrawsWhatTheOffscreenRendererDraws) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::Window window;
  if (!window.Open({"test", 120, 160})) GTEST_SKIP() << "no window on the dummy video driver";
  engine::WindowRenderer screen(window);
  ASSERT_EQ(screen.Width(), 120);
  ASSERT_EQ(screen.Height(), 160);
  engine::OffscreenRenderer picture(120, 160);
  const engine::RenderView view{{0.0f, 0.0f}, 4.0f};  // 20 pixels a unit
  for (engine::Renderer* r : {static_cast<engine::Renderer*>(&screen), static_cast<engine::Renderer*>(&picture)}) {
    r->BeginFrame(view, Rgba::FromHex(0xBFE6FA));
    r->DrawCircle({-1.0f, 1.0f}, 0.75f, Rgba{1, 0, 0, 1});
    r->DrawRoundedRect({1.0f, -1.5f}, {1.5f, 1.0f}, 0.2f, 0.0f, Rgba{0, 0.5f, 0, 1});
    r->EndFrame();
  }
  engine::Image drawn;
  ASSERT_TRUE(screen.ReadPixels(drawn));
  ASSERT_EQ(drawn.Width(), 120);
  const std::vector<std::pair<int, int>> probes = {{40, 60},  {32, 60}, {40, 52},   {80, 110},
                                                   {70, 105}, {5, 5},   {115, 155}, {60, 80}};
  for (const auto& [x, y] : probes) {
    EXPECT_TRUE(Near(At(drawn, x, y), At(picture.Frame(), x, y), 8)) << x << "," << y;
  }
  EXPECT_TRUE(Near(At(drawn, 40, 60), (Pixel{255, 0, 0, 255}), 2));
  EXPECT_TRUE(Near(At(drawn, 80, 110), (Pixel{0, 128, 0, 255}), 2));
  EXPECT_TRUE(Near(At(drawn, 5, 5), (Pixel{0xBF, 0xE6, 0xFA, 255}), 2));
}

}  // namespace
