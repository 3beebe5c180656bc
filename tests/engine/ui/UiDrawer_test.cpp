// What the UI hands the draw list and the renderers.
#include "engine/ui/UiDrawer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/UiText.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::CanvasGroup;
using engine::DrawCommand;
using engine::DrawList;
using engine::Rgba;
using engine::UiImage;
using engine::UiRect;
using engine::UiVertex;
using engine::Vec2;
using Kind = engine::DrawCommand::Kind;
using ui_test::Layout;
using ui_test::UiScene;

// The anchors sit on the parent's two opposite corners and the size delta is zero, so the
// rectangle is the parent's own. Placed right under the canvas it follows the canvas through a
// change of screen shape.
const Layout kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// Clearing comes first because tests call this repeatedly on one list; without it the commands of
// the earlier pass would be counted again. The returned pointers belong to the list's current
// contents, so look at them before the next call.
std::vector<const DrawCommand*> Collect(UiScene& scene, DrawList& list) {
  list.Clear();
  engine::UiDrawer::Collect(*scene.canvas, list);
  return list.Sorted();
}

// A plain rectangle with a hole in it, eight vertices and eight triangles
// between the outer and the inner rectangle, as a dark overlay around a
// popup is made.
class HoledPanel : public engine::MeshGraphic {
 public:
  // In the node's local units, as a lower-left corner and a size: {-50, -40, 100, 80} reaches from
  // (-50, -40) to (50, 40). It is a plain field, so nothing notices a change to it; call
  // SetVerticesDirty() after changing it once the mesh has been built.
  UiRect hole{};
  // Mutable because BuildMesh is const. It counts real rebuilds, which tells a reused mesh from
  // one made again with the same values.
  mutable int builds = 0;

 protected:
  void BuildMesh(std::vector<UiVertex>& v, std::vector<std::uint16_t>& i) const override {
    ++builds;
    const UiRect outer = Rect()->Rect();
    const Rgba c = Colour();
    // Both rectangles run lower left, upper left, upper right, lower right, so hole corner k + 4
    // faces outer corner k. The index list depends on this order, and the tests pick corners by
    // number: 1 is the outer upper left, 6 the hole's upper right.
    v = {{outer.Min(), c}, {{outer.XMin(), outer.YMax()}, c}, {outer.Max(), c}, {{outer.XMax(), outer.YMin()}, c},
         {hole.Min(), c},  {{hole.XMin(), hole.YMax()}, c},   {hole.Max(), c},  {{hole.XMax(), hole.YMin()}, c}};
    // Two triangles for each side of the frame, in the order bottom, right, top, left. The bottom
    // is 0, 4, 7 and 7, 3, 0: from the outer lower edge up to the hole's lower edge. No triangle
    // spans 4, 5, 6 and 7 together, which is what leaves the hole open.
    i = {0, 4, 7, 7, 3, 0, 7, 6, 2, 2, 3, 7, 5, 1, 2, 2, 6, 5, 0, 1, 5, 5, 4, 0};
  }
};

// Written out a second time so that the tests compare with a fixed list and not with what
// BuildMesh produced. A change of the triangles there has to be made here too.
const std::vector<std::uint16_t> kHoleIndices = {0, 4, 7, 7, 3, 0, 7, 6, 2, 2, 3, 7,
                                                 5, 1, 2, 2, 6, 5, 0, 1, 5, 5, 4, 0};

// A parent comes before its children, and a child before its parent's later siblings, so "icon"
// lies between "panel" and "front". The four commands share order 5000, so the sort has nothing to
// separate them by and has to keep the order in which they were added.
TEST(UiDrawer, DrawsInTreeOrderAtTheCanvasSortingOrder) {
  UiScene scene;
  scene.canvas->SetSortingOrder(5000);
  UiImage& back = scene.AddImage("Back", kFull);
  back.SetSprite("back");
  UiImage& panel = scene.AddImage("Panel", {});
  panel.SetSprite("panel");
  scene.AddImage(panel.GetNode(), "Icon", {}).SetSprite("icon");
  UiImage& hidden = scene.AddImage(panel.GetNode(), "Hidden", {});
  hidden.SetSprite("hidden");
  // Two ways of being left out: here the node is inactive, while for "Off" below the node stays
  // active and just its image component is disabled.
  hidden.GetNode().SetActive(false);
  UiImage& off = scene.AddImage("Off", {});
  off.SetSprite("off");
  off.SetEnabled(false);
  scene.AddImage("Front", {}).SetSprite("front");
  DrawList list;
  std::vector<std::string> regions;
  for (const DrawCommand* c : Collect(scene, list)) {
    EXPECT_EQ(c->order, 5000);
    regions.push_back(c->region);
  }
  EXPECT_EQ(regions, (std::vector<std::string>{"back", "panel", "icon", "front"}));
}

