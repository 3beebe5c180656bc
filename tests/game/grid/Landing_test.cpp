// Where a shot snaps in: the free cell next to the bubble it touched, or a
// top-row cell when it touched nothing.
#include <cmath>
#include <set>
#include <vector>

#include "GridTestSupport.h"
#include "game/grid/BubbleFactory.h"

namespace {

using engine::Vec3;
using game::Bubble;
using grid_test::CellAt;
using grid_test::GameFixture;
using grid_test::Near;

// Shots from every direction, one bubble size from the touched bubble's
// centre: the cells they land in.
std::set<int> LandingCells(game::BubbleGridMatrix& m, const Bubble& touched, bool byIndex) {
  std::set<int> cells;
  const Vec3 centre = touched.GetNode().Position();
  for (int degrees = 0; degrees < 360; degrees += 5) {
    const float a = static_cast<float>(degrees) * 3.14159265f / 180.0f;
    const Vec3 shot = centre + Vec3{0.5f * std::cos(a), 0.5f * std::sin(a), 0.0f};
    int index = -2;
    const Vec3 at = byIndex ? m.GetNearestAvaiablePosition(touched.Index(), shot, index)
                            : m.GetNearestAvaiablePosition(touched, shot, index);
    if (index >= 0) {
      cells.insert(index);
      EXPECT_TRUE(Near(at, CellAt(index), 1e-4f)) << "cell " << index;
    } else {
      EXPECT_EQ(at, shot);
    }
  }
  return cells;
}

struct RingCase {
  int touched;
  std::set<int> cells;
};

class LandingRing : public testing::TestWithParam<RingCase> {};

TEST_P(LandingRing, AShotLandsOnlyInTheFreeInRangeCellsAroundTheTouchedBubble) {
  GameFixture game;
  game::LevelJSON level = GameFixture::Level({});
  GameFixture::Cell(level, GetParam().touched % 11, GetParam().touched / 11, 2);
  game.Populate(level);
  Bubble* touched = game.At(GetParam().touched);
  ASSERT_NE(touched, nullptr);
  EXPECT_EQ(LandingCells(game.Matrix(), *touched, false), GetParam().cells);
  EXPECT_EQ(LandingCells(game.Matrix(), *touched, true), GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(Cells, LandingRing,
                         testing::Values(RingCase{12, {1, 2, 11, 13, 23, 24}},    // odd row
                                         RingCase{25, {13, 14, 24, 26, 35, 36}},  // even row
                                         RingCase{0, {1, 11}}, RingCase{11, {0, 1, 12, 22, 23}},
                                         // Column 10 of an odd row (21, 43) is never offered.
                                         RingCase{20, {9, 10, 19, 31, 32}}, RingCase{10, {9, 20}},
                                         RingCase{32, {20, 31, 42}}));

TEST(Landing, AShotAtAnOddRowsColumnTenLandsBesideIt) {
  GameFixture game;
  game.Populate(GameFixture::Level({"", ".........0"}));  // cell 20
  int index = -2;
  game.Matrix().GetNearestAvaiablePosition(*game.At(20), CellAt(21) - Vec3{0.05f, 0.0f, 0.0f}, index);
  EXPECT_TRUE(index == 10 || index == 32) << index;
}

TEST(Landing, LookingAtTheRingMakesItsCells) {
  GameFixture game;
  game.Populate(GameFixture::Level({"", "...0"}));  // cell 14, the list ends there
  ASSERT_EQ(game.Matrix().bubbleList().size(), 15u);
  int index = -2;
  game.Matrix().GetNearestAvaiablePosition(*game.At(14), CellAt(26), index);
  EXPECT_EQ(index, 26);
  // Cell 15 adds a row's worth (26 cells), then cell 26 another.
  EXPECT_EQ(game.Matrix().bubbleList().size(), 37u);
}

TEST(Landing, AFullRingGivesBackTheShotAndNoCell) {
  GameFixture game;
  game.Populate(GameFixture::Level({".00", "000", ".00"}));  // 12 and its six neighbours
  const Vec3 shot = CellAt(12) + Vec3{0.1f, 0.2f, 0.3f};
  int index = 7;
  EXPECT_EQ(game.Matrix().GetNearestAvaiablePosition(*game.At(12), shot, index), shot);
  EXPECT_EQ(index, -1);
  index = 7;
  EXPECT_EQ(game.Matrix().GetNearestAvaiablePosition(12, shot, index), shot);
  EXPECT_EQ(index, -1);
}

TEST(Landing, AirCountsAsAFreeCell) {
  GameFixture game;
  game::LevelJSON level = GameFixture::Level({".00", "000", ".00"});
  GameFixture::Cell(level, 2, 0, 131);  // cell 2
  GameFixture::Cell(level, 0, 1, 102);  // cell 11: steel is not free
  game.Populate(level);
  int index = -2;
  EXPECT_TRUE(Near(game.Matrix().GetNearestAvaiablePosition(*game.At(12), CellAt(2) + Vec3{0.05f, 0, 0}, index),
                   CellAt(2), 1e-5f));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(game.Matrix().GetNearestAvaiablePosition(*game.At(12), CellAt(11), index), CellAt(11));
  EXPECT_EQ(index, -1);
}

TEST(Landing, NothingWithinOneBubbleSizeIsNoLanding) {
  GameFixture game;
  game.Populate(GameFixture::Level({"", "", "...0"}));
  const Vec3 shot = CellAt(25) + Vec3{0.0f, -1.0f, 0.0f};
  int index = 3;
  EXPECT_EQ(game.Matrix().GetNearestAvaiablePosition(*game.At(25), shot, index), shot);
  EXPECT_EQ(index, -1);
}

struct TieCase {
  float dx;  // the shot, right of the touched bubble's centre
  int cell;
};

class LandingTie : public testing::TestWithParam<TieCase> {};

TEST_P(LandingTie, AtEqualDistanceTheEarlierRingCellWins) {
  GameFixture game;
  // Cell 25 with only its left (24) and right (26) neighbours free: both
  // exactly one bubble size from its centre.
  game.Populate(GameFixture::Level({"", "..00", "...0", "..00"}));
  Bubble& touched = *game.At(25);
  const Vec3 shot = touched.GetNode().Position() + Vec3{GetParam().dx, 0.0f, 0.0f};
  int index = -2;
  game.Matrix().GetNearestAvaiablePosition(touched, shot, index);
  EXPECT_EQ(index, GetParam().cell);
  game.Matrix().GetNearestAvaiablePosition(25, shot, index);
  EXPECT_EQ(index, GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(Shots, LandingTie,
                         testing::Values(TieCase{0.0f, 24}, TieCase{0.01f, 26}, TieCase{-0.01f, 24}));

// ---- the top row -----------------------------------------------------------------

struct TopCase {
  float dx;  // the shot's x right of the root
  int index;
};

class LandingAtTop : public testing::TestWithParam<TopCase> {};

TEST_P(LandingAtTop, RoundsToWholeBubbleSizesHalvesToEven) {
  GameFixture game;
  game.Populate(GameFixture::Level({"0"}));
  game.Grid().GetNode().SetLocalPosition({-2.0f, 3.0f, 0.0f});
  Vec3 shot{-2.0f + GetParam().dx, 2.7f, 0.4f};
  int index = -99;
  game.Matrix().GetAvaiablePositionAtTop(shot, index);
  EXPECT_EQ(index, GetParam().index);
  EXPECT_TRUE(Near(shot, {-2.0f + 0.5f * static_cast<float>(GetParam().index), 3.0f, 0.4f}, 1e-6f));
}

INSTANTIATE_TEST_SUITE_P(Shots, LandingAtTop,
                         testing::Values(TopCase{1.25f, 2}, TopCase{1.75f, 4}, TopCase{0.75f, 2}, TopCase{0.2f, 0},
                                         TopCase{2.26f, 5}, TopCase{5.0f, 10},
                                         // Off the row: the caller checks the range.
                                         TopCase{-0.3f, -1}, TopCase{5.3f, 11}));

// ---- a turned grid ---------------------------------------------------------------

struct TurnCase {
  float degrees;
  int cell;  // a neighbour of the touched bubble (cell 37) whose place is freed
};

class LandingOnTurnedGrid : public testing::TestWithParam<TurnCase> {};

TEST_P(LandingOnTurnedGrid, TheRingTurnsWithTheGrid) {
  GameFixture game;
  // A rotating level: the centre dog at cell 49 and bubbles around cell 37.
  game::LevelJSON level = GameFixture::Level({"", "", "....00", "...000", "....0"}, {0, 1, 0, 0});
  GameFixture::Cell(level, 5, 4, 174);
  game.Populate(level);
  game.Step();  // the centre takes the bubbles
  ASSERT_TRUE(game.Grid().IsGridRotation());
  game.Grid().Factory()->SpawnRootRotation()->SetLocalRotation(GetParam().degrees);

  // The freed cell's bubble still shows where that cell now lies on screen.
  Bubble* freed = game.At(GetParam().cell);
  ASSERT_NE(freed, nullptr);
  game.Matrix().Remove(GetParam().cell);
  const Vec3 where = freed->GetNode().Position();
  int index = -2;
  const Vec3 at = game.Matrix().GetNearestAvaiablePosition(*game.At(37), where + Vec3{0.02f, 0.01f, 0.0f}, index);
  EXPECT_EQ(index, GetParam().cell);
  EXPECT_TRUE(Near(at, where, 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Turns, LandingOnTurnedGrid,
                         testing::Values(TurnCase{0.0f, 26}, TurnCase{30.0f, 26}, TurnCase{30.0f, 38},
                                         TurnCase{-45.0f, 27}, TurnCase{-45.0f, 48}, TurnCase{120.0f, 36},
                                         TurnCase{-150.0f, 38}, TurnCase{180.0f, 27}));

TEST(LandingOnTurnedGrid, TheIndexFormIgnoresTheTurn) {
  GameFixture game;
  game::LevelJSON level = GameFixture::Level({"", "", "....00", "...000", "....0"}, {0, 1, 0, 0});
  GameFixture::Cell(level, 5, 4, 174);
  game.Populate(level);
  game.Step();
  game.Grid().Factory()->SpawnRootRotation()->SetLocalRotation(40.0f);
  game.Matrix().Remove(26);
  int index = -2;
  const Vec3 at = game.Matrix().GetNearestAvaiablePosition(37, CellAt(26), index);
  EXPECT_EQ(index, 26);
  EXPECT_TRUE(Near(at, CellAt(26), 1e-4f));
}

}  // namespace
