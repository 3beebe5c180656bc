// The frame of the grid: the play area rectangle, the matrix's geometry from
// its builder, the main scene's layout, cell positions and the walls.
#include <algorithm>
#include <cmath>
#include <vector>

#include "GridTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/grid/Boundary.h"
#include "game/grid/GameBoundary.h"

namespace {

using engine::Vec3;
using game::BubbleGridMatrix;
using game::GameBoundary;
using grid_test::GameFixture;
using grid_test::Near;

// ---- GameBoundary --------------------------------------------------------------

const GameBoundary kArea({-2.5f, 3.88f, 7.0f}, {2.5f, -0.45f, -7.0f});

// The corners carry z 7 and -7, yet every derived value is a plain 2D one. The x edges mirror each
// other, so the middle is exactly 0 and plain equality holds. Height is 3.88 + 0.45 = 4.33 and the
// centre's y 1.715, sums that can round, so those use the float comparison.
TEST(GameBoundary, DerivedValuesComeFromTheTwoCornersWithZDropped) {
  EXPECT_EQ(kArea.topLeft, (engine::Vec2{-2.5f, 3.88f}));
  EXPECT_EQ(kArea.botRight, (engine::Vec2{2.5f, -0.45f}));
  EXPECT_FLOAT_EQ(kArea.center().x, 0.0f);
  EXPECT_FLOAT_EQ(kArea.center().y, (3.88f - 0.45f) / 2);
  EXPECT_EQ(kArea.botMiddle(), (engine::Vec2{0.0f, -0.45f}));
  EXPECT_EQ(kArea.topMiddle(), (engine::Vec2{0.0f, 3.88f}));
  EXPECT_EQ(kArea.botLeft(), (engine::Vec2{-2.5f, -0.45f}));
  EXPECT_EQ(kArea.topRight(), (engine::Vec2{2.5f, 3.88f}));
  EXPECT_FLOAT_EQ(kArea.width(), 5.0f);
  EXPECT_FLOAT_EQ(kArea.height(), 4.33f);
}

// The three answers are separate tests, not one classification. Reflecting looks only at x past a
// side, out of range only at y above the top. A point under the bottom, such as y -0.5, is
// therefore outside but neither of the other two, while (3, 4) is both.
struct PointCase {
  Vec3 p;
  bool inside;
  bool reflects;
  bool outOfRange;
};

class GameBoundaryPoint : public testing::TestWithParam<PointCase> {};

TEST_P(GameBoundaryPoint, TestsAgainstTheEdgesInclusively) {
  const PointCase& c = GetParam();
  EXPECT_EQ(kArea.IsPointInsideBoundary(c.p), c.inside);
  EXPECT_EQ(kArea.CanThisPointReflect(c.p), c.reflects);
  EXPECT_EQ(kArea.IsPointOutOfRange(c.p), c.outOfRange);
}

INSTANTIATE_TEST_SUITE_P(Points, GameBoundaryPoint,
                         testing::Values(PointCase{{0.0f, 1.0f, 0.0f}, true, false, false},
                                         PointCase{{-2.5f, 3.88f, 0.0f}, true, false, false},  // the corner itself
                                         PointCase{{2.5f, -0.45f, 0.0f}, true, false, false},
                                         PointCase{{-2.6f, 1.0f, 0.0f}, false, true, false},
                                         PointCase{{2.6f, 1.0f, 0.0f}, false, true, false},
                                         PointCase{{0.0f, 3.9f, 0.0f}, false, false, true},
                                         PointCase{{0.0f, -0.5f, 0.0f}, false, false, false},
                                         PointCase{{3.0f, 4.0f, 0.0f}, false, true, true}));

// A point past a wall comes back by the distance it overshot: x becomes twice the wall's x minus
// the old x. For -2.7 that is -5 + 2.7 = -2.3, for 2.9 it is 5 - 2.9 = 2.1. Both y and z are kept.
struct ReflectCase {
  Vec3 p;
  Vec3 direction;
  Vec3 point;         // mirrored back inside
  Vec3 newDirection;  // x always turned
};

class GameBoundaryReflect : public testing::TestWithParam<ReflectCase> {};

TEST_P(GameBoundaryReflect, MirrorsAPointPastASideWallAndTurnsTheDirection) {
  const ReflectCase& c = GetParam();
  // GetReflectionPoint turns the direction it is given in place, so the test hands it a copy; the
  // parameter itself is const.
  Vec3 direction = c.direction;
  EXPECT_TRUE(Near(kArea.GetReflectionPoint(c.p, direction), c.point, 1e-5f));
  // Zero tolerance: turning x is a pure change of sign and must not rescale the direction.
  EXPECT_TRUE(Near(direction, c.newDirection, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Points, GameBoundaryReflect,
    testing::Values(ReflectCase{{-2.7f, 1.0f, 0.0f}, {-0.6f, 0.8f, 0.0f}, {-2.3f, 1.0f, 0.0f}, {0.6f, 0.8f, 0.0f}},
                    ReflectCase{{2.9f, 2.0f, 0.5f}, {0.6f, 0.8f, 0.0f}, {2.1f, 2.0f, 0.5f}, {-0.6f, 0.8f, 0.0f}},
                    // Inside, the point stays but the direction still turns.
                    ReflectCase{{1.0f, 2.0f, 0.0f}, {0.6f, 0.8f, 0.0f}, {1.0f, 2.0f, 0.0f}, {-0.6f, 0.8f, 0.0f}}));

// ---- the matrix's builder --------------------------------------------------------

struct BuilderCase {
  // Columns in a row. The outer columns' centres lie on the area's two sides, so the width is
  // split into one gap fewer than there are columns: 5 / (11 - 1) = 0.5, 4 / (9 - 1) = 0.5, 2 / (5
  // - 1) = 0.5.
  int width;
  Vec3 topLeft;
  Vec3 botRight;
  // The picture's unscaled width; the scale must bring it to one bubble size, so 0.5 / 0.72 gives
  // about 0.694.
  float pictureWidth;
  float size;
};

class MatrixBuilder : public testing::TestWithParam<BuilderCase> {};

TEST_P(MatrixBuilder, DerivesTheBubbleSizesFromTheWidthAndTheArea) {
  const BuilderCase& c = GetParam();
  BubbleGridMatrix::Builder builder;
  BubbleGridMatrix& m =
      builder.SetWidth(c.width).SetGameBoundary(c.topLeft, c.botRight).SetSpriteScale(c.pictureWidth).Build();
  EXPECT_EQ(m.GridWidth(), c.width);
  EXPECT_FLOAT_EQ(m.BubbleSize(), c.size);
  EXPECT_FLOAT_EQ(m.BubbleRadius(), c.size / 2);
  // The collision circle is smaller than the drawn one: 0.4 of the size against a drawn radius of
  // 0.5, so neighbouring bubbles one size apart leave a gap between their circles.
  EXPECT_FLOAT_EQ(m.BubblePhysicRadius(), c.size * 0.4f);
  EXPECT_FLOAT_EQ(m.BubblePhysicSize(), c.size * 0.8f);
  EXPECT_FLOAT_EQ(m.BubbleScale().x, c.size / c.pictureWidth);
  EXPECT_EQ(m.BubbleScale().x, m.BubbleScale().y);
  EXPECT_EQ(m.BubbleScale().x, m.BubbleScale().z);
  // The corners are stored in the order given, only without z. The case with its corners swapped
  // left to right keeps them swapped, although its bubble size comes out positive.
  EXPECT_EQ(m.GameplayArea().topLeft, c.topLeft.XY());
  EXPECT_EQ(m.GameplayArea().botRight, c.botRight.XY());
}

INSTANTIATE_TEST_SUITE_P(Sizes, MatrixBuilder,
                         testing::Values(BuilderCase{11, {-2.5f, 3.88f, 0}, {2.5f, -0.45f, 0}, 0.72f, 0.5f},
                                         // Only the width between the corners counts, whichever way round.
                                         BuilderCase{11, {2.5f, 3.0f, 1}, {-2.5f, 0.0f, 2}, 0.5f, 0.5f},
                                         BuilderCase{9, {0.0f, 0.0f, 0}, {4.0f, -3.0f, 0}, 1.0f, 0.5f},
                                         BuilderCase{5, {-1.0f, 0.0f, 0}, {1.0f, -1.0f, 0}, 0.25f, 0.5f}));

// Growth happens in rows of 11 and starts from an empty list: 40 lies in row 3, so four rows make
// 44. Asking for 5 after 32 adds nothing, since 33 cells already cover it.
struct GrowthCase {
  std::vector<int> asked;  // indices looked at in turn
  int length;              // the list's length afterwards
};

class MatrixGrowth : public testing::TestWithParam<GrowthCase> {};

// GetBubbleAt is not a pure read: it returns null for an empty cell but also creates the cells up
// to it. Code that holds the list's size or iterators across such a call must allow for that.
TEST_P(MatrixGrowth, LookingPastTheEndAddsWholeRowsUpToTheIndex) {
  BubbleGridMatrix::Builder builder;
  BubbleGridMatrix& m = builder.SetWidth(11).Build();
  for (int index : GetParam().asked) EXPECT_EQ(m.GetBubbleAt(index), nullptr);
  EXPECT_EQ(static_cast<int>(m.bubbleList().size()), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(Lengths, MatrixGrowth,
                         testing::Values(GrowthCase{{0}, 11}, GrowthCase{{10}, 11}, GrowthCase{{11}, 22},
                                         GrowthCase{{0, 40}, 44}, GrowthCase{{32, 5}, 33},
                                         GrowthCase{{-1}, 0},  // no negative cells
                                         GrowthCase{{3, 1, 2}, 11}));

// ---- the main scene's layout -----------------------------------------------------

TEST(MainSceneLayout, TheGridHangsUnderTheHudFiveUnitsWideWithHexagonalRows) {
  // No level is populated here, so these values come from the scene's setup alone.
  GameFixture game;
  const BubbleGridMatrix& m = game.Matrix();
  EXPECT_EQ(m.GridWidth(), 11);
  EXPECT_FLOAT_EQ(m.BubbleSize(), 0.5f);
  EXPECT_FLOAT_EQ(m.BubbleRadius(), 0.25f);
  EXPECT_FLOAT_EQ(m.BubblePhysicRadius(), 0.2f);
  EXPECT_FLOAT_EQ(m.BubblePhysicSize(), 0.4f);
  EXPECT_NEAR(m.BubbleScale().x, 0.694444f, 1e-5f);
  EXPECT_NEAR(m.DistanceRatioPerRow(), std::sqrt(3.0f) / 2, 1e-6f);
  EXPECT_FLOAT_EQ(m.GameplayArea().Left(), -2.5f);
  EXPECT_FLOAT_EQ(m.GameplayArea().Right(), 2.5f);
  EXPECT_FLOAT_EQ(m.GameplayArea().Top(), 3.88f);
  // 4.330127 is five times the row ratio 0.8660254, which puts the bottom near -0.45.
  EXPECT_NEAR(m.GameplayArea().Bottom(), 3.88f - 4.330127f, 1e-5f);
  EXPECT_FLOAT_EQ(m.MaxTopPosition(), 3.88f);
  EXPECT_EQ(m.Root(), &game.Grid().GetNode());
}

TEST(MainSceneLayout, TheWallsStandOnTheFieldsSides) {
  GameFixture game;
  // The walls are moved during a frame, so they can only be read after a step.
  game.Step();
  const game::Boundary& walls = *game.Grid().WallBoundary();
  EXPECT_FLOAT_EQ(walls.BoundaryLeft(), -2.8125f);
  EXPECT_FLOAT_EQ(walls.BoundaryRight(), 2.8125f);
  EXPECT_FLOAT_EQ(walls.BoundaryTop(), 5.0f);
  EXPECT_FLOAT_EQ(walls.BoundaryBot(), -4.0f);
}

// Populating comes first because it settles the root at the area's top-left corner; until then the
// root is at the origin and every expected position would be off.
TEST(CellPosition, OddRowsSitHalfABubbleRightAndRowsFollowTheRowRatio) {
  GameFixture game;
  game.Populate(GameFixture::Level({"0"}));
  const BubbleGridMatrix& m = game.Matrix();
  // 23 is column 1 of row 2; 12 is column 1 of row 1, S/2 right of 1.
  EXPECT_TRUE(Near(m.GetBubblePosition(23), {-2.0f, 3.88f - 2 * grid_test::kRow, 0.0f}, 1e-5f));
  EXPECT_FLOAT_EQ(m.GetBubblePosition(12).x - m.GetBubblePosition(1).x, 0.25f);
  EXPECT_NEAR(m.GetBubblePosition(1).y - m.GetBubblePosition(12).y, 0.4330127f, 1e-5f);
  EXPECT_TRUE(Near(m.GetBubblePosition(0), {-2.5f, 3.88f, 0.0f}, 0.0f));
  // Column 10 of an odd row: -2.5 + 10 * 0.5 + 0.25 = 2.75. The position is still computed, though
  // this lies beyond the play area's right side at 2.5.
  EXPECT_TRUE(Near(m.GetBubblePosition(21), {2.75f, 3.88f - grid_test::kRow, 0.0f}, 1e-5f));
  // The root's position carries every cell; its rotation does not.
  game.Grid().GetNode().SetLocalPosition({-1.0f, 2.0f, 0.0f});
  // With the root moved to (-1, 2), cell 23 must be at x -1 + 0.5 and y 2 - 0.866. Had the 30
  // degrees counted, both would differ.
  game.Grid().GetNode().SetLocalRotation(30.0f);
  EXPECT_TRUE(Near(m.GetBubblePosition(23), {-0.5f, 2.0f - 2 * grid_test::kRow, 0.0f}, 1e-5f));
}

// ---- the walls -------------------------------------------------------------------

struct WallCase {
  // The expected side is the smaller of the view's half-width and the field's. Half-width is
  // half-height times width over height: 5 * 720 / 960 = 3.75 is cut to 2.8125, while 5 * 540 /
  // 1200 = 2.25 stays.
  engine::Vec2 screen;  // the screen the camera shows
  float halfHeight;     // its orthographic half-height
  float side;           // where the side walls go
};

// The field the walls keep to, as the main scene lays it out.
constexpr float kFieldHalfWidth = 2.8125f;

class BoundaryWalls : public testing::TestWithParam<WallCase> {};

TEST_P(BoundaryWalls, WallsGoToTheFieldAndTheViewsTopOneFrameAfterTheFirst) {
  engine::Runtime runtime;
  runtime.SetScreenSize(GetParam().screen);
  engine::Node& cameraNode = runtime.CreateNode("MainCamera");
  auto& camera = cameraNode.AddComponent<engine::Camera>();
  camera.orthographicSize = GetParam().halfHeight;
  engine::Node& holder = runtime.CreateNode("Walls");
  // The holder is raised by 1 so that local and world heights differ: the top wall at local 4
  // reads 5, the bottom one at local -5 reads -4.
  holder.SetPosition({0.0f, 1.0f, 0.0f});
  game::Boundary& b = holder.AddComponent<game::Boundary>();
  b.fieldHalfWidth = kFieldHalfWidth;
  auto wall = [&](const char* name, Vec3 at) {
    engine::Node& n = runtime.CreateNode(name, &holder);
    n.SetLocalPosition(at);
    return &n;
  };
  b.left = wall("Left", {-1.0f, 2.0f, 0.0f});
  b.right = wall("Right", {1.0f, 2.0f, 0.0f});
  b.top = wall("Top", {0.5f, 4.0f, 0.0f});
  b.bot = wall("Bot", {0.5f, -5.0f, 0.0f});

  runtime.Step();  // the first frame: nothing moves yet
  EXPECT_FLOAT_EQ(b.BoundaryLeft(), -1.0f);
  EXPECT_FLOAT_EQ(b.BoundaryRight(), 1.0f);
  EXPECT_FLOAT_EQ(b.BoundaryTop(), 5.0f);
  runtime.Step();
  const float side = GetParam().side;
  // The side walls are also brought to world y 0 from their starting height of 3, so the test
  // compares whole positions rather than x alone.
  EXPECT_TRUE(Near(b.left->Position(), {-side, 0.0f, 0.0f}, 1e-5f));
  EXPECT_TRUE(Near(b.right->Position(), {side, 0.0f, 0.0f}, 1e-5f));
  EXPECT_NEAR(b.BoundaryLeft(), -side, 1e-5f);
  EXPECT_NEAR(b.BoundaryRight(), side, 1e-5f);
  // The top wall stands on the top of the view, the bottom one stays.
  EXPECT_FLOAT_EQ(b.BoundaryTop(), GetParam().halfHeight);
  EXPECT_FLOAT_EQ(b.BoundaryBot(), -4.0f);

  // The window turns into a narrower shape: the walls follow in the next
  // frame, to the view's edges now.
  runtime.SetScreenSize({GetParam().screen.x, GetParam().screen.y * 2.0f});
  // The half-height is set back to 5 for every case, so the 6.25 one also shows the top wall
  // coming down with the view.
  camera.orthographicSize = 5.0f;
  runtime.Step();
  // Doubling the height halves the view's width: 540 by 1920 gives 5 * 540 / 1920 = 1.40625. In
  // each case the result is under 2.8125, so the field's limit does not come into play and the
  // left wall can be compared without it.
  const float halfWidth = 5.0f * GetParam().screen.x / (GetParam().screen.y * 2.0f);
  EXPECT_NEAR(b.BoundaryRight(), std::min(halfWidth, kFieldHalfWidth), 1e-4f);
  EXPECT_NEAR(b.BoundaryLeft(), -halfWidth, 1e-4f);
  EXPECT_FLOAT_EQ(b.BoundaryTop(), 5.0f);
}

// 9:16 as designed, 3:4 (wider: the view is wider than the field, which
// stays), 9:20 (taller: the fit makes the camera see 12.5 units) and 9:20
// seen with the design's height, narrower than the field: the walls come in
// to the view's edges.
INSTANTIATE_TEST_SUITE_P(Cameras, BoundaryWalls,
                         testing::Values(WallCase{{540.0f, 960.0f}, 5.0f, 2.8125f},
                                         WallCase{{720.0f, 960.0f}, 5.0f, 2.8125f},
                                         WallCase{{540.0f, 1200.0f}, 6.25f, 2.8125f},
                                         WallCase{{540.0f, 1200.0f}, 5.0f, 2.25f}));

}  // namespace
