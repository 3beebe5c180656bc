/*
 * Follows draw commands from the Add calls through sorting to the renderer, using a NullRenderer
 * that records what it is told to draw. The tests cover the draw order, the values that arrive,
 * the shapes that replace regions absent from the atlas, and the reuse of a list between frames. A
 * frame runs as Clear, Add, Render, and the recorded calls are then read back by index.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureAtlas.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::DrawList;
using engine::NullRenderer;
using Kind = engine::NullRenderer::Call::Kind;
using engine::Rgba;
using engine::Vec2;
using testing_support::LogCapture;
using testing_support::TempDir;

// An atlas with two regions, "a" and "b", 8 pixels a unit.
engine::TextureAtlas SmallAtlas(const TempDir& dir) {
  render_test::WritePage(dir.Path() / "atlas.png", 16, 8, [](int, int) { return render_test::Pixel{9, 9, 9, 255}; });
  dir.Write("atlas.json", R"({"pixelsPerUnit": 8, "pages": ["atlas.png"], "regions": {
      "a": {"x": 0, "y": 0, "w": 8, "h": 8}, "b": {"x": 8, "y": 0, "w": 8, "h": 8}}})");
  engine::TextureAtlas atlas;
  // EXPECT is used because ASSERT returns without a value, which does not compile in a function
  // that returns an atlas.
  EXPECT_TRUE(atlas.Load((dir.Path() / "atlas.json").string()));
  return atlas;
}

TEST(DrawList, DrawsBySortingOrderThenBySubmission) {
  TempDir dir;
  const engine::TextureAtlas atlas = SmallAtlas(dir);
  DrawList list(&atlas);
  // What each call is, told apart by its x position.
  struct Item {
    int order;
    float x;
  };
  // Orders repeat and one is negative, so both rules show: -5 comes first (x 4), then the two at
  // 1200 as submitted (1, 3), the two at 1300 (2, 5) and the two at 1500 (0, 6). An unstable sort
  // could swap the equal ones.
  const std::vector<Item> submitted = {{1500, 0}, {1200, 1}, {1300, 2}, {1200, 3}, {-5, 4}, {1300, 5}, {1500, 6}};
  const std::vector<float> expected = {4, 1, 3, 2, 5, 0, 6};
  for (const Item& item : submitted) list.AddSprite(item.order, "a", Vec2{item.x, 0.0f}, 0.0f, Vec2{1.0f, 1.0f});

  NullRenderer out;
  list.Render(out, {{0.0f, 0.0f}, 5.0f}, Rgba::FromHex(0x112233));
  // The loop below indexes by the expected count, so a shorter list of calls has to stop the test
  // here.
  ASSERT_EQ(out.Calls().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(out.Calls()[i].kind, Kind::Sprite);
    EXPECT_EQ(out.Calls()[i].region, "a");
    EXPECT_FLOAT_EQ(out.Calls()[i].position.x, expected[i]) << i;
  }
  EXPECT_EQ(out.ClearColour(), Rgba::FromHex(0x112233));
  EXPECT_EQ(out.FramesBegun(), 1);
  EXPECT_EQ(out.FramesEnded(), 1);
  EXPECT_EQ(out.View().width, 540);
  EXPECT_EQ(out.View().height, 960);
}

// The four kinds are added from the highest order to the lowest, so the calls come back reversed:
// sprite, circle, rounded rectangle, text.
TEST(DrawList, EveryKindReachesTheRendererWithItsValues) {
  TempDir dir;
  const engine::TextureAtlas atlas = SmallAtlas(dir);
  DrawList list(&atlas);
  list.AddText(30, "25", {1.0f, -4.0f}, 0.3f, Rgba{1, 1, 1, 1});
  list.AddRoundedRect(20, {0.5f, 0.5f}, {2.0f, 1.0f}, 0.2f, 45.0f, Rgba{0, 1, 0, 1});
  list.AddCircle(10, {-1.0f, 2.0f}, 0.25f, Rgba{1, 0, 0, 0.5f});
  // The sprite is given as a matrix, and the renderer receives position, rotation and size taken
  // back out of it. The scale of 2 multiplies the size {1, 0.5} to {2, 1}, which is why these are
  // compared with a tolerance.
  list.AddSprite(0, "b", engine::Affine2::FromPose(3.0f, 4.0f, 90.0f, 2.0f, 2.0f), {1.0f, 0.5f}, Rgba{1, 1, 1, 0.25f});
  NullRenderer out;
  list.Render(out, {}, {});
  const auto& calls = out.Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, Kind::Sprite);
  EXPECT_EQ(calls[0].region, "b");
  EXPECT_FLOAT_EQ(calls[0].position.x, 3.0f);
  EXPECT_FLOAT_EQ(calls[0].position.y, 4.0f);
  EXPECT_NEAR(calls[0].rotation, 90.0f, 1e-4f);
  EXPECT_NEAR(calls[0].size.x, 2.0f, 1e-5f);
  EXPECT_NEAR(calls[0].size.y, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(calls[0].colour.a, 0.25f);
  EXPECT_EQ(calls[1].kind, Kind::Circle);
  // A circle is added by radius but recorded by its full extent: 0.25 becomes 0.5.
  EXPECT_FLOAT_EQ(calls[1].size.x, 0.5f);
  EXPECT_EQ(calls[1].colour, (Rgba{1, 0, 0, 0.5f}));
  EXPECT_EQ(calls[2].kind, Kind::RoundedRect);
  EXPECT_FLOAT_EQ(calls[2].rotation, 45.0f);
  EXPECT_EQ(calls[2].size, (Vec2{2.0f, 1.0f}));
  EXPECT_EQ(calls[3].kind, Kind::Text);
  EXPECT_EQ(calls[3].text, "25");
  EXPECT_FLOAT_EQ(calls[3].size.y, 0.3f);
}

TEST(DrawList, AMissingRegionStandsInAsAShapeAndIsLoggedOnce) {
  TempDir dir;
  const engine::TextureAtlas atlas = SmallAtlas(dir);
  DrawList list(&atlas);
  list.SetPlaceholderStyle([](std::string_view region) {
    DrawList::Placeholder look;
    // The prefix "bubble/" is seven characters long. For a shorter name substr takes what there
    // is, so it compares unequal instead of throwing.
    look.round = region.substr(0, 7) == "bubble/";
    look.colour = look.round ? Rgba{0, 0, 1, 1} : Rgba{1, 1, 0, 1};
    return look;
  });
  LogCapture log;
  NullRenderer out;
  // Three frames ask for the same missing regions. Clear empties the commands but not the memory
  // of what was reported, otherwise the log would hold three lines for each name.
  for (int frame = 0; frame < 3; ++frame) {
    list.Clear();
    list.AddSprite(1, "bubble/blue", Vec2{1.0f, 2.0f}, 0.0f, Vec2{0.5f, 0.5f});
    list.AddSprite(2, "scene/wall", Vec2{-2.0f, 0.0f}, 30.0f, Vec2{0.5f, 10.0f}, Rgba{1, 1, 1, 0.5f});
    list.AddSprite(3, "a", Vec2{0.0f, 0.0f}, 0.0f, Vec2{1.0f, 1.0f});
    list.Render(out, {}, {});
  }
  EXPECT_EQ(log.Count("\"bubble/blue\""), 1);
  EXPECT_EQ(log.Count("\"scene/wall\""), 1);
  EXPECT_EQ(log.Count("\"a\""), 0);
  EXPECT_EQ(list.MissingRegions().size(), 2u);

  const auto& calls = out.Calls();
  // Six calls after three frames also show that the recorder keeps the last frame's calls, not the
  // sum of 18.
  ASSERT_EQ(calls.size(), 6u);  // three discs for the bubble, two blocks for the wall, the sprite
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].kind, Kind::Circle) << i;
  }
  // The disc fills the picture's square, in the style's colour.
  EXPECT_FLOAT_EQ(calls[0].position.x, 1.0f);
  EXPECT_FLOAT_EQ(calls[0].position.y, 2.0f);
  EXPECT_FLOAT_EQ(calls[0].size.x, 0.5f);
  EXPECT_FLOAT_EQ(calls[1].colour.b, 1.0f);
  EXPECT_EQ(calls[3].kind, Kind::RoundedRect);
  EXPECT_EQ(calls[4].kind, Kind::RoundedRect);
  EXPECT_NEAR(calls[3].rotation, 30.0f, 1e-4f);
  EXPECT_NEAR(calls[3].size.x, 0.5f, 1e-5f);
  EXPECT_NEAR(calls[3].size.y, 10.0f, 1e-4f);
  // The tint's opacity carries over to the stand-in.
  EXPECT_FLOAT_EQ(calls[4].colour.a, 0.5f);
  EXPECT_EQ(calls[4].colour.r, 1.0f);
  EXPECT_EQ(calls[5].kind, Kind::Sprite);
}

// No style is set either, so this also covers the default look, which is a block drawn as two
// rounded rectangles.
TEST(DrawList, WithoutAnAtlasEverySpriteStandsIn) {
  DrawList list;
  LogCapture log;
  list.AddSprite(0, "x/y", Vec2{}, 0.0f, Vec2{1.0f, 1.0f});
  NullRenderer out;
  list.Render(out, {}, {});
  ASSERT_EQ(out.Calls().size(), 2u);
  EXPECT_EQ(out.Calls()[0].kind, Kind::RoundedRect);
  EXPECT_TRUE(log.Contains("\"x/y\""));
}

TEST(DrawList, ClearStartsANewFrameAndReusesItsStorage) {
  DrawList list;
  list.AddCircle(0, {}, 1.0f, {});
  list.AddCircle(0, {}, 1.0f, {});
  EXPECT_EQ(list.Size(), 2u);
  list.Clear();
  EXPECT_EQ(list.Size(), 0u);
  EXPECT_TRUE(list.Sorted().empty());
  list.AddText(4, "a", {}, 1.0f, {});
  ASSERT_EQ(list.Sorted().size(), 1u);
  EXPECT_EQ(list.Sorted()[0]->text, "a");
  // The sequence number breaks ties between equal orders. It restarts at 0 after Clear, so it
  // counts within a frame.
  EXPECT_EQ(list.Sorted()[0]->sequence, 0u);
}

}  // namespace
