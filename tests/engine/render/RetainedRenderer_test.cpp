// Drawing only what changed, into a window on SDL's software renderer (the
// display-less video driver): after every frame the picture is the one a
// window drawn whole shows, and what stood still is not drawn again.
#include "engine/render/RetainedRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/platform/Window.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/WindowRenderer.h"
#include "support/TempDir.h"

namespace {

using engine::Rgba;
using engine::Vec2;

// A page of two halves, red over half-transparent blue, baked as the build bakes it.
render_test::Pixel Halves(int, int y) {
  return y < 32 ? render_test::Pixel{255, 0, 0, 255} : render_test::Pixel{0, 0, 255, 128};
}

struct Scene {
  Vec2 ball{-1.0f, 1.0f};
  Rgba ballColour{1.0f, 0.0f, 0.0f, 1.0f};
  std::string score = "12";
  const engine::TextureAtlas* atlas = nullptr;
  Vec2 picture{-1.5f, -1.0f};  // its edges on whole pixels: 10 to 50 across, 80 to 120 down
  float scale = 0.5f;

  // A panel wider than the picture (cut at its edges), a ball, a picture stretched from the
  // atlas, a line of text and a mesh.
  void Draw(engine::Renderer& r) const {
    const engine::RenderView view{{0.0f, 0.0f}, 4.0f};  // 20 pixels a unit on 120 x 160
    r.BeginFrame(view, Rgba::FromHex(0xBFE6FA));
    r.DrawRoundedRect({0.0f, 2.5f}, {8.0f, 2.0f}, 0.4f, 0.0f, Rgba{1.0f, 0.95f, 0.85f, 1.0f});
    r.DrawCircle(ball, 0.6f, ballColour);
    r.DrawSprite(*atlas, *atlas->Find("page"), picture, 0.0f, Vec2{scale, scale}, Rgba{1.0f, 1.0f, 1.0f, 1.0f});
    r.DrawText(score, {1.0f, -1.0f}, 0.8f, Rgba{0.1f, 0.1f, 0.3f, 1.0f}, engine::TextAlign::Centre);
    const std::vector<engine::ColouredVertex> mesh = {{{-2.0f, -3.5f}, Rgba{0, 0.5f, 0, 1}},
                                                      {{2.0f, -3.5f}, Rgba{0, 0.5f, 0, 1}},
                                                      {{0.0f, -2.0f}, Rgba{0, 0.8f, 0, 1}}};
    const std::vector<std::uint16_t> triangle = {0, 1, 2};
    r.DrawTriangles(mesh, triangle);
    r.EndFrame();
  }
};

// How many pixels differ by more than the tolerance in some channel.
int Differing(const engine::Image& a, const engine::Image& b, int tolerance) {
  int count = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (!render_test::Near(render_test::At(a, x, y), render_test::At(b, x, y), tolerance)) ++count;
    }
  }
  return count;
}

TEST(RetainedRenderer, DrawsAgainOnlyWhatChangedAndShowsWhatAWholeFrameShows) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::Window kept;
  engine::Window whole;
  if (!kept.Open({"kept", 120, 160, engine::RendererChoice::Software}) ||
      !whole.Open({"whole", 120, 160, engine::RendererChoice::Software})) {
    GTEST_SKIP() << "no window on the dummy video driver";
  }
  engine::WindowRenderer keptScreen(kept);
  engine::WindowRenderer wholeScreen(whole);
  ASSERT_TRUE(keptScreen.KeepsPicture());
  engine::RetainedRenderer retained(keptScreen);
  // 64 x 64 texels, 4 units across at full size; at half size 40 pixels from 32 texels of
  // level of detail 1, the one a window of 120 x 160 takes against a design of 240 x 320.
  testing_support::TempDir dir;
  engine::TextureAtlas atlas;
  ASSERT_TRUE(atlas.Load(render_test::WriteBakedAtlas(dir.Path(), Halves).string()));

  struct Step {
    std::string what;
    std::function<void(Scene&)> change;
    long leastRedrawn;  // pixels, of 120 x 160
    long mostRedrawn;
  };
  constexpr long kAll = 120 * 160;
  const std::vector<Step> steps = {
      {"the first frame", [](Scene&) {}, kAll, kAll},
      {"the ball moves",
       [](Scene& s) {
         s.ball = {-0.8f, 1.2f};
       },
       1, kAll / 4},
      {"nothing changes", [](Scene&) {}, 0, 0},
      {"the ball turns blue",
       [](Scene& s) {
         s.ballColour = {0.0f, 0.0f, 1.0f, 1.0f};
       },
       1, kAll / 4},
      {"the score goes up", [](Scene& s) { s.score = "13"; }, 1, kAll / 3},
      // A fifth of a pixel: its edges round to the same pixels, so it draws the same.
      {"the picture moves within a pixel",
       [](Scene& s) {
         s.picture = {-1.49f, -1.01f};
       },
       0, 0},
      {"the picture moves by a pixel",
       [](Scene& s) {
         s.picture = {-1.44f, -1.01f};
       },
       1, kAll / 3},
      {"the picture grows within a pixel", [](Scene& s) { s.scale = 0.502f; }, 0, 0},
      {"the picture grows by a pixel", [](Scene& s) { s.scale = 0.53f; }, 1, kAll / 3},
  };
  Scene scene;
  scene.atlas = &atlas;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(scene);
    scene.Draw(retained);
    scene.Draw(wholeScreen);
    EXPECT_GE(retained.PixelsRedrawn(), step.leastRedrawn);
    EXPECT_LE(retained.PixelsRedrawn(), step.mostRedrawn);
    engine::Image shown;
    engine::Image expected;
    ASSERT_TRUE(keptScreen.ReadPixels(shown));
    ASSERT_TRUE(wholeScreen.ReadPixels(expected));
    EXPECT_EQ(Differing(shown, expected, 0), 0);
  }
}

}  // namespace