// The drawn alpha is the image's own times that of the enabled groups on the way up. For the two
// halves that is 0.5 * 0.5 * 0.8 = 0.2; with the inner group disabled its 0.1 drops out and 0.5 *
// 1.0 = 0.5 remains.
TEST(UiDrawer, GroupAlphasMultiplyDownTheTree) {
  struct Case {
    std::string name;
    float outer;
    float inner;
    bool innerEnabled;
    float imageAlpha;
    float drawnAlpha;  // negative: not drawn at all
  };
  const std::vector<Case> cases = {
      {"no fading", 1.0f, 1.0f, true, 1.0f, 1.0f},
      {"two halves and the image's own", 0.5f, 0.5f, true, 0.8f, 0.2f},
      {"a disabled group counts for nothing", 0.5f, 0.1f, false, 1.0f, 0.5f},
      {"a group faded out hides its subtree", 0.0f, 1.0f, true, 1.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiScene scene;
    engine::RectTransform& outer = scene.Add("Outer", kFull);
    outer.GetNode().AddComponent<CanvasGroup>().SetAlpha(c.outer);
    engine::RectTransform& inner = scene.Add(outer.GetNode(), "Inner", kFull);
    auto& group = inner.GetNode().AddComponent<CanvasGroup>();
    group.SetAlpha(c.inner);
    group.SetEnabled(c.innerEnabled);
    UiImage& image = scene.AddImage(inner.GetNode(), "Image", {});
    image.SetSprite("star");
    image.SetColour({1.0f, 0.5f, 0.25f, c.imageAlpha});
    // AlphaAt covers the groups without the image's own alpha: 0.25 in the case that is finally
    // drawn at 0.2.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(image.GetNode()), c.outer * (c.innerEnabled ? c.inner : 1.0f));
    DrawList list;
    const auto drawn = Collect(scene, list);
    if (c.drawnAlpha < 0.0f) {
      // A product of zero adds no command, rather than one that would draw nothing visible.
      EXPECT_TRUE(drawn.empty());
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0]->colour.a, c.drawnAlpha);
    // Fading scales alpha alone. Green stays at 0.5 in the drawn cases, so the colour is not
    // multiplied by alpha on its way to the list.
    EXPECT_FLOAT_EQ(drawn[0]->colour.g, 0.5f);
  }
}

// The tween belongs to the runtime, so it moves as frames are run and not when it is made. The
// thirty frames have to cover its whole 0.5 duration, for both the end value and the completion
// callback are checked.
TEST(UiDrawer, AFadeTweenDrivesAGroup) {
  UiScene scene;
  engine::RectTransform& loading = scene.Add("Loading", kFull);
  auto& group = loading.GetNode().AddComponent<CanvasGroup>();
  group.SetAlpha(0.0f);
  bool done = false;
  scene.runtime.Tweens().Fade(group, 1.0f, 0.5f).OnComplete([&done] { done = true; });
  scene.runtime.RunFrames(30);
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
  EXPECT_TRUE(done);
}

