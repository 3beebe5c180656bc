// Rotating levels: the grid hangs from its centre dog, turns when a shot
// lands by where and how it hit, slows to a stop within a second, and
// sweeps what it turns onto a wall.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GridTestSupport.h"
#include "game/grid/BubbleFactory.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::Bubble;
using game::BubbleGridManager;
using grid_test::GameFixture;
using grid_test::Near;

// ---- which way ---------------------------------------------------------------------

struct DirectionCase {
  const char* name;
  Vec2 from;
  Vec2 to;
  int direction;  // 1 counter-clockwise, -1 clockwise
};

class DirectionRotate : public testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionRotate, BySideOfTheCentreAndWayOfTravel) {
  const Vec2 origin{1.0f, 2.0f};
  EXPECT_EQ(BubbleGridManager::DirectionRotate(origin, origin + GetParam().from, origin + GetParam().to),
            GetParam().direction);
}

INSTANTIATE_TEST_SUITE_P(Shots, DirectionRotate,
                         testing::Values(DirectionCase{"LeftGoingUp", {-1, -1}, {-1, 0}, -1},
                                         DirectionCase{"RightGoingUp", {1, -1}, {1, 0}, 1},
                                         DirectionCase{"LeftGoingDown", {-1, 1}, {-1, 0}, 1},
                                         DirectionCase{"RightGoingDown", {1, 1}, {1, 0}, -1},
                                         // Where the line crosses the centre's height decides, not where it starts.
                                         DirectionCase{"StartsRightCrossesLeft", {0.5f, -1}, {0.0f, -0.5f}, -1},
                                         DirectionCase{"StartsLeftCrossesRight", {-0.5f, -1}, {0.0f, -0.5f}, 1},
                                         DirectionCase{"ThroughTheCentreCountsAsRight", {0, -1}, {0, 0}, 1},
                                         // No crossing point: the comparison with it is false.
                                         DirectionCase{"AlongTheCentresHeight", {-1, 0}, {1, 0}, -1},
                                         DirectionCase{"NoDirection", {-1, -1}, {-1, -1}, -1}),
                         [](const testing::TestParamInfo<DirectionCase>& p) { return std::string(p.param.name); });

TEST(DirectionRotateNaN, ANotANumberComparesFalse) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // No side, but the way of travel still counts.
  EXPECT_EQ(BubbleGridManager::DirectionRotate({0, 0}, {nan, -1}, {nan, 0}), 1);
  EXPECT_EQ(BubbleGridManager::DirectionRotate({0, 0}, {-1, nan}, {-1, nan}), -1);
}

// ---- the turn --------------------------------------------------------------------

// A small rotating level: the centre dog at cell 37, bubbles at 25, 26, 35,
// 38, 47 and 48.
game::LevelJSON RotatingLevel() {
  game::LevelJSON level = GameFixture::Level({"", "", "...00", "..0..1", "...22"}, {0, 1, 0, 0});
  GameFixture::Cell(level, 4, 3, 174);
  return level;
}

// Boots the level and lets the centre take the bubbles.
void Boot(GameFixture& game, const game::LevelJSON& level) {
  game.Populate(level);
  game.Step();
  ASSERT_TRUE(game.Grid().IsGridRotation());
  ASSERT_NE(game.Grid().BubbleInCenter(), nullptr);
}

engine::Node& Turning(GameFixture& game) { return *game.Grid().Factory()->SpawnRootRotation(); }
Vec3 Centre(GameFixture& game) { return Turning(game).Position(); }

// The whole turn of one landing: (P - centre, D) -> degrees.
float TotalTurn(Vec3 v, Vec3 d) {
  GameFixture game;
  Boot(game, RotatingLevel());
  game.Grid().Rotation(Centre(game) + v, d);
  game.Step(70);
  EXPECT_FALSE(game.Grid().IsRotating());
  return Turning(game).LocalRotation();
}

