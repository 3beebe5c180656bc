/*
 * Checks what OffscreenRenderer leaves in its frame by reading single pixels back once a frame has
 * ended. Draw calls go between BeginFrame, which takes the view and the clear colour, and
 * EndFrame; then Frame(), or the PNG written from it, is compared with expected pixels. Probe
 * positions are worked out from the view's scale, with world y pointing up and pixel y pointing
 * down. The sprite tests share a fixture that builds a small atlas in a temporary folder before
 * each of them.
 */
#include "engine/render/OffscreenRenderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureAtlas.h"
#include "support/TempDir.h"

namespace {

using engine::OffscreenRenderer;
using engine::Rgba;
using engine::Vec2;
using render_test::At;
using render_test::Near;
using render_test::Pixel;
using testing_support::TempDir;

// 100 x 200 pixels over a view 10 units high: 20 pixels a unit, (0, 0) at
// pixel (50, 100).
const engine::RenderView kView{{0.0f, 0.0f}, 5.0f};
const Rgba kClear = Rgba::FromHex(0x204060);
// The three colour channels differ from each other, so a frame with red and blue swapped would
// fail the comparison.
const Pixel kClearPixel{0x20, 0x40, 0x60, 255};

TEST(OffscreenRenderer, ClearsToTheColourAtItsSize) {
  OffscreenRenderer r(100, 200);
  r.BeginFrame(kView, kClear);
  r.EndFrame();
  EXPECT_EQ(r.Width(), 100);
  EXPECT_EQ(r.Height(), 200);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {99, 199}, {50, 100}}) {
    EXPECT_EQ(At(r.Frame(), x, y), kClearPixel);
  }
}

// The world point (1, 2) lands at pixel x = 50 + 1 * 20 = 70 and y = 100 - 2 * 20 = 60, since y is
// flipped between world and image.
TEST(OffscreenRenderer, ACircleCoversItsDiscAndNothingElse) {
  OffscreenRenderer r(100, 200);
  r.BeginFrame(kView, kClear);
  r.DrawCircle({1.0f, 2.0f}, 1.0f, Rgba{1, 0, 0, 1});  // centre pixel (70, 60), radius 20
  r.EndFrame();
  const Pixel red{255, 0, 0, 255};
  struct Probe {
    int x, y;
    bool inside;
  };
  // Distances from (70, 60) against the radius of 20: (82, 72) is 12 off both ways, about 17 away,
  // so inside. (86, 76) is 16 off both ways, about 22.6 away: within the circle's bounding square
  // but outside the disc, so a plain square would fail here.
  const std::vector<Probe> probes = {{70, 60, true},  {55, 60, true},  {84, 60, true},  {70, 42, true},
                                     {70, 77, true},  {82, 72, true},  {48, 60, false}, {92, 60, false},
                                     {70, 38, false}, {86, 76, false}, {50, 100, false}};
  for (const Probe& p : probes) {
    EXPECT_EQ(At(r.Frame(), p.x, p.y), p.inside ? red : kClearPixel) << p.x << "," << p.y;
  }
  // The rim is soft: some pixel across the edge is between the two.
  int between = 0;
  // The edge crosses this row at x = 90. The red channel runs from 0x20 outside to 255 inside, so
  // a value strictly between them is a partly covered pixel.
  for (int x = 84; x <= 92; ++x) {
    const int level = At(r.Frame(), x, 60)[0];
    if (level > kClearPixel[0] && level < 255) ++between;
  }
  EXPECT_GE(between, 1);
}