// This screen has a scale of 1.5, so the canvas is 1080 / 1.5 = 720 by 2400 / 1.5 = 1600 units
// with its origin in the middle. The top-right anchor is then at (360, 800), and the offset (-20,
// -30) puts the pivot at (340, 770).
TEST(UiDrawer, ImagesAreSpritesOverTheirRectangleInCanvasUnits) {
  UiScene scene({1080, 2400});
  UiImage& icon = scene.AddImage("Icon", {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {80, 60}});
  icon.SetSprite("mission/dog");
  icon.GetNode().SetLocalScale({2, 2, 1});
  DrawList list;
  const auto drawn = Collect(scene, list);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0]->kind, Kind::Sprite);
  EXPECT_EQ(drawn[0]->region, "mission/dog");
  // The pivot (its top-right corner) at (340, 770); the rectangle doubled
  // from there, so its centre is 80 left and 60 down.
  EXPECT_NEAR(drawn[0]->world.Translation().x, 260.0f, 1e-3f);
  EXPECT_NEAR(drawn[0]->world.Translation().y, 710.0f, 1e-3f);
  // Size and scale are checked as a product: 80 * 2 = 160 wide and 60 * 2 = 120 high. How the
  // command divides them between its size and its matrix is left open.
  EXPECT_NEAR(drawn[0]->size.x * drawn[0]->world.ScaleX(), 160.0f, 1e-3f);
  EXPECT_NEAR(drawn[0]->size.y * drawn[0]->world.ScaleY(), 120.0f, 1e-3f);
}

// With no sprite there is no region to name, so the image goes out as two triangles over four
// corners, in plain colour.
TEST(UiDrawer, AnImageWithoutASpriteIsAPlainRectangle) {
  UiScene scene;
  UiImage& shade = scene.AddImage("Shade", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 40}});
  shade.SetColour({0, 0, 0, 0.6f});
  DrawList list;
  const auto drawn = Collect(scene, list);
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_EQ(drawn[0]->kind, Kind::Triangles);
  const auto v = list.Vertices(*drawn[0]);
  ASSERT_EQ(v.size(), 4u);
  // The centre is (10, 20) and half the size is (50, 20), giving corners (-40, 0) and (60, 40).
  // Vertex 0 is the lower left and vertex 2 the upper right, the same turn as in HoledPanel.
  EXPECT_EQ(v[0].position, (Vec2{-40, 0}));
  EXPECT_EQ(v[2].position, (Vec2{60, 40}));
  EXPECT_EQ(v[0].colour, (Rgba{0, 0, 0, 0.6f}));
  EXPECT_EQ(list.Indices(*drawn[0]).size(), 6u);
}

TEST(UiDrawer, AMeshGraphicHandsItsVerticesAndIndicesToTheDrawList) {
  UiScene scene;
  engine::RectTransform& rect = scene.Add("Overlay", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {400, 300}});
  rect.GetNode().SetLocalScale({0.5f, 0.5f, 1});
  auto& overlay = rect.GetNode().AddComponent<HoledPanel>();
  overlay.hole = {-50, -40, 100, 80};
  overlay.SetColour({0.1f, 0.2f, 0.3f, 0.8f});
  // The group sits on the graphic's own node and still counts: 0.8 * 0.5 = 0.4 is the alpha
  // expected in the vertices below.
  overlay.GetNode().AddComponent<CanvasGroup>().SetAlpha(0.5f);

  DrawList list;
  auto drawn = Collect(scene, list);
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_EQ(drawn[0]->kind, Kind::Triangles);
  const auto v = list.Vertices(*drawn[0]);
  const auto idx = list.Indices(*drawn[0]);
  ASSERT_EQ(v.size(), 8u);
  EXPECT_EQ(std::vector<std::uint16_t>(idx.begin(), idx.end()), kHoleIndices);
  // Local units halved and moved to the node's place on the canvas.
  const std::array<Vec2, 8> expected = {Vec2{0, -25}, Vec2{0, 125}, Vec2{200, 125}, Vec2{200, -25},
                                        Vec2{75, 30}, Vec2{75, 70}, Vec2{125, 70},  Vec2{125, 30}};
  // The outer rectangle is 400 by 300, so 200 by 150 at half scale, around (100, 50): from (0,
  // -25) to (200, 125). The hole's corner (-50, -40) becomes (100 - 25, 50 - 20) = (75, 30). Alpha
  // carries the group's half while blue keeps its 0.3.
  for (std::size_t k = 0; k < 8; ++k) {
    EXPECT_NEAR(v[k].position.x, expected[k].x, 1e-4f) << k;
    EXPECT_NEAR(v[k].position.y, expected[k].y, 1e-4f) << k;
    EXPECT_FLOAT_EQ(v[k].colour.a, 0.4f) << k;
    EXPECT_FLOAT_EQ(v[k].colour.b, 0.3f) << k;
  }
  // And on to a renderer as they are.
  engine::NullRenderer out;
  list.Render(out, {}, {});
  ASSERT_EQ(out.Calls().size(), 1u);
  EXPECT_EQ(out.Calls()[0].kind, engine::NullRenderer::Call::Kind::Triangles);
  EXPECT_EQ(out.Calls()[0].indices, kHoleIndices);
  EXPECT_EQ(out.Calls()[0].vertices.size(), 8u);
  // Compared exactly, unlike the positions above: the renderer should get the very numbers the
  // list holds, with no further transform.
  EXPECT_EQ(out.Calls()[0].vertices[6].position, v[6].position);
}

