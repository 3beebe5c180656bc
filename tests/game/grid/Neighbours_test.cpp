// The neighbourhood queries: rings of one and two steps, the cells below,
// the big bubbles' cells, and where a booster would reach.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "GridTestSupport.h"

namespace {

using engine::Vec3;
using game::Bubble;
using grid_test::CellAt;
using grid_test::GameFixture;
using grid_test::Indices;
using grid_test::Near;

// A row at full width is eleven columns, so a cell's index is row * 11 + column: cell 25 is column
// 3 of row 2.
const std::string kFull = "00000000000";

std::vector<Vec3> CellsAt(const std::vector<int>& cells) {
  std::vector<Vec3> out;
  for (int c : cells) out.push_back(CellAt(c));
  return out;
}

// Compares place by place, so the order of the two lists counts as well as their contents. The
// sizes are checked first, which keeps expected[i] in range. On a mismatch the message ends with
// the place in the list, not with a cell index.
testing::AssertionResult SamePositions(const std::vector<Vec3>& actual, const std::vector<Vec3>& expected) {
  if (actual.size() != expected.size()) {
    return testing::AssertionFailure() << actual.size() << " positions, expected " << expected.size();
  }
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (auto r = Near(actual[i], expected[i], 1e-4f); !r) return r << " at " << i;
  }
  return testing::AssertionSuccess();
}

// ---- rings -----------------------------------------------------------------------

struct AdjacentCase {
  int index;
  int range;
  bool includeSelf;
  std::vector<int> cells;  // in the order reported
};

class Adjacent : public testing::TestWithParam<AdjacentCase> {};

// Six full rows put bubbles in cells 0 to 65, so a cell missing from the answer was left out by
// the query and not because it was empty.
TEST_P(Adjacent, ListsTheRingInTableOrder) {
  GameFixture game;
  game.Populate(GameFixture::Level(grid_test::Rows(6, kFull)));
  const AdjacentCase& c = GetParam();
  EXPECT_EQ(Indices(game.Matrix().GetAllBubblesAdjacent(c.index, c.range, c.includeSelf)), c.cells);
}

// For cell 25 (row 2) the upper neighbours are columns 2 and 3; for cell 12 (row 1, column 1) they
// are columns 1 and 2, because odd rows sit half a bubble to the right. Cell 12 at range 2 lists
// 14 cells instead of 18: three would lie above row 0 and one left of column 0. Range 3 and index
// -1 give an empty list.
INSTANTIATE_TEST_SUITE_P(
    Rings, Adjacent,
    testing::Values(AdjacentCase{25, 1, false, {13, 14, 24, 26, 35, 36}},  // even row
                    AdjacentCase{12, 1, false, {1, 2, 11, 13, 23, 24}},    // odd row
                    AdjacentCase{25, 1, true, {25, 13, 14, 24, 26, 35, 36}},
                    AdjacentCase{25, 2, false, {2, 3, 4, 12, 13, 14, 15, 23, 24, 26, 27, 34, 35, 36, 37, 46, 47, 48}},
                    AdjacentCase{12, 2, false, {0, 1, 2, 3, 11, 13, 14, 22, 23, 24, 25, 33, 34, 35}},
                    AdjacentCase{10, 1, false, {9, 20, 21}},  // an odd row's column 10 is a neighbour like any
                    AdjacentCase{0, 1, false, {1, 11}}, AdjacentCase{25, 0, true, {25}}, AdjacentCase{25, 3, false, {}},
                    AdjacentCase{-1, 1, true, {}}));

TEST(Adjacent, AnEmptyCellIsNotListedAsItself) {
  GameFixture game;
  game.Populate(GameFixture::Level({"00", "0"}));
  // With cell 1 emptied, includeSelf has no bubble to add, and the same cell is skipped when it is
  // a neighbour of cell 0.
  game.Matrix().Remove(1);
  EXPECT_EQ(Indices(game.Matrix().GetAllBubblesAdjacent(1, 1, true)), (std::vector<int>{0, 11}));
  EXPECT_EQ(Indices(game.Matrix().GetAllBubblesAround(*game.At(0), 1)), (std::vector<int>{11}));
}