TEST(OffscreenRenderer, ARoundedRectangleTurnsAndRoundsItsCorners) {
  OffscreenRenderer r(100, 200);
  r.BeginFrame(kView, kClear);
  // 3 x 1 units (60 x 20 pixels) around (0, 0), corners of 0.25 units.
  r.DrawRoundedRect({0.0f, 0.0f}, {3.0f, 1.0f}, 0.25f, 0.0f, Rgba{0, 1, 0, 1});
  r.EndFrame();
  const Pixel green{0, 255, 0, 255};
  // The rectangle spans x 20 to 80 and y 90 to 110, with corners of 5 pixels radius. The probes
  // stay 2 pixels inside or outside the straight sides.
  EXPECT_EQ(At(r.Frame(), 50, 100), green);
  EXPECT_EQ(At(r.Frame(), 22, 100), green);       // near the left end
  EXPECT_EQ(At(r.Frame(), 50, 92), green);        // near the top
  // This pixel lies in the bounding box, so only the rounding can leave it clear.
  EXPECT_EQ(At(r.Frame(), 20, 90), kClearPixel);  // the corner is cut
  EXPECT_EQ(At(r.Frame(), 18, 100), kClearPixel);
  EXPECT_EQ(At(r.Frame(), 50, 88), kClearPixel);

  // Turned a quarter, it stands upright.
  r.BeginFrame(kView, kClear);
  // The same renderer is used for a second frame. The shape now spans x 40 to 60 and y 70 to 130,
  // so the probes at x = 25 and 75, which the first frame covered, must show the clear colour
  // again.
  r.DrawRoundedRect({0.0f, 0.0f}, {3.0f, 1.0f}, 0.25f, 90.0f, Rgba{0, 1, 0, 1});
  r.EndFrame();
  EXPECT_EQ(At(r.Frame(), 50, 72), green);
  EXPECT_EQ(At(r.Frame(), 50, 127), green);
  EXPECT_EQ(At(r.Frame(), 25, 100), kClearPixel);
  EXPECT_EQ(At(r.Frame(), 75, 100), kClearPixel);
}

class OffscreenSprites : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so each one gets its own folder and atlas.
  void SetUp() override {
    // Left half red, right half blue, 10 pixels a unit: a 2 x 1 unit picture;
    // then a checkerboard of black and white texels.
    render_test::WritePage(dir_.Path() / "atlas.png", 64, 16, [](int x, int y) {
      if (x < 20) return x < 10 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255};
      if (x >= 32 && x < 48) return (x + y) % 2 == 0 ? Pixel{0, 0, 0, 255} : Pixel{255, 255, 255, 255};
      return Pixel{0, 0, 0, 0};
    });
    dir_.Write("atlas.json", R"({"pixelsPerUnit": 10, "pages": ["atlas.png"], "regions": {
        "halves": {"x": 0, "y": 0, "w": 20, "h": 10}, "checks": {"x": 32, "y": 0, "w": 16, "h": 16}}})");
    // A fatal failure here makes GoogleTest skip the test body, so the tests can dereference what
    // Find returns for the two regions.
    ASSERT_TRUE(atlas_.Load((dir_.Path() / "atlas.json").string()));
  }
  // Declared before the atlas, so the folder is removed only after the atlas is destroyed.
  TempDir dir_;
  engine::TextureAtlas atlas_;
};