// A mesh is kept between passes and built again when its vertices are marked dirty, its colour
// changes or its rectangle changes. Collect's result is not used here; the calls matter for what
// they do to the build count.
TEST(UiDrawer, AMeshIsBuiltAgainOnlyWhenItIsDue) {
  UiScene scene;
  engine::RectTransform& rect = scene.Add("Overlay", kFull);
  auto& overlay = rect.GetNode().AddComponent<HoledPanel>();
  overlay.hole = {-10, -10, 20, 20};
  DrawList list;
  Collect(scene, list);
  Collect(scene, list);
  EXPECT_EQ(overlay.builds, 1);
  overlay.hole = {-20, -20, 40, 40};
  // The new hole takes effect through this call. Vertex 6, the hole's upper right, then moves to
  // -20 + 40 = 20 both ways.
  overlay.SetVerticesDirty();
  Collect(scene, list);
  EXPECT_EQ(overlay.builds, 2);
  EXPECT_EQ(overlay.Vertices()[6].position, (Vec2{20, 20}));
  overlay.SetColour({0, 0, 0, 0.5f});
  Collect(scene, list);
  // The colour is stored in the vertices, so setting it costs a rebuild.
  EXPECT_EQ(overlay.builds, 3);
  // A new screen shape changes the rectangle it covers.
  scene.runtime.SetScreenSize({1080, 2400});
  Collect(scene, list);
  EXPECT_EQ(overlay.builds, 4);
  // The 1080 by 2400 screen makes the canvas 720 by 1600, so its upper-left corner is (-360, 800).
  // The overlay is stretched over the canvas and follows without being touched itself.
  EXPECT_EQ(overlay.Vertices()[1].position, (Vec2{-360, 800}));
  // A fade of a group above needs no new mesh.
  rect.GetNode().AddComponent<CanvasGroup>().SetAlpha(0.3f);
  Collect(scene, list);
  // Still four: the group's alpha is applied when the mesh is handed to the list, so a fade
  // running over many frames does not rebuild the mesh in each of them.
  EXPECT_EQ(overlay.builds, 4);
}

// Three vertices allow indices 0 to 2. The index count is a whole triangle, so the 3 is the sole
// reason for refusal.
class BrokenMesh : public engine::MeshGraphic {
 protected:
  void BuildMesh(std::vector<UiVertex>& v, std::vector<std::uint16_t>& i) const override {
    v = {{{0, 0}, {}}, {{1, 0}, {}}, {{0, 1}, {}}};
    i = {0, 1, 3};
  }
};

// The whole mesh is dropped, not just the triangle at fault, and the log line gives the node's
// name so that the graphic can be found in the scene.
TEST(UiDrawer, AMeshWithAnIndexPastItsVerticesIsNotDrawnAndSaysSo) {
  testing_support::LogCapture log;
  UiScene scene;
  scene.Add("Broken", {}).GetNode().AddComponent<BrokenMesh>();
  DrawList list;
  EXPECT_TRUE(Collect(scene, list).empty());
  EXPECT_TRUE(log.Contains("mesh of \"Broken\" is not drawn: index 3 is past its 3 vertices"));
}