// GetBubbleAt lengthens the list when asked for a cell past its end; these queries must not. Cell
// 3 is the last of four, so its ring and the cells below it reach past the end, and the size has
// to be 4 before and after.
TEST(Adjacent, TheQueriesNeverMakeCells) {
  GameFixture game;
  game.Populate(GameFixture::Level({"0000"}));
  game::BubbleGridMatrix& m = game.Matrix();
  ASSERT_EQ(m.bubbleList().size(), 4u);
  EXPECT_EQ(Indices(m.GetAllBubblesAdjacent(3, 1, false)), (std::vector<int>{2}));
  EXPECT_EQ(Indices(m.GetAllBubblesAdjacent(3, 2, true)), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(Indices(m.GetAllBubblesAround(*game.At(2), 1)), (std::vector<int>{1, 3}));
  EXPECT_TRUE(m.GetAllBubblesBelow(3).empty());
  EXPECT_EQ(m.bubbleList().size(), 4u);
}

// ---- below -----------------------------------------------------------------------

struct BelowCase {
  int index;
  std::vector<int> cells;
};

class Below : public testing::TestWithParam<BelowCase> {};

TEST_P(Below, TheTwoCellsUnderneathStraightDownFirst) {
  GameFixture game;
  game.Populate(GameFixture::Level(grid_test::Rows(6, kFull)));
  EXPECT_EQ(Indices(game.Matrix().GetAllBubblesBelow(GetParam().index)), GetParam().cells);
}

// Straight down is the index plus 11, so 25 gives 36 and then 35, while 12 in an odd row gives 23
// and then 24. Cell 22 in column 0 has nothing to its lower left. Cell 21 in column 10 gives 32
// but not 33, which already begins row 3. Cell 60 is in the last row.
INSTANTIATE_TEST_SUITE_P(Cells, Below,
                         testing::Values(BelowCase{25, {36, 35}}, BelowCase{12, {23, 24}}, BelowCase{22, {33}},
                                         BelowCase{21, {32}}, BelowCase{60, {}}, BelowCase{-3, {}}));

// ---- big bubbles -----------------------------------------------------------------

struct BigCase {
  int id;
  int cell;
  std::vector<int> filled;  // its own cell first, then the others in table order
};

class BigBubble : public testing::TestWithParam<BigCase> {};

TEST_P(BigBubble, FillsItsCellsAndPlacesItsPicturesOnThem) {
  GameFixture game;
  game::LevelJSON level = GameFixture::Level({});
  GameFixture::Cell(level, GetParam().cell % 11, GetParam().cell / 11, GetParam().id);
  game.Populate(level);
  Bubble* big = game.At(GetParam().cell);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->BehaviourId(), GetParam().id);
  EXPECT_EQ(big->Index(), GetParam().cell);
  const std::vector<int>& filled = GetParam().filled;
  // Walks the whole list, so a cell wrongly claimed shows up as well as one that was missed. A
  // filled cell is recognised by holding the same pointer as the bubble's own cell.
  for (int i = 0; i < static_cast<int>(game.Matrix().bubbleList().size()); ++i) {
    const bool mine = std::find(filled.begin(), filled.end(), i) != filled.end();
    EXPECT_EQ(game.At(i), mine ? big : nullptr) << "cell " << i;
  }
  // The pictures of the other cells lie on those cells (a bubble cut by the
  // edge has one off the grid).
  if (filled.size() != 3 && filled.size() != 7) return;
  // The bubble's own cell has no entry among these pictures, so filled[k] pairs with child k - 1
  // and the loop starts at 1.
  ASSERT_GE(big->ChildTransform().size(), filled.size() - 1);
  const float lower = GetParam().id == 207 ? 0.5f * grid_test::kRow : 0.0f;  // hangs half a row lower
  for (std::size_t k = 1; k < filled.size(); ++k) {
    EXPECT_TRUE(Near(big->ChildTransform()[k - 1]->Position(), CellAt(filled[k]) - Vec3{0.0f, lower, 0.0f}, 1e-4f))
        << "picture " << k - 1;
  }
}

