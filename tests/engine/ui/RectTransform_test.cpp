/*
 * Checks how a rectangle's anchors, pivot, offset and size delta become a place on the canvas, and
 * how that stays in step with its node. The anchors pick a point or a span of the parent, the size
 * delta is added to that span, and the offset places the pivot. Layout values in the tables come
 * in the order lower anchor, upper anchor, pivot, offset, size delta. Later tests change the
 * screen, the node, the parent or the size and check which of these values is held and which is
 * worked out again.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/tween/TweenManager.h"
#include "support/LogCapture.h"

namespace {

using engine::RectTransform;
using engine::UiRect;
using engine::Vec2;
using engine::Vec3;
using ui_test::Layout;
using ui_test::UiScene;

// The rectangle's x and y are its lower-left corner on the canvas, whatever the pivot is. The
// tolerance leaves room for float error from scales and turns.
void ExpectRect(const UiRect& got, const UiRect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.width, want.width, 1e-3f);
  EXPECT_NEAR(got.height, want.height, 1e-3f);
}

// The canvas is 720 x 1280 around its centre: x -360..360, y -640..640.
TEST(RectTransform, AnchorsAndPivotsPlaceTheRectangleInItsParent) {
  struct Case {
    std::string name;
    Layout layout;
    UiRect canvasRect;
  };
  // For the column, the anchors span the full height at the left edge: 1280 - 100 = 1180 high and
  // 200 wide. The pivot (0, 0.5) lies at x = -360 + 30, so the rectangle starts at (-330, -590).
  // For the bar, the pivot is on the top edge at y = 640, so its bottom is at 520.
  const std::vector<Case> cases = {
      {"centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}}, {-40, -5, 100, 50}},
      {"stretch with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}}, {-340, -600, 680, 1200}},
      {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {-350, -620, 100, 50}},
      {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {250, 570, 100, 50}},
      {"bar across the top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}}, {-360, 520, 720, 120}},
      {"column down the left", {{0, 0}, {0, 1}, {0, 0.5f}, {30, 0}, {200, -100}}, {-330, -590, 200, 1180}},
      {"pivot at its top-left", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}}, {0, -50, 100, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiScene scene;
    RectTransform& rect = scene.Add(c.name, c.layout);
    ExpectRect(rect.CanvasRect(), c.canvasRect);
    // The offset must read back as it was given, not as the position it was turned into.
    EXPECT_NEAR(rect.AnchoredPosition().x, c.layout.position.x, 1e-4f);
    EXPECT_NEAR(rect.AnchoredPosition().y, c.layout.position.y, 1e-4f);
  }
}

TEST(RectTransform, NestedRectanglesFollowTheirParentsIncludingItsScale) {
  struct Case {
    std::string name;
    Layout panel;
    Vec3 panelScale;
    Layout child;
    UiRect childCanvasRect;
  };
  // Shared by the plain and the half-size panel, so that only the panel's scale differs between
  // the two rows.
  const Layout bottomRight{{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}};
  // The moved panel has its lower-right corner at (300, -300), so the child ends at x = 290 and
  // starts at 240. At half size the corner is at (200, -150), and the child's margin and size are
  // halved as well: it ends at 195 and starts at 170, 25 wide.
  const std::vector<Case> cases = {
      {"corner of a moved panel",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 600}},
       {1, 1, 1},
       bottomRight,
       {240, -290, 50, 50}},
      {"stretch in a stretch",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-120, -280}},
       {1, 1, 1},
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
       {-290, -490, 580, 980}},
      {"corner of a half-size panel",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 600}},
       {0.5f, 0.5f, 1},
       bottomRight,
       {170, -145, 25, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiScene scene;
    RectTransform& panel = scene.Add("Panel", c.panel);
    panel.GetNode().SetLocalScale(c.panelScale);
    RectTransform& child = scene.Add(panel.GetNode(), "Child", c.child);
    ExpectRect(child.CanvasRect(), c.childCanvasRect);
  }
}

TEST(RectTransform, AnchoredRectanglesFollowTheScreenWhenItChanges) {
  UiScene scene;
  RectTransform& corner = scene.Add("Corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}});
  RectTransform& bar = scene.Add("Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}});
  ExpectRect(corner.CanvasRect(), {250, 570, 100, 50});
  // A taller phone: the canvas is now 720 x 1600.
  scene.runtime.SetScreenSize({1080, 2400});
  // No frame is run after the screen change, so the new layout must already show when it is asked
  // for. The top edge went from 640 to 800, and the corner moved up by the same 160.
  ExpectRect(corner.CanvasRect(), {250, 730, 100, 50});
  ExpectRect(bar.CanvasRect(), {-360, -800, 720, 80});
  EXPECT_EQ(corner.AnchoredPosition(), (Vec2{-10, -20}));
  // And the node itself was put there, for whoever reads the node.
  EXPECT_NEAR(corner.GetNode().LocalPosition().x, 350.0f, 1e-4f);
  // The node sits at the pivot, here the top-right corner of the rectangle: 800 - 20 = 780.
  EXPECT_NEAR(corner.GetNode().LocalPosition().y, 780.0f, 1e-4f);
}

TEST(RectTransform, ANodeMovedDirectlyKeepsItsPlaceAsItsAnchoredPosition) {
  UiScene scene;
  RectTransform& corner = scene.Add("Corner", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-50, -50}, {100, 100}});
  EXPECT_NEAR(corner.GetNode().LocalPosition().x, 310.0f, 1e-4f);
  // Moving the node rewrites the offset instead of being undone by the next layout: from the
  // corner (360, 640), the point (300, 500) is (-60, -140).
  corner.GetNode().SetLocalPosition({300.0f, 500.0f, 0.0f});
  EXPECT_NEAR(corner.AnchoredPosition().x, -60.0f, 1e-4f);
  EXPECT_NEAR(corner.AnchoredPosition().y, -140.0f, 1e-4f);
  // Still hangs from its corner after that.
  scene.runtime.SetScreenSize({1080, 2400});
  EXPECT_NEAR(corner.CanvasPosition().x, 300.0f, 1e-4f);
  // The offset of -140 is kept and measured from the new top edge: 800 - 140 = 660.
  EXPECT_NEAR(corner.CanvasPosition().y, 660.0f, 1e-4f);
}

TEST(RectTransform, ReparentingKeepsItWhereItIsOnScreen) {
  UiScene scene;
  RectTransform& panel = scene.Add("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 200}, {400, 400}});
  RectTransform& icon = scene.Add("Icon", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {60, 40}, {20, 20}});
  ASSERT_NEAR(icon.CanvasPosition().x, -300.0f, 1e-4f);
  // The anchors stay at the lower-left corner but now refer to the panel, so the offset has to
  // change for the icon to stay put.
  icon.GetNode().SetParent(&panel.GetNode());
  EXPECT_NEAR(icon.CanvasPosition().x, -300.0f, 1e-4f);
  EXPECT_NEAR(icon.CanvasPosition().y, -600.0f, 1e-4f);
  // Measured now from the panel's lower-left corner, (-100, 0).
  EXPECT_NEAR(icon.AnchoredPosition().x, -200.0f, 1e-4f);
  // The icon is at (-300, -600) on the canvas; less the panel corner (-100, 0) that is (-200,
  // -600).
  EXPECT_NEAR(icon.AnchoredPosition().y, -600.0f, 1e-4f);
}

TEST(RectTransform, SetSizeGivesThatSizeWhateverTheAnchors) {
  UiScene scene;
  RectTransform& fixed = scene.Add("Fixed", {});
  RectTransform& stretched = scene.Add("Stretched", {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  fixed.SetSize({30, 40});
  stretched.SetSize({700, 600});
  EXPECT_EQ(fixed.Size(), (Vec2{30, 40}));
  EXPECT_EQ(stretched.Size(), (Vec2{700, 600}));
  // The anchors span 720 by half of 1280, which is 640, so a size of 700 x 600 is stored as the
  // difference (-20, -40).
  EXPECT_EQ(stretched.SizeDelta(), (Vec2{-20, -40}));
}

TEST(RectTransform, CanvasPositionCanBeSetThroughAScaledTurnedParent) {
  UiScene scene;
  RectTransform& panel = scene.Add("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, -30}, {400, 400}});
  panel.GetNode().SetLocalScale({2, 2, 1});
  panel.GetNode().SetLocalRotation(90.0f);
  RectTransform& dot = scene.Add(panel.GetNode(), "Dot", {});
  // The point is given in canvas units and has to go back through the panel's position, turn and
  // scale before it can be stored: (10, 20) less the panel's (50, -30) is (-40, 50).
  dot.SetCanvasPosition({10, 20});
  EXPECT_NEAR(dot.CanvasPosition().x, 10.0f, 1e-3f);
  EXPECT_NEAR(dot.CanvasPosition().y, 20.0f, 1e-3f);
  // In the panel: turned back and halved, (-40, 50) -> (25, 20).
  EXPECT_NEAR(dot.AnchoredPosition().x, 25.0f, 1e-3f);
  EXPECT_NEAR(dot.AnchoredPosition().y, 20.0f, 1e-3f);
}

TEST(RectTransform, AnAnchoredMoveTweenDrivesIt) {
  UiScene scene;
  // Hangs by its top edge from the top of the canvas and starts 200 above it, out of view. The
  // tween takes the offset from 200 to -20, so halfway it is at 90.
  RectTransform& rect = scene.Add("Banner", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 200}, {600, 100}});
  scene.runtime.Tweens().MoveAnchoredY(rect, -20.0f, 0.5f).SetEase(engine::Ease::Linear);
  scene.runtime.RunFrames(15);
  EXPECT_NEAR(rect.AnchoredPosition().y, 90.0f, 1e-3f);
  scene.runtime.RunFrames(15);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, -20.0f);
  // The top edge ends 20 below the top of the canvas: 640 - 20 = 620.
  EXPECT_NEAR(rect.CanvasRect().YMax(), 620.0f, 1e-3f);
}

TEST(RectTransform, ASecondOneOnANodeIsReported) {
  // The capture is set up before the scene, so it is listening by the time the second component is
  // added.
  testing_support::LogCapture log;
  UiScene scene;
  RectTransform& rect = scene.Add("Twice", {});
  rect.GetNode().AddComponent<RectTransform>();
  EXPECT_TRUE(log.Contains("\"Twice\" has a second RectTransform"));
}

}  // namespace