// Each line of the text becomes a command of its own. The command's x is the point the line is
// aligned to, not its middle: for Left it is the rectangle's left edge, -100 local and -150 on the
// canvas after the scale of 1.5.
TEST(UiDrawer, TextsAreAlignedInTheirRectangleLineByLine) {
  struct Case {
    engine::TextAlign align;
    float x;
  };
  const std::vector<Case> cases = {
      {engine::TextAlign::Left, -100.0f}, {engine::TextAlign::Centre, 0.0f}, {engine::TextAlign::Right, 100.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    UiScene scene;
    engine::RectTransform& rect = scene.Add("Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {200, 200}});
    rect.GetNode().SetLocalScale({1.5f, 1.5f, 1});
    auto& text = rect.GetNode().AddComponent<engine::UiText>();
    text.SetText("Level\n12");
    text.SetFontSize(40.0f);
    text.SetAlignment(c.align);
    text.SetColour({1, 1, 1, 0.5f});
    DrawList list;
    const auto drawn = Collect(scene, list);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->text, "Level");
    EXPECT_EQ(drawn[1]->text, "12");
    for (const DrawCommand* d : drawn) {
      EXPECT_EQ(d->kind, Kind::Text);
      EXPECT_EQ(d->align, c.align);
      EXPECT_FLOAT_EQ(d->height, 60.0f);
      EXPECT_FLOAT_EQ(d->centre.x, c.x * 1.5f);
      EXPECT_FLOAT_EQ(d->colour.a, 0.5f);
    }
    // Two lines 40 high around the middle, at 20 above and below it.
    EXPECT_FLOAT_EQ(drawn[0]->centre.y, 100.0f + 30.0f);
    EXPECT_FLOAT_EQ(drawn[1]->centre.y, 100.0f - 30.0f);
  }
}

// The native size is the region's size in texels divided by the canvas's art pixels per unit. At 2
// per unit, 64 by 32 becomes 32 by 16, and 90 by 120 becomes 45 by 60.
TEST(UiImage, NativeSizeComesFromTheAtlas) {
  testing_support::TempDir dir;
  const engine::TextureAtlas atlas = ui_test::MakeAtlas(dir, {{"ui/star", 64, 32}, {"ui/dog", 90, 120}});
  UiScene scene;
  // The canvas is given the atlas's address. The atlas is declared before the scene and so
  // destroyed after it, which keeps that address good for the scene's whole life.
  scene.canvas->SetAtlas(&atlas);
  scene.canvas->SetArtPixelsPerUnit(2.0f);
  UiImage& icon = scene.AddImage("Mission", {});
  icon.SetSprite("ui/star");
  EXPECT_TRUE(icon.SetNativeSize());
  EXPECT_EQ(icon.Rect()->Size(), (Vec2{32, 16}));
  // The sprite changes and the image takes the new one's size.
  icon.SetSprite("ui/dog");
  EXPECT_TRUE(icon.SetNativeSize());
  EXPECT_EQ(icon.Rect()->Size(), (Vec2{45, 60}));
  // Stretched anchors keep stretching; the size is still the sprite's.
  UiImage& banner = scene.AddImage("Banner", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 10}});
  banner.SetSprite("ui/star");
  EXPECT_TRUE(banner.SetNativeSize());
  // The anchors span the canvas's 720 units of width, so a width of 32 takes a size delta of 32 -
  // 720 = -688. Storing 32 as the delta would make the banner 752 wide.
  EXPECT_EQ(banner.Rect()->Size(), (Vec2{32, 16}));
}

