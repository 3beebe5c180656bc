// Scrolling the grid so its lowest row stays in the play area, and ending
// each shot's aftermath with exactly one Shoot_Done. The scroll after a shot
// is called on the mover itself, so the resolver's floating sweep (which the
// grid's UpdatePosition runs first) stays out of these cases.
#include <cmath>
#include <string>
#include <vector>

#include "GridTestSupport.h"
#include "game/grid/BubbleFactory.h"
#include "game/grid/BubbleGridMover.h"

namespace {

using engine::Vec3;
using grid_test::GameFixture;
using grid_test::kAreaBottom;
using grid_test::kAreaLeft;
using grid_test::kAreaTop;
using grid_test::Near;
using grid_test::ShootDoneCounter;

// A level whose lowest bubble is in `row` (one bubble per row down the left edge).
game::LevelJSON Column(int rows) { return GameFixture::Level(grid_test::Rows(rows, "0")); }

// The root's y for a lowest row n: the top while the grid is short enough,
// else the lowest row one bubble above the play area's bottom.
struct TargetCase {
  int lowestRow;  // -1: no bubble at all
  float y;
};

class ScrollTarget : public testing::TestWithParam<TargetCase> {};

TEST_P(ScrollTarget, KeepsTheLowestRowInThePlayArea) {
  GameFixture game;
  game.Populate(Column(GetParam().lowestRow + 1));
  EXPECT_TRUE(Near(game.Grid().GetNode().Position(), {kAreaLeft, GetParam().y, 0.0f}, 2e-5f));
}

INSTANTIATE_TEST_SUITE_P(Rows, ScrollTarget,
                         testing::Values(TargetCase{-1, kAreaTop}, TargetCase{0, kAreaTop},
                                         TargetCase{3, kAreaTop},  // b = 1.799
                                         TargetCase{8, kAreaTop},  // b = 3.964
                                         TargetCase{9, kAreaBottom + 4.397114f},
                                         TargetCase{12, kAreaBottom + 5.696152f},
                                         TargetCase{30, kAreaBottom + 13.490381f}));

TEST(ScrollTarget, EmptyLowerRowsDoNotCount) {
  GameFixture game;
  game::LevelJSON level = Column(13);
  level.bubbles.push_back({0, 0, 14, true});  // an explicitly empty row 13
  for (int col = 1; col < 11; ++col) level.bubbles.push_back({0, col, 14, true});
  game.Populate(level);
  EXPECT_NEAR(game.Grid().GetNode().Position().y, kAreaBottom + 5.696152f, 2e-5f);
  // Clearing the lowest rows brings the target down, never above the top.
  game::BubbleGridMatrix& m = game.Matrix();
  for (int row = 4; row <= 12; ++row) m.Remove(row * 11);
  EXPECT_TRUE(Near(game.Grid().Mover()->ScrollTarget(), {kAreaLeft, kAreaTop, 0.0f}, 1e-6f));
  for (int row = 0; row < 4; ++row) m.Remove(row * 11);
  EXPECT_TRUE(Near(game.Grid().Mover()->ScrollTarget(), {kAreaLeft, kAreaTop, 0.0f}, 1e-6f));
}

TEST(Scroll, WithinABubbleRadiusNothingMovesAndTheShotEndsAtOnce) {
  GameFixture game;
  game.Populate(Column(13));
  engine::Node& root = game.Grid().GetNode();
  const Vec3 settled = root.Position();
  root.SetLocalPosition(settled + Vec3{0.1f, -0.2f, 0.0f});  // 0.224 away
  ShootDoneCounter done;
  game.Grid().MarkAsShot(true);
  EXPECT_FALSE(game.Grid().IsReadyForNextShot());
  game.Grid().UpdatePosition();
  EXPECT_EQ(done.Count(), 1);
  EXPECT_FALSE(game.Grid().Mover()->IsMoving());
  EXPECT_TRUE(game.Grid().IsReadyForNextShot());
  game.Step(30);
  EXPECT_TRUE(Near(root.Position(), settled + Vec3{0.1f, -0.2f, 0.0f}, 1e-6f));
  EXPECT_EQ(done.Count(), 1);
}

// The grid of 13 rows, settled, then its 9 lowest rows cleared: the root
// comes down from bottom + 5.696 to the top, 1.366 at 4 units a second.
struct Descent {
  Vec3 from{kAreaLeft, kAreaBottom + 5.696152f, 0.0f};
  Vec3 to{kAreaLeft, kAreaTop, 0.0f};
  float duration = (kAreaBottom + 5.696152f - kAreaTop) / 4.0f;  // 0.3415 s: 21 frames
};

void ClearBelowRow3(GameFixture& game) {
  for (int row = 4; row <= 12; ++row) game.Matrix().Remove(row * 11);
}

TEST(Scroll, AMoveGoesAtFourUnitsASecondAndEndsTheShotOnceAtItsEnd) {
  GameFixture game;
  game.Populate(Column(13));
  const Descent d;
  engine::Node& root = game.Grid().GetNode();
  ASSERT_TRUE(Near(root.Position(), d.from, 2e-5f));
  ClearBelowRow3(game);
  ShootDoneCounter done;
  game.Grid().Mover()->UpdatePosition(false);
  EXPECT_TRUE(game.Grid().Mover()->IsMoving());
  EXPECT_FALSE(game.Grid().IsReadyForNextShot());
  EXPECT_TRUE(Near(root.Position(), d.from, 2e-5f));  // the first step is at the start
  for (int frame = 1; frame <= 20; ++frame) {
    game.Step();
    const float t = std::min(1.0f, static_cast<float>(frame) / 60.0f / d.duration);
    EXPECT_TRUE(Near(root.Position(), Vec3::Lerp(d.from, d.to, t), 1e-4f)) << "frame " << frame;
    EXPECT_TRUE(game.Grid().Mover()->IsMoving()) << "frame " << frame;
  }
  EXPECT_EQ(done.Count(), 0);
  game.Step();
  EXPECT_TRUE(Near(root.Position(), d.to, 0.0f));
  EXPECT_FALSE(game.Grid().Mover()->IsMoving());
  EXPECT_EQ(done.Count(), 1);
  game.Step(60);
  EXPECT_EQ(done.Count(), 1);
}

TEST(Scroll, ASecondCallDuringAMoveTakesOverAndOnlyItEndsTheShot) {
  GameFixture game;
  game.Populate(Column(13));
  const Descent d;
  engine::Node& root = game.Grid().GetNode();
  ClearBelowRow3(game);
  ShootDoneCounter done;
  game.Grid().Mover()->UpdatePosition(false);
  game.Step(8);
  const Vec3 midway = root.Position();
  ASSERT_LT(midway.y, d.from.y - 0.5f);
  // A bubble lands in row 13: the grid now wants to go up, to bottom + 6.129.
  game::Bubble& b = game.Grid().Factory()->GetBubble();
  b.SetData({}, game.Matrix().BubbleScale(), 143, 1);
  game.Matrix().GetBubbleAt(143);
  game.Matrix().Occupy(b, 143);
  game.Grid().Mover()->UpdatePosition(false);
  EXPECT_TRUE(Near(root.Position(), midway, 0.0f));  // from where it is, not from the start
  const Vec3 up{kAreaLeft, kAreaBottom + 6.129165f, 0.0f};
  game.Step(13);  // the first move would have ended here
  EXPECT_EQ(done.Count(), 0);
  EXPECT_GT(root.Position().y, midway.y);
  game.Step();
  EXPECT_EQ(done.Count(), 0);
  game.Step();  // 0.966 at 4 a second: 14.5 frames
  EXPECT_EQ(done.Count(), 1);
  EXPECT_TRUE(Near(root.Position(), up, 2e-5f));
  game.Step(60);
  EXPECT_EQ(done.Count(), 1);
}

TEST(Scroll, ASecondCallThatNeedsNoMoveEndsTheShotAtOnceAndTheFirstNever) {
  GameFixture game;
  game.Populate(Column(13));
  engine::Node& root = game.Grid().GetNode();
  ClearBelowRow3(game);
  ShootDoneCounter done;
  game.Grid().Mover()->UpdatePosition(false);
  game.Step(19);  // 0.12 from the top
  ASSERT_LT(Vec3::Distance(root.Position(), {kAreaLeft, kAreaTop, 0.0f}), 0.25f);
  game.Grid().Mover()->UpdatePosition(false);
  EXPECT_EQ(done.Count(), 1);
  EXPECT_FALSE(game.Grid().Mover()->IsMoving());
  const Vec3 stopped = root.Position();
  game.Step(30);
  EXPECT_EQ(done.Count(), 1);
  EXPECT_TRUE(Near(root.Position(), stopped, 0.0f));
}

TEST(Scroll, AStartSetsTheRootAtOnceAndEndsNoShot) {
  GameFixture game;
  game.Populate(Column(4));
  engine::Node& root = game.Grid().GetNode();
  ShootDoneCounter done;
  game.Grid().MarkAsShot(true);
  game.Populate(Column(13));  // moves a long way, at once
  EXPECT_TRUE(Near(root.Position(), {kAreaLeft, kAreaBottom + 5.696152f, 0.0f}, 2e-5f));
  EXPECT_FALSE(game.Grid().Mover()->IsMoving());
  // And it stops a move in progress, whose end is then never posted.
  ClearBelowRow3(game);
  game.Grid().Mover()->UpdatePosition(false);
  game.Step(5);
  game.Grid().Mover()->UpdatePosition(true);
  EXPECT_TRUE(Near(root.Position(), {kAreaLeft, kAreaTop, 0.0f}, 1e-6f));
  game.Step(60);
  EXPECT_EQ(done.Count(), 0);
}

TEST(Scroll, RotationModeNeverMovesTheGridAndEndsTheShotAtOnce) {
  GameFixture game;
  game::LevelJSON level = GameFixture::Level(grid_test::Rows(13, "0"), {0, 1, 0, 0});
  GameFixture::Cell(level, 5, 6, 174);
  game.Populate(level);
  engine::Node& root = game.Grid().GetNode();
  // A rotating level hangs from the play area's top-left corner, however long.
  EXPECT_TRUE(Near(root.Position(), {kAreaLeft, kAreaTop, 0.0f}, 1e-6f));
  game.Step();
  root.SetLocalPosition({0.0f, 1.0f, 0.0f});
  ShootDoneCounter done;
  game.Grid().MarkAsShot(true);
  game.Grid().Mover()->UpdatePosition(false);
  EXPECT_EQ(done.Count(), 1);
  EXPECT_FALSE(game.Grid().Mover()->IsMoving());
  game.Step(30);
  EXPECT_TRUE(Near(root.Position(), {0.0f, 1.0f, 0.0f}, 0.0f));
  EXPECT_EQ(done.Count(), 1);
}

TEST(Scroll, TheMoverRemembersTheRootWhereItWasBuilt) {
  GameFixture game;
  const game::BubbleGridMover& mover = *game.Grid().Mover();
  EXPECT_EQ(mover.RootTransform(), &game.Grid().GetNode());
  EXPECT_TRUE(Near(mover.OriginalPosition(), {0.0f, 0.0f, 0.0f}, 0.0f));
  game.Populate(Column(2));
  EXPECT_TRUE(Near(mover.OriginalPosition(), {0.0f, 0.0f, 0.0f}, 0.0f));
  engine::Node* helper = game.Grid().GetNode().Find(game::BubbleGridMover::kHelperName);
  EXPECT_NE(helper, nullptr);
}

}  // namespace