TEST(Rotation, TurnsTheGridAroundItsCentreSlowingToAStopWithinASecond) {
  GameFixture game;
  Boot(game, RotatingLevel());
  BubbleGridManager& grid = game.Grid();
  Bubble& centre = *grid.BubbleInCenter();
  Bubble& other = *game.At(26);
  const Vec3 o = Centre(game);
  EXPECT_TRUE(Near(o, centre.GetNode().Position(), 1e-5f));
  const float radius = Vec3::Distance(other.GetNode().Position(), o);

  grid.Rotation(o + Vec3{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  EXPECT_TRUE(grid.IsRotating());
  EXPECT_FALSE(grid.IsReadyForNextShot());
  float last = Turning(game).LocalRotation();
  float lastStep = last;
  EXPECT_GT(last, 0.0f);  // the first turn is in the frame of the landing
  for (int frame = 1; frame < 60; ++frame) {
    game.Step();
    const float now = Turning(game).LocalRotation();
    const float step = now - last;
    EXPECT_GT(step, 0.0f) << "frame " << frame;
    EXPECT_LT(step, lastStep) << "frame " << frame;  // slowing down
    last = now;
    lastStep = step;
    EXPECT_TRUE(grid.IsRotating()) << "frame " << frame;
    // The grid turns as one about the centre, and the centre stays upright.
    EXPECT_NEAR(Vec3::Distance(other.GetNode().Position(), o), radius, 1e-4f);
    EXPECT_NEAR(centre.GetNode().Rotation(), 0.0f, 1e-4f);
    EXPECT_TRUE(Near(centre.GetNode().Position(), o, 1e-4f));
  }
  game.Step();  // a second after the landing
  EXPECT_FALSE(grid.IsRotating());
  EXPECT_TRUE(grid.IsReadyForNextShot());
  const float total = Turning(game).LocalRotation();
  EXPECT_EQ(total, last);
  game.Step(30);
  EXPECT_EQ(Turning(game).LocalRotation(), total);
  // A force of 2 (one unit from the centre, square on) turns it about 23 degrees.
  EXPECT_GT(total, 20.0f);
  EXPECT_LT(total, 27.0f);
}

struct ForceCase {
  const char* name;
  Vec3 v;       // the landing, from the centre
  Vec3 d;       // the shot's direction
  float ratio;  // of the turn of a square hit one unit right of the centre going up
};

class RotationForce : public testing::TestWithParam<ForceCase> {};

TEST_P(RotationForce, GrowsWithDistanceAndObliquenessWithAFifteenDegreeFloor) {
  static const float reference = TotalTurn({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  ASSERT_GT(reference, 1.0f);
  EXPECT_NEAR(TotalTurn(GetParam().v, GetParam().d) / reference, GetParam().ratio, 2e-4f);
}

const float kSin15 = 0.25881904f;

INSTANTIATE_TEST_SUITE_P(
    Hits, RotationForce,
    testing::Values(ForceCase{"LeftGoingUpTurnsClockwise", {-1, 0, 0}, {0, 1, 0}, -1.0f},
                    ForceCase{"RightGoingDownTurnsClockwise", {1, 0, 0}, {0, -1, 0}, -1.0f},
                    ForceCase{"LeftGoingDown", {-1, 0, 0}, {0, -2, 0}, 1.0f},  // the shot's speed does not count
                    ForceCase{"TwiceAsFar", {2, 0, 0}, {0, 1, 0}, 2.0f},
                    ForceCase{"Oblique", {1, 0, 0}, {-1, 1, 0}, 0.70710678f},
                    ForceCase{"CloserAndOblique", {0.5f, -0.5f, 0}, {0, 2, 0}, 0.5f},
                    ForceCase{"StraightAtTheCentre", {0, -1, 0}, {0, 1, 0}, kSin15},
                    ForceCase{"NearlyStraightAtTheCentre", {0, -1, 0}, {0.17364818f, 0.98480775f, 0}, kSin15},
                    ForceCase{"StraightAway", {0, -1, 0}, {0, -1, 0}, -kSin15},
                    ForceCase{"NearlyStraightAway", {0, -1, 0}, {0.17364818f, -0.98480775f, 0}, kSin15},
                    ForceCase{"ThirtyDegrees", {0, -1, 0}, {0.5f, -0.8660254f, 0}, 0.5f},
                    ForceCase{"NoDirection", {0, -1, 0}, {0, 0, 0}, -kSin15}),
    [](const testing::TestParamInfo<ForceCase>& p) { return std::string(p.param.name); });

TEST(Rotation, ANewLandingRestartsTheTurn) {
  const float full = TotalTurn({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  GameFixture game;
  Boot(game, RotatingLevel());
  BubbleGridManager& grid = game.Grid();
  const Vec3 o = Centre(game);
  grid.Rotation(o + Vec3{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  game.Step(30);
  const float before = Turning(game).LocalRotation();
  grid.Rotation(o + Vec3{-1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});  // the other way
  EXPECT_LT(Turning(game).LocalRotation(), before);
  game.Step(40);  // the first turn's second is over; the second's is not
  EXPECT_TRUE(grid.IsRotating());
  game.Step(20);
  EXPECT_FALSE(grid.IsRotating());
  // The second turn undid the first's start and went on the other way alone.
  EXPECT_NEAR(Turning(game).LocalRotation() - before, -full, 1e-3f);
}

TEST(Rotation, AShotLandingOnARotatingGridStartsATurn) {
  GameFixture game;
  Boot(game, RotatingLevel());
  BubbleGridManager& grid = game.Grid();
  Bubble& shot = grid.Factory()->GetBubble();
  EXPECT_EQ(shot.GetNode().Parent(), &Turning(game));
  shot.SetData({}, game.Matrix().BubbleScale(), 0, 1);
  const Vec3 landing = game.Matrix().GetBubblePosition(36);
  grid.Occupy(shot, 36, landing, {0.2f, 1.0f, 0.0f});
  EXPECT_EQ(game.At(36), &shot);
  EXPECT_EQ(shot.Index(), 36);
  EXPECT_TRUE(grid.IsRotating());
  EXPECT_NE(Turning(game).LocalRotation(), 0.0f);
  game.Step(61);
  EXPECT_FALSE(grid.IsRotating());
}

// ---- the walls -------------------------------------------------------------------

struct WallCase {
  const char* name;
  int centre;  // cells
  int bubble;
  int keeper;  // a top-row bubble the turn keeps inside
  Vec3 v;      // the landing, from the centre
  Vec3 d;
};

class RotationWalls : public testing::TestWithParam<WallCase> {};

bool CrossesAWall(const Bubble& b) {
  const Vec3 p = b.GetNode().Position();
  const float r = 0.25f;
  return p.x - r < -grid_test::kWall || p.x + r > grid_test::kWall || p.y + r > 5.0f || p.y - r < -4.0f + 1.4f;
}

TEST_P(RotationWalls, ABubbleTurnedOntoAWallIsSweptAfterThatTurn) {
  GameFixture game;
  const WallCase& c = GetParam();
  // A goal out of reach and a top-row bubble that stays inside: whatever the
  // sweep of what is left hanging does, the level goes on.
  game::LevelJSON level = GameFixture::Level({}, {0, 9, 0, 0});
  GameFixture::Cell(level, c.centre % 11, c.centre / 11, 174);
  GameFixture::Cell(level, c.bubble % 11, c.bubble / 11, 1);
  GameFixture::Cell(level, c.keeper % 11, c.keeper / 11, 2);
  Boot(game, level);
  Bubble* b = game.At(c.bubble);
  ASSERT_NE(b, nullptr);
  ASSERT_FALSE(CrossesAWall(*b));
  game.Step();  // the walls have their places

  game.Grid().Rotation(Centre(game) + c.v, c.d);
  bool swept = false;
  for (int frame = 1; frame <= 62 && !swept; ++frame) {
    const bool crossing = CrossesAWall(*b);
    game.Step();
    swept = game.At(c.bubble) == nullptr;
    EXPECT_EQ(swept, crossing) << "frame " << frame;
  }
  EXPECT_TRUE(swept);
  EXPECT_FALSE(b->IsActive());
  ASSERT_NE(game.At(c.keeper), nullptr);
  EXPECT_FALSE(CrossesAWall(*game.At(c.keeper)));
}

INSTANTIATE_TEST_SUITE_P(Walls, RotationWalls,
                         testing::Values(WallCase{"Top", 27, 32, 5, {2.5f, 0, 0}, {0, 1, 0}},
                                         WallCase{"NearTheBottom", 115, 120, 0, {2.5f, 0, 0}, {0, -1, 0}},
                                         WallCase{"Left", 76, 0, 10, {2, 0, 0}, {0, 1, 0}},
                                         WallCase{"Right", 66, 10, 0, {2, 0, 0}, {0, -1, 0}}),
                         [](const testing::TestParamInfo<WallCase>& p) { return std::string(p.param.name); });

TEST(RotationWalls, WhatStaysInsideStays) {
  GameFixture game;
  Boot(game, grid_test::AssetLevel(game.Runtime(), 10));
  game.Step();
  std::vector<Bubble*> before;
  for (Bubble* b : game.Matrix().bubbleList()) {
    if (b != nullptr) before.push_back(b);
  }
  // A gentle turn: nothing of this level comes near a wall.
  game.Grid().Rotation(Centre(game) + Vec3{0.5f, -0.5f, 0.0f}, {0.0f, 1.0f, 0.0f});
  game.Step(61);
  int left = 0;
  for (Bubble* b : game.Matrix().bubbleList()) {
    if (b == nullptr) continue;
    ++left;
    EXPECT_FALSE(CrossesAWall(*b));
    EXPECT_TRUE(b->IsActive());
  }
  EXPECT_EQ(left, static_cast<int>(before.size()));
}

}  // namespace