// A missing sprite name, a missing atlas and an unknown region are told apart in the log. In these
// cases the call returns false and the 70 by 80 of the layout stays, so the image does not
// collapse to nothing.
TEST(UiImage, NativeSizeWithoutTheArtKeepsTheSizeAndSaysWhy) {
  testing_support::TempDir dir;
  const engine::TextureAtlas atlas = ui_test::MakeAtlas(dir, {{"ui/star", 64, 32}});
  struct Case {
    std::string sprite;
    bool withAtlas;
    std::string why;
  };
  const std::vector<Case> cases = {{"", true, "it has no sprite"},
                                   {"ui/star", false, "its canvas has no atlas"},
                                   {"ui/moon", true, "the atlas has no \"ui/moon\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A fresh capture for each case, so a line logged by an earlier one cannot satisfy a later
    // check.
    testing_support::LogCapture log;
    UiScene scene;
    if (c.withAtlas) scene.canvas->SetAtlas(&atlas);
    UiImage& icon = scene.AddImage("Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {70, 80}});
    icon.SetSprite(c.sprite);
    EXPECT_FALSE(icon.SetNativeSize());
    EXPECT_EQ(icon.Rect()->Size(), (Vec2{70, 80}));
    EXPECT_TRUE(log.Contains("image \"Icon\" keeps its size: " + c.why));
  }
}

TEST(UiImage, SlicedPanelsKeepTheirCornersAndStretchTheRest) {
  testing_support::TempDir dir;
  const engine::TextureAtlas atlas = ui_test::MakeAtlas(dir, {{"other", 8, 8}, {"ui/panel", 30, 40}});
  UiScene scene;
  scene.canvas->SetAtlas(&atlas);
  UiImage& panel = scene.AddImage("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 60}});
  panel.SetSprite("ui/panel");
  // The order is left, top, right, bottom, as the pieces below show. The 30 by 40 region keeps a
  // middle of 30 - 10 - 6 = 14 by 40 - 12 - 8 = 20 texels, which is stretched over 100 - 16 = 84
  // by 60 - 20 = 40 units.
  panel.SetBorders({10, 12, 6, 8});
  DrawList list(&atlas);
  const auto drawn = Collect(scene, list);
  ASSERT_EQ(drawn.size(), 9u);
  struct Piece {
    // Texel rows count down from the region's top while canvas y counts up. The bottom row on the
    // canvas therefore starts at texel row 32, and the top row at 0.
    int x, y, w, h;        // texels from the region's corner
    float cx, cy, sw, sh;  // centre and size on the canvas
  };
  // Bottom row first, as the rectangle is filled from its lower edge up.
  const std::vector<Piece> expected = {
      {0, 32, 10, 8, 5, 4, 10, 8},    {10, 32, 14, 8, 52, 4, 84, 8},    {24, 32, 6, 8, 97, 4, 6, 8},
      {0, 12, 10, 20, 5, 28, 10, 40}, {10, 12, 14, 20, 52, 28, 84, 40}, {24, 12, 6, 20, 97, 28, 6, 40},
      {0, 0, 10, 12, 5, 54, 10, 12},  {10, 0, 14, 12, 52, 54, 84, 12},  {24, 0, 6, 12, 97, 54, 6, 12},
  };
  // The pivot is the lower-left corner and lies on the canvas centre, so piece centres can be
  // summed from zero: the middle one is at x = 10 + 84 / 2 = 52 and y = 8 + 40 / 2 = 28.
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    const DrawCommand& c = *drawn[k];
    const Piece& p = expected[k];
    EXPECT_TRUE(c.piece);
    EXPECT_EQ(c.pieceX, p.x);
    EXPECT_EQ(c.pieceY, p.y);
    EXPECT_EQ(c.pieceWidth, p.w);
    EXPECT_EQ(c.pieceHeight, p.h);
    EXPECT_FLOAT_EQ(c.world.Translation().x, p.cx);
    EXPECT_FLOAT_EQ(c.world.Translation().y, p.cy);
    EXPECT_FLOAT_EQ(c.size.x, p.sw);
    EXPECT_FLOAT_EQ(c.size.y, p.sh);
  }
  // The renderer is handed the piece as a region of its own on the page.
  engine::NullRenderer out;
  list.Render(out, {}, {});
  ASSERT_EQ(out.Calls().size(), 9u);
  // Call 4 is the middle piece, the one stretched both ways. It still goes by the sprite's name.
  EXPECT_EQ(out.Calls()[4].region, "ui/panel");
  EXPECT_FLOAT_EQ(out.Calls()[4].size.x, 84.0f);
}

// The side borders ask for 20 + 20 = 40 units in a width of 30, so both are scaled by 30 / 40 to
// 15. The directions are independent: top and bottom fit into 100 and stay at 10, leaving 100 - 20
// = 80 for the middle row.
TEST(UiImage, BordersWiderThanTheRectangleShrinkAlike) {
  testing_support::TempDir dir;
  const engine::TextureAtlas atlas = ui_test::MakeAtlas(dir, {{"ui/button", 40, 40}});
  UiScene scene;
  scene.canvas->SetAtlas(&atlas);
  UiImage& button = scene.AddImage("Button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {30, 100}});
  button.SetSprite("ui/button");
  button.SetBorders({20, 10, 20, 10});
  DrawList list(&atlas);
  const auto drawn = Collect(scene, list);
  // No middle column is left: two columns of 15, three rows.
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_FLOAT_EQ(drawn[0]->size.x, 15.0f);
  EXPECT_FLOAT_EQ(drawn[1]->size.x, 15.0f);
  // With two columns to a row, command 1 is the right end of the bottom row, centred at 15 + 7.5 =
  // 22.5, and command 2 is the left end of the middle row.
  EXPECT_FLOAT_EQ(drawn[1]->world.Translation().x, 22.5f);
  EXPECT_FLOAT_EQ(drawn[2]->size.y, 80.0f);
}

// Render sets the canvas's view for the UI and puts the former one back afterwards. Without the
// second step whatever is drawn after the UI would be placed in canvas units.
TEST(UiDrawer, RendersOverTheWorldThroughTheCanvasView) {
  UiScene scene({1080, 2400});
  scene.AddImage("Corner", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100}});
  // The same size as the scene's screen, because the canvas view is worked out from the renderer's
  // width and height.
  engine::NullRenderer out(1080, 2400);
  const engine::RenderView world{{3.0f, 4.0f}, 8.0f};
  out.BeginFrame(world, {});
  DrawList ui;
  engine::UiDrawer::Render(*scene.canvas, ui, out);
  ASSERT_EQ(out.Calls().size(), 1u);
  // In canvas units: the corner's rectangle.
  ASSERT_EQ(out.Calls()[0].vertices.size(), 4u);
  // The anchor and pivot are the canvas's upper-left corner, (-360, 800), and the square reaches
  // 100 units right and down from it. The world view's centre (3, 4) plays no part.
  EXPECT_EQ(out.Calls()[0].vertices[0].position, (Vec2{-360, 700}));
  EXPECT_EQ(out.Calls()[0].vertices[2].position, (Vec2{-260, 800}));
  // The renderer has the world's view back for whatever comes next.
  EXPECT_EQ(out.View().centre, world.centre);
  EXPECT_FLOAT_EQ(out.View().halfHeight, 8.0f);
  const engine::RenderView canvasView = scene.canvas->View(out.Width(), out.Height());
  EXPECT_FLOAT_EQ(canvasView.PixelsPerUnit(), 1.5f);
  // The canvas's upper-left corner lands on pixel (0, 0): pixel rows count downwards, canvas y
  // upwards. At 1.5 pixels per unit the 720 units of width fill the 1080 pixels.
  EXPECT_EQ(canvasView.ToPixels({-360, 800}), (Vec2{0, 0}));
}

// A 40 x 40 picture over white: a half-dark overlay with a 20 x 20 hole in
// the middle. The corner-to-corner edges between its triangles run through
// pixel centres, which must be darkened once, not twice nor left out.
TEST(UiDrawer, AnOverlayWithAHoleDarkensAroundItOnceAndLeavesTheHoleClear) {
  UiScene scene({40, 40});  // one pixel is 32 layout units
  scene.canvas->SetSortingOrder(0);
  // The 40 pixels stand for 1280 units both ways, and 1280 / 40 = 32. Working in whole pixels puts
  // the hole's edges on pixel borders, so no pixel is partly covered and the counts below are
  // exact.
  const float unit = 32.0f;
  engine::RectTransform& rect = scene.Add("Overlay", kFull);
  auto& overlay = rect.GetNode().AddComponent<HoledPanel>();
  overlay.hole = {-10 * unit, -10 * unit, 20 * unit, 20 * unit};  // pixels 10..30 both ways
  overlay.SetColour({0, 0, 0, 0.5f});

  engine::OffscreenRenderer picture(40, 40);
  picture.BeginFrame({}, Rgba{1, 1, 1, 1});
  DrawList ui;
  engine::UiDrawer::Render(*scene.canvas, ui, picture);
  picture.EndFrame();

  const engine::Image& frame = picture.Frame();
  // Four bytes to a pixel, rows of 40 from the top. Reading the first channel is enough, since
  // black over white gives equal red, green and blue.
  const auto at = [&](int x, int y) { return frame.Pixels()[(static_cast<std::size_t>(y) * 40 + x) * 4]; };
  // 255 under half black is 127 or 128; darkened twice it would be ~64.
  int darkened = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      // Half open: a hole from 10 to 30 covers pixels 10 to 29, twenty each way.
      const bool inHole = x >= 10 && x < 30 && y >= 10 && y < 30;
      const int v = at(x, y);
      if (inHole) {
        EXPECT_EQ(v, 255) << x << "," << y;
      } else {
        EXPECT_NEAR(v, 127, 1) << x << "," << y;
        ++darkened;
      }
    }
  }
  // 1600 - 400 = 1200 pixels went through the darkened check, so the loop really looked at the
  // frame and not just at the hole.
  EXPECT_EQ(darkened, 40 * 40 - 20 * 20);
}