// The picture of 2 x 1 units covers 40 x 20 pixels, x 30 to 70 and y 90 to 110. Turned a quarter
// it covers x 40 to 60 and y 80 to 120, so the side probes fall clear and those above and below
// hit it.
TEST_F(OffscreenSprites, ASpriteShowsItsPictureWherePlaced) {
  struct Case {
    const char* name;
    float rotation;
    Vec2 scale;
    Pixel left;   // at pixel (35, 100): 0.75 units left of the centre
    Pixel right;  // at pixel (65, 100)
    Pixel above;  // at pixel (50, 80): 1 unit up
    Pixel below;  // at pixel (50, 115): 0.75 units down
  };
  const Pixel red{255, 0, 0, 255};
  const Pixel blue{0, 0, 255, 255};
  // Mirroring and half a turn give the same colours here, as the halves do not vary from top to
  // bottom.
  const std::vector<Case> cases = {
      {"as drawn", 0.0f, {1, 1}, red, blue, kClearPixel, kClearPixel},
      {"mirrored", 0.0f, {-1, 1}, blue, red, kClearPixel, kClearPixel},
      {"half a turn", 180.0f, {1, 1}, blue, red, kClearPixel, kClearPixel},
      // Counter-clockwise: the right half goes up.
      {"a quarter turn", 90.0f, {1, 1}, kClearPixel, kClearPixel, blue, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OffscreenRenderer r(100, 200);
    r.BeginFrame(kView, kClear);
    // A default Rgba as the tint leaves the picture's colours as they are.
    r.DrawSprite(atlas_, *atlas_.Find("halves"), Vec2{0.0f, 0.0f}, c.rotation, c.scale, Rgba{});
    r.EndFrame();
    EXPECT_EQ(At(r.Frame(), 35, 100), c.left);
    EXPECT_EQ(At(r.Frame(), 65, 100), c.right);
    EXPECT_EQ(At(r.Frame(), 50, 80), c.above);
    EXPECT_EQ(At(r.Frame(), 50, 115), c.below);
  }
}

TEST_F(OffscreenSprites, TintAndOpacityMultiplyAndBlend) {
  OffscreenRenderer r(100, 200);
  r.BeginFrame(kView, Rgba{0, 0, 0, 1});
  r.DrawSprite(atlas_, *atlas_.Find("halves"), Vec2{0.0f, 0.0f}, 0.0f, Vec2{1, 1}, Rgba{0.5f, 1, 1, 0.5f});
  r.EndFrame();
  // Tint and opacity both scale the colour: red is 255 * 0.5 * 0.5, about 64, and blue is 255 * 1
  // * 0.5, about 128. The black background adds nothing, and the result stays opaque.
  EXPECT_TRUE(Near(At(r.Frame(), 35, 100), Pixel{64, 0, 0, 255}, 1));
  EXPECT_TRUE(Near(At(r.Frame(), 65, 100), Pixel{0, 0, 128, 255}, 1));
}

TEST_F(OffscreenSprites, ASpriteDrawnSmallAveragesItsTexels) {
  // 16 x 16 checks on 2 x 2 pixels: without mips it would pick single texels.
  OffscreenRenderer r(100, 200);
  r.BeginFrame(kView, Rgba{1, 0, 0, 1});
  // 16 texels at 10 a unit are 1.6 units or 32 pixels; scaled by 0.0625 they become 2. The red
  // background would show as too much red if the sprite did not fully cover these four pixels.
  r.DrawSprite(atlas_, *atlas_.Find("checks"), Vec2{0.0f, 0.0f}, 0.0f, Vec2{0.0625f, 0.0625f}, Rgba{});
  r.EndFrame();
  for (int y = 99; y <= 100; ++y) {
    for (int x = 49; x <= 50; ++x)
      EXPECT_TRUE(Near(At(r.Frame(), x, y), (Pixel{128, 128, 128, 255}), 3)) << x << "," << y;
  }
}

// One renderer draws three frames with the sprite as the still part and a circle of 4 pixels
// radius as the moving part. Whatever is kept between frames must not include the circle.
TEST_F(OffscreenSprites, AStillBackgroundIsReusedButNothingDrawnOverIt) {
  OffscreenRenderer r(100, 200);
  const Pixel red{255, 0, 0, 255};
  const Pixel white{255, 255, 255, 255};
  auto frame = [&](Rgba backgroundTint, Vec2 circleAt) {
    r.BeginFrame(kView, kClear);
    r.DrawSprite(atlas_, *atlas_.Find("halves"), Vec2{0.0f, 0.0f}, 0.0f, Vec2{1, 1}, backgroundTint);
    r.DrawCircle(circleAt, 0.2f, Rgba{1, 1, 1, 1});
    r.EndFrame();
  };
  frame(Rgba{}, {-0.75f, 0.0f});  // over pixel (35, 100)
  EXPECT_EQ(At(r.Frame(), 35, 100), white);
  frame(Rgba{}, {0.75f, 0.0f});  // the circle moved to (65, 100)
  // Red, not white: the circle of the frame before must be gone although the sprite under it did
  // not change.
  EXPECT_EQ(At(r.Frame(), 35, 100), red);
  EXPECT_EQ(At(r.Frame(), 65, 100), white);
  EXPECT_EQ(At(r.Frame(), 50, 80), kClearPixel);
  // A changed background is drawn again.
  frame(Rgba{0, 0, 0, 1}, {0.75f, 0.0f});
  // The black tint multiplies the red to zero. A background kept from the last frame would still
  // be red.
  EXPECT_EQ(At(r.Frame(), 35, 100), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(At(r.Frame(), 65, 100), white);
}

TEST(OffscreenRenderer, WritesThePngOfItsFrame) {
  TempDir dir;
  OffscreenRenderer r(64, 48);
  r.BeginFrame({{0.0f, 0.0f}, 2.4f}, kClear);  // 10 pixels a unit
  r.DrawCircle({1.0f, 1.0f}, 0.5f, Rgba{1, 1, 0, 1});
  r.EndFrame();
  const std::string file = (dir.Path() / "frame.png").string();
  ASSERT_TRUE(r.WritePng(file));
  engine::Image read;
  std::string error;
  ASSERT_TRUE(engine::Image::Read(file, read, error)) << error;
  ASSERT_EQ(read.Width(), 64);
  ASSERT_EQ(read.Height(), 48);
  EXPECT_EQ(At(read, 42, 14), (Pixel{255, 255, 0, 255}));  // the circle's centre
  EXPECT_EQ(At(read, 5, 40), kClearPixel);
  // Compares all 64 * 48 pixels of 4 bytes, so the file must give back the frame exactly, soft rim
  // included.
  EXPECT_EQ(std::memcmp(read.Pixels(), r.Frame().Pixels(), 64 * 48 * 4), 0);
}

TEST(OffscreenRenderer, AFileThatCannotBeWrittenIsAFailure) {
  TempDir dir;
  OffscreenRenderer r(8, 8);
  r.BeginFrame(kView, kClear);
  r.EndFrame();
  // The parent folders do not exist, and WritePng must report that by returning false.
  EXPECT_FALSE(r.WritePng((dir.Path() / "no" / "such" / "folder.png").string()));
}

TEST(OffscreenRenderer, TextIsDrawnInItsColourAroundItsAnchor) {
  OffscreenRenderer r(200, 100);
  // Without a font there is nothing to measure, so the test is skipped, not failed.
  if (r.Fonts().FontFile().empty()) GTEST_SKIP() << "no font on this machine";
  const engine::RenderView view{{0.0f, 0.0f}, 2.5f};  // 20 pixels a unit
  struct Case {
    engine::TextAlign align;
    int minX, maxX;  // where ink may be
  };
  const std::vector<Case> cases = {
      {engine::TextAlign::Left, 100, 199}, {engine::TextAlign::Right, 0, 100}, {engine::TextAlign::Centre, 50, 150}};
  for (const Case& c : cases) {
    r.BeginFrame(view, Rgba{0, 0, 0, 1});
    // The anchor is at pixel (100, 50), and a text height of 1 unit is 20 pixels.
    r.DrawText("88", {0.0f, 0.0f}, 1.0f, Rgba{0, 1, 0, 1}, c.align);
    r.EndFrame();
    int ink = 0;
    int inkLeft = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x) {
        const Pixel p = At(r.Frame(), x, y);
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[2], 0);
        // Only pixels more than half covered count as ink, so faint edge pixels beyond the bounds
        // do no harm.
        if (p[1] > 128) {
          ++ink;
          EXPECT_GE(x, c.minX);
          EXPECT_LE(x, c.maxX);
          EXPECT_GE(y, 35);  // within the line's 20 pixels around y = 50, give or take
          EXPECT_LE(y, 65);
          if (x < 100) ++inkLeft;
        }
      }
    }
    EXPECT_GT(ink, 40);
    if (c.align == engine::TextAlign::Centre) {
      // The range 50 to 150 would also accept text lying wholly to one side of the anchor, so over
      // a quarter of the ink must be left of it.
      EXPECT_GT(inkLeft, ink / 4);
    }
  }
}

}  // namespace
