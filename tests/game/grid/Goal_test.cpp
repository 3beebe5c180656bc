// The level's goal on the grid, and dropping everything when it is won.
#include <string>
#include <tuple>
#include <vector>

#include "GridTestSupport.h"

namespace {

using game::Bubble;
using grid_test::GameFixture;

// Eleven bubbles fill an even row from edge to edge, so a level built from it starts with no top
// cell empty and a diamond count of 0.
const std::string kFull = "00000000000";

struct DiamondCase {
  int removed;  // top cells emptied
  bool over;
};

class DiamondGoal : public testing::TestWithParam<DiamondCase> {};

// Cells are numbered row by row, eleven to a row: 0 to 10 are the top row and 15 is column 4 of
// row 1. The count is the number of empty top cells.
TEST_P(DiamondGoal, IsMetOnceEnoughTopCellsAreEmpty) {
  GameFixture game;
  game.Populate(GameFixture::Level({kFull, kFull}, {0, 0, 0, 6}));
  game::BubbleGridMatrix& m = game.Matrix();
  ASSERT_EQ(m.CurrentSpecialBubbleCount(), 0);
  ASSERT_EQ(m.MaxSpecialBubble(), 6);
  // Empties the top row from its right end: 5 removed takes cells 10 down to 6, and 11 removed
  // takes the whole row.
  for (int i = 0; i < GetParam().removed; ++i) m.Remove(10 - i);
  m.Remove(15);  // lower rows count for nothing
  // IsGameOver reports that the goal is met, not that the level is lost.
  EXPECT_EQ(m.IsGameOver(), GetParam().over);
  EXPECT_EQ(m.CurrentSpecialBubbleCount(), GetParam().removed);
  EXPECT_EQ(game.Grid().CurrentSpecialBubbleCount(), GetParam().removed);
}

// 5 and 6 sit on either side of the goal of 6; 11 shows that the count runs on past the goal.
INSTANTIATE_TEST_SUITE_P(Removed, DiamondGoal,
                         testing::Values(DiamondCase{0, false}, DiamondCase{5, false}, DiamondCase{6, true},
                                         DiamondCase{11, true}));

struct DogCase {
  const char* name;
  int collected;
  bool clearColours;  // take every coloured bubble (dogs too) off the grid
  bool over;
};

class DogGoal : public testing::TestWithParam<DogCase> {};

TEST_P(DogGoal, IsMetByTheDogsFreedOrByNoColourLeft) {
  GameFixture game;
  game::LevelJSON level = GameFixture::Level({"A01B", "2"}, {2, 0, 0, 0});
  // This bubble is never removed, so the cases that clear the colours meet the goal on a grid that
  // still holds something.
  GameFixture::Cell(level, 5, 0, 102);
  game.Populate(level);
  game::BubbleGridMatrix& m = game.Matrix();
  ASSERT_EQ(m.CurrentSpecialBubbleCount(), 0);  // empty top cells count only for diamonds
  for (int i = 0; i < GetParam().collected; ++i) m.SpecialBubbleCollected();
  if (GetParam().clearColours) {
    // The four bubbles of row 0 and the one at the start of row 1. Plain Remove takes the dogs in
    // 0 and 3 without counting them as freed, so the count below still equals the collected
    // number.
    for (int c : {0, 1, 2, 3, 11}) m.Remove(c);
  }
  EXPECT_EQ(m.IsGameOver(), GetParam().over);
  EXPECT_EQ(m.CurrentSpecialBubbleCount(), GetParam().collected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DogGoal,
                         testing::Values(DogCase{"Nothing", 0, false, false}, DogCase{"OneDog", 1, false, false},
                                         DogCase{"BothDogs", 2, false, true}, DogCase{"MoreThanEnough", 3, false, true},
                                         DogCase{"NoColourLeft", 1, true, true},
                                         DogCase{"NoColourNoDog", 0, true, true}),
                         [](const testing::TestParamInfo<DogCase>& p) { return std::string(p.param.name); });

// The colours in cells 1 and 2 stay, so only the second freed dog can meet the goal of 2. Sweeping
// counts a dog whether it goes through the matrix or the grid.
TEST(DogGoal, SweepingADogCountsItFreed) {
  GameFixture game;
  game.Populate(GameFixture::Level({"A01B"}, {2, 0, 0, 0}));
  game.Matrix().RemoveAndSweep(*game.At(0), game::SweepEffect::None);
  EXPECT_EQ(game.Matrix().CurrentSpecialBubbleCount(), 1);
  EXPECT_FALSE(game.Matrix().IsGameOver());
  game.Grid().RemoveAndSweep(*game.At(3));
  EXPECT_TRUE(game.Matrix().IsGameOver());
}

// ---- dropping everything ---------------------------------------------------------

struct DropCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<std::tuple<int, int, int>> extra;  // (col, row, id)
  // A big ice counts once here, however many cells it fills.
  int falling;                                   // bubbles set falling (each calls back once)
  int freed;                                     // dogs swept instead
};

class DropAll : public testing::TestWithParam<DropCase> {};

TEST_P(DropAll, EachBubbleFallsOnceAndDogsAreFreed) {
  GameFixture game;
  game::LevelJSON level = GameFixture::Level(GetParam().rows, {1, 0, 0, 0});
  for (const auto& [col, row, id] : GetParam().extra) GameFixture::Cell(level, col, row, id);
  game.Populate(level);
  game::BubbleGridMatrix& m = game.Matrix();
  int done = 0;
  EXPECT_EQ(m.DropAllBubbles([&done] { ++done; }), GetParam().falling);
  EXPECT_EQ(m.CurrentSpecialBubbleCount(), GetParam().freed);
  // The frame limit makes a lost callback fail the check below instead of hanging the test.
  for (int frame = 0; frame < 900 && done < GetParam().falling; ++frame) game.Step();
  EXPECT_EQ(done, GetParam().falling);
  game.Step(60);
  EXPECT_EQ(done, GetParam().falling);  // once each
}

INSTANTIATE_TEST_SUITE_P(Grids, DropAll,
                         testing::Values(DropCase{"OneSevenCellIce", {}, {{3, 2, 203}}, 1, 0},
                                         DropCase{"OneThreeCellIce", {}, {{4, 2, 201}}, 1, 0},
                                         DropCase{"DogsAndColours", {"A01B", "2"}, {{6, 3, 201}}, 4, 2},
                                         DropCase{"SevenCellAirDog", {"0"}, {{3, 2, 206}}, 1, 1},
                                         DropCase{"Empty", {}, {}, 0, 0}),
                         [](const testing::TestParamInfo<DropCase>& p) { return std::string(p.param.name); });

// Cell 25 is the dog's own, column 3 of row 2 (2 * 11 + 3); the other six are its ring. Finding it
// in 13 first proves that it filled more than its own cell. A freed dog does not fall, so the drop
// returns 0.
TEST(DropAll, AFreedBigDogLeavesAllItsCells) {
  GameFixture game;
  game::LevelJSON level = GameFixture::Level({}, {1, 0, 0, 0});
  GameFixture::Cell(level, 3, 2, 206);
  game.Populate(level);
  ASSERT_NE(game.At(13), nullptr);
  EXPECT_EQ(game.Matrix().DropAllBubbles({}), 0);
  for (int c : {25, 13, 14, 24, 26, 35, 36}) EXPECT_EQ(game.At(c), nullptr) << c;
}

}  // namespace
