// The window's backend on SDL's display-less video driver: what it draws
// can be read back, so it is checked against the offscreen one.
#include "engine/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/platform/Window.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/TextureAtlas.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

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

// A page of four quarters (red, green, blue, half-transparent white), baked
// as the build bakes it.
Pixel Quarters(int x, int y) {
  if (y < 32) return x < 32 ? Pixel{255, 0, 0, 255} : Pixel{0, 255, 0, 255};
  return x < 32 ? Pixel{0, 0, 255, 255} : Pixel{255, 255, 255, 128};
}

TEST(WindowRenderer, DrawsABakedAtlasFromTheLevelOfDetailItUploads) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  testing_support::TempDir dir;
  render_test::WriteBaked(dir.Path() / "atlas.premultiplied.mvtx", 64, 64, true, 0, Quarters);
  for (int lod = 0; lod < 2; ++lod) {
    render_test::WriteBaked(dir.Path() / ("atlas.lod" + std::to_string(lod) + ".mvtx"), 64, 64, false, lod, Quarters);
  }
  // 120 x 160 against a design of 240 x 320: level of detail 1.
  dir.Write("atlas.json", R"({"pixelsPerUnit": 16, "pages": ["atlas.png"], "designSize": [240, 320],
    "baked": [{"width": 64, "height": 64, "premultiplied": "atlas.premultiplied.mvtx",
               "levelsOfDetail": ["atlas.lod0.mvtx", "atlas.lod1.mvtx"]}],
    "regions": {"page": {"x": 0, "y": 0, "w": 64, "h": 64}}})");
  engine::TextureAtlas atlas;
  ASSERT_TRUE(atlas.Load((dir.Path() / "atlas.json").string()));
  ASSERT_EQ(atlas.LevelOfDetailFor(120, 160), 1);
  const engine::AtlasRegion* region = atlas.Find("page");
  ASSERT_NE(region, nullptr);

  engine::Window window;
  if (!window.Open({"test", 120, 160})) GTEST_SKIP() << "no window on the dummy video driver";
  engine::WindowRenderer screen(window);
  engine::OffscreenRenderer picture(120, 160);
  // 20 pixels a unit: the 4-unit page is 80 pixels across, 0.8 texels a
  // pixel, which level 0 would draw; the window has only level 1.
  const engine::RenderView view{{0.0f, 0.0f}, 4.0f};
  testing_support::LogCapture log;
  for (engine::Renderer* r : {static_cast<engine::Renderer*>(&screen), static_cast<engine::Renderer*>(&picture)}) {
    r->BeginFrame(view, Rgba::FromHex(0x000000));
    r->DrawSprite(atlas, *region, engine::Vec2{0.0f, 0.0f}, 0.0f, engine::Vec2{1.0f, 1.0f}, Rgba{1, 1, 1, 1});
    r->EndFrame();
  }
  EXPECT_TRUE(log.Contains("atlas page 0 at level of detail 1"));
  engine::Image drawn;
  ASSERT_TRUE(screen.ReadPixels(drawn));
  // The middle of each quarter, and the half-white one over black.
  const std::vector<std::pair<int, int>> probes = {{40, 60}, {80, 60}, {40, 100}, {80, 100}, {5, 5}};
  for (const auto& [x, y] : probes) {
    EXPECT_TRUE(Near(At(drawn, x, y), At(picture.Frame(), x, y), 8)) << x << "," << y;
  }
  EXPECT_TRUE(Near(At(drawn, 40, 60), (Pixel{255, 0, 0, 255}), 2));
  EXPECT_TRUE(Near(At(drawn, 80, 100), (Pixel{128, 128, 128, 255}), 3));

  // The window read only its level of detail: without the other files it
  // draws the same next time it uploads (after a new load).
  std::filesystem::remove(dir.Path() / "atlas.premultiplied.mvtx");
  std::filesystem::remove(dir.Path() / "atlas.lod0.mvtx");
  engine::TextureAtlas again;
  ASSERT_TRUE(again.Load((dir.Path() / "atlas.json").string()));
  screen.BeginFrame(view, Rgba::FromHex(0x000000));
  screen.DrawSprite(again, *again.Find("page"), engine::Vec2{0.0f, 0.0f}, 0.0f, engine::Vec2{1.0f, 1.0f},
                    Rgba{1, 1, 1, 1});
  screen.EndFrame();
  engine::Image redrawn;
  ASSERT_TRUE(screen.ReadPixels(redrawn));
  for (const auto& [x, y] : probes) EXPECT_EQ(At(redrawn, x, y), At(drawn, x, y)) << x << "," << y;
}

}  // namespace