// The window's backend on SDL's display-less driver, read back.
TEST(UiDrawer, TheWindowDrawsTheOverlayAsThePictureDoes) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  // SDL picks its video driver when video starts, so the variable has to be set before the window
  // is opened. It stays set for the rest of the process.
  engine::Window window;
  // A machine where even this driver gives no window skips the test; that says nothing about the
  // drawing.
  if (!window.Open({"ui test", 40, 40})) GTEST_SKIP() << "no window on the dummy video driver";
  engine::WindowRenderer screen(window);
  UiScene scene({40, 40});
  engine::RectTransform& rect = scene.Add("Overlay", kFull);
  auto& overlay = rect.GetNode().AddComponent<HoledPanel>();
  // The same hole as in the picture test: 320 / 32 = 10 pixels either side of the centre, so
  // pixels 10 to 29.
  overlay.hole = {-320, -320, 640, 640};
  overlay.SetColour({0.2f, 0.0f, 0.4f, 0.5f});
  screen.BeginFrame({}, Rgba{1, 1, 1, 1});
  DrawList ui;
  engine::UiDrawer::Render(*scene.canvas, ui, screen);
  engine::Image drawn;
  // Read before EndFrame, because SDL does not promise what the back buffer holds once it has been
  // presented.
  ASSERT_TRUE(screen.ReadPixels(drawn));
  screen.EndFrame();
  const auto at = [&](int x, int y, int k) { return drawn.Pixels()[(static_cast<std::size_t>(y) * 40 + x) * 4 + k]; };
  // Away from the edges: the band darkened once, the hole untouched.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{3, 20}, {20, 3}, {36, 20}, {20, 36}, {2, 30}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    // Half of 0.2 plus half of 1 is 0.6, and 0.6 * 255 = 153. Green gives 0.5 * 255 = 127.5 and
    // blue 0.7 * 255 = 178.5; the tolerance of 2 leaves room for the backend's rounding.
    EXPECT_NEAR(at(x, y, 0), 153, 2);  // 0.2 and white, half each
    EXPECT_NEAR(at(x, y, 1), 128, 2);
    EXPECT_NEAR(at(x, y, 2), 179, 2);
  }
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{20, 20}, {12, 12}, {27, 27}}) {
    EXPECT_EQ(at(x, y, 0), 255) << x << "," << y;
  }
}

// Two rules for a mesh: its indices come in whole triangles, and none is past the last vertex.
// Four indices break the first, an index of 3 among three vertices the second. A refused mesh
// leaves the list as it was.
TEST(DrawListTriangles, BadMeshesAreRefusedWithALogLine) {
  testing_support::LogCapture log;
  DrawList list;
  const std::array<engine::ColouredVertex, 3> v = {};
  const std::array<std::uint16_t, 4> notWhole = {0, 1, 2, 0};
  const std::array<std::uint16_t, 3> pastEnd = {0, 1, 3};
  const std::array<std::uint16_t, 3> good = {0, 1, 2};
  EXPECT_FALSE(list.AddTriangles(0, v, notWhole));
  EXPECT_FALSE(list.AddTriangles(0, v, pastEnd));
  EXPECT_EQ(list.Size(), 0u);
  EXPECT_TRUE(list.AddTriangles(0, v, good));
  EXPECT_EQ(list.Size(), 1u);
  // Two lines for three calls: the good mesh logs nothing.
  EXPECT_EQ(log.Count("is not drawn"), 2);
}

}  // namespace