// A three-cell bubble fills its own cell and the two below it: from 26 those are 36 and 37. From
// 22 the lower left one would be in column -1, which leaves 33. A seven-cell bubble fills its cell
// and the one-step ring around it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BigBubble,
    testing::Values(BigCase{201, 26, {26, 36, 37}}, BigCase{201, 15, {15, 26, 27}}, BigCase{1311, 15, {15, 26, 27}},
                    BigCase{207, 26, {26, 36, 37}}, BigCase{201, 22, {22, 33}},  // the left edge leaves one cell
                    BigCase{203, 25, {25, 13, 14, 24, 26, 35, 36}}, BigCase{203, 12, {12, 1, 2, 11, 13, 23, 24}},
                    BigCase{1312, 12, {12, 1, 2, 11, 13, 23, 24}}, BigCase{206, 25, {25, 13, 14, 24, 26, 35, 36}}));

TEST(BigBubble, ClearingEmptiesEveryCellItFills) {
  GameFixture game;
  game::LevelJSON level = GameFixture::Level({"0"});
  GameFixture::Cell(level, 4, 2, 201);
  GameFixture::Cell(level, 3, 5, 203);  // cell 58, in odd row 5
  game.Populate(level);
  game::BubbleGridMatrix& m = game.Matrix();
  // The pointers are fetched before clearing, because afterwards the cells no longer lead to the
  // bubbles. The bubble at 0 is a bystander that has to survive both calls.
  Bubble* three = game.At(26);
  Bubble* seven = game.At(58);
  ASSERT_NE(three, nullptr);
  ASSERT_NE(seven, nullptr);
  m.ClearBubbleBig3(*three);
  for (int c : {26, 36, 37}) EXPECT_EQ(game.At(c), nullptr) << c;
  m.ClearBubbleBig7(*seven);
  for (int c : {58, 47, 48, 57, 59, 69, 70}) EXPECT_EQ(game.At(c), nullptr) << c;
  EXPECT_NE(game.At(0), nullptr);
}

TEST(BigBubble, AThreeCellBubblesNeighboursAreItsRingOfNine) {
  GameFixture game;
  // Everything full but the three cells of the big ice at 26 (26, 36, 37).
  game::LevelJSON level = GameFixture::Level({kFull, kFull, "0000.000000", "000..000000", kFull, kFull});
  GameFixture::Cell(level, 4, 2, 201);
  game.Populate(level);
  // The ring goes around the whole shape: 14 and 15 above, 25 and 27 beside the upper cell, 35 and
  // 38 beside the lower pair, 47 to 49 below. Cells 36 and 37 touch 26 but belong to the bubble
  // itself, so they are not reported.
  EXPECT_EQ(Indices(game.Matrix().GetAllBubblesAdjacent(26, 1, false)),
            (std::vector<int>{14, 15, 25, 27, 35, 38, 47, 48, 49}));
  EXPECT_EQ(Indices(game.Matrix().GetAllBubblesAround(*game.At(26), 1)),
            (std::vector<int>{14, 15, 25, 27, 35, 38, 47, 48, 49}));
  EXPECT_EQ(Indices(game.Matrix().GetAllBubblesAdjacent(26, 1, true)).front(), 26);
}

// Places 13, 14, 24, 26, 35 and 36 of the two-step ring hold the big bubble itself, whose Index is
// 25, so 25 appears six times at exactly those places. Code that counts from this list has to
// expect the repeats.
TEST(BigBubble, ASevenCellBubblesNeighboursAreTheRingOfEighteen) {
  GameFixture game;
  // Everything full but the seven cells of the big ice at 25.
  game::LevelJSON level = GameFixture::Level({kFull, "00..0000000", "00...000000", "00..0000000", kFull, kFull});
  GameFixture::Cell(level, 3, 2, 203);
  game.Populate(level);
  // Its own six outer cells are in that ring too: listed once per cell.
  EXPECT_EQ(Indices(game.Matrix().GetAllBubblesAdjacent(25, 1, false)),
            (std::vector<int>{2, 3, 4, 12, 25, 25, 15, 23, 25, 25, 27, 34, 25, 25, 37, 46, 47, 48}));
}

// ---- booster reach ---------------------------------------------------------------

struct ShurikenCase {
  int index;
  std::vector<int> occupied;
  std::vector<int> empty;
};

class ShurikenReach : public testing::TestWithParam<ShurikenCase> {};

TEST_P(ShurikenReach, GoesStraightUpAtMostSixRows) {
  GameFixture game;
  game::LevelJSON level = GameFixture::Level({});
  for (int c : GetParam().occupied) GameFixture::Cell(level, c % 11, c / 11, 3);
  GameFixture::Cell(level, 10, 8, 102);  // the grid reaches row 8
  game.Populate(level);
  const Vec3 landing = CellAt(GetParam().index);
  const auto [empty, occupied] = game.Matrix().GetPositionBoosterEffect(GetParam().index, landing, 28);
  // The landing cell is reported first among the empty ones, so it is put in front here and the
  // cases leave it out.
  std::vector<int> emptyCells{GetParam().index};
  emptyCells.insert(emptyCells.end(), GetParam().empty.begin(), GetParam().empty.end());
  EXPECT_TRUE(SamePositions(empty, CellsAt(emptyCells)));
  EXPECT_TRUE(SamePositions(occupied, CellsAt(GetParam().occupied)));
}

// The path climbs by 11 per row: from 40 it passes 29, 18 and 7. A bubble in the way does not end
// it, since from 70 it meets 59 and still goes on to 4. From 87 the sixth step is 21, and cell 10
// is not reached.
INSTANTIATE_TEST_SUITE_P(Cells, ShurikenReach,
                         testing::Values(ShurikenCase{40, {18}, {29, 7}},  // stops at row 0
                                         ShurikenCase{70, {59, 26}, {48, 37, 15, 4}},
                                         ShurikenCase{87, {76, 65, 54, 43, 32, 21}, {}},  // six rows, not seven
                                         ShurikenCase{5, {}, {}}));

TEST(RainbowReach, SeedsFirstThenEachColourGroupOnce) {
  GameFixture game;
  // Landing cell 13. Its ring: 2 and 3 (red, one group with 1, 4, 5), 12
  // (steel: no seed), 14 (yellow, a group with 15 and 27), 24 (red, alone),
  // 25 (empty).
  game::LevelJSON level = GameFixture::Level({"3111114", ".#.224", "..1..24"});
  GameFixture::Cell(level, 1, 1, 102);
  game.Populate(level);
  const Vec3 landing = CellAt(13);
  const auto [empty, occupied] = game.Matrix().GetPositionBoosterEffect(13, landing, 27);
  EXPECT_TRUE(SamePositions(empty, {landing}));
  // Seeds 2 and 3 share a group, so its other bubbles 1, 4 and 5 are added once, after the four
  // seeds. The yellow group reaches 27 through 15.
  EXPECT_TRUE(SamePositions(occupied, CellsAt({2, 3, 14, 24, 1, 4, 5, 15, 27})));
}

TEST(FireReach, TheRingOfEighteenWithoutOddRowsColumnTen) {
  GameFixture game;
  // Landing cell 20 (column 9 of row 1): bubbles at 8 and 31 in its ring.
  game.Populate(GameFixture::Level({"........0", "", ".........0"}));
  const Vec3 landing = CellAt(20);
  const auto [empty, occupied] = game.Matrix().GetPositionBoosterEffect(20, landing, 109);
  EXPECT_TRUE(SamePositions(occupied, CellsAt({8, 31})));
  // Cells 21 and 43 are in the two-step ring but in column 10 of odd rows, so they appear in
  // neither list. Cells 32, 41 and 42 lie past the level's last entry at 31 and still count as
  // empty.
  EXPECT_TRUE(SamePositions(empty, CellsAt({20, 9, 10, 18, 19, 30, 32, 41, 42})));
}

TEST(BoosterReach, AnyOtherBulletReachesOnlyTheLandingCell) {
  GameFixture game;
  // Cell 25 touches 13 and 14 in the full row above it, so a reach of even one step would make the
  // occupied list non-empty.
  game.Populate(GameFixture::Level({kFull, kFull}));
  const Vec3 landing = CellAt(25);
  const auto [empty, occupied] = game.Matrix().GetPositionBoosterEffect(25, landing, 0);
  EXPECT_TRUE(SamePositions(empty, {landing}));
  EXPECT_TRUE(occupied.empty());
}

}  // namespace
