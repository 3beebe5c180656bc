// The cell list: how it grows, putting bubbles in and taking them out, and
// what it says about the level: uncovered diamonds and the colours in play.
#include <tuple>
#include <vector>

#include "GridTestSupport.h"
#include "game/grid/BubbleFactory.h"

namespace {

using game::Bubble;
using grid_test::CellAt;
using grid_test::GameFixture;
using grid_test::Near;

// One entry of a level built in a test: (col, row, id).
using Entry = std::tuple<int, int, int>;

game::LevelJSON LevelOf(const std::vector<Entry>& entries, game::TargetBubbles target = {0, 0, 0, 11}) {
  game::LevelJSON level = GameFixture::Level({}, target);
  for (const auto& [col, row, id] : entries) GameFixture::Cell(level, col, row, id);
  return level;
}

int Length(GameFixture& game) { return static_cast<int>(game.Matrix().bubbleList().size()); }

// ---- growth ----------------------------------------------------------------------

TEST(Occupancy, ALevelMakesCellsUpToItsLastEntryOnly) {
  GameFixture game;
  game.Populate(GameFixture::Level({"0", "", "..1"}));  // last entry: cell 24
  EXPECT_EQ(Length(game), 25);
  EXPECT_EQ(game.Matrix().GetBubbleAt(30), nullptr);
  EXPECT_EQ(Length(game), 36);
  EXPECT_EQ(game.Matrix().GetBubbleAt(2, 2)->BehaviourId(), 1);  // (col, row) is row * 11 + col
  EXPECT_EQ(Length(game), 36);
}

TEST(Occupancy, LookingFarPastTheEndAddsEveryRowBetween) {
  GameFixture game;
  game.Populate(GameFixture::Level({"0", "", "..1"}));
  ASSERT_EQ(Length(game), 25);
  EXPECT_EQ(game.Matrix().GetBubbleAt(47), nullptr);
  EXPECT_EQ(Length(game), 58);
}

TEST(Occupancy, ExplicitlyEmptyEntriesAtTheEndStillMakeTheirCells) {
  GameFixture game;
  game::LevelJSON level = GameFixture::Level({"00"});
  level.bubbles.push_back({0, 2, 1, true});
  level.bubbles.push_back({0, 3, 1, true});
  game.Populate(level);
  EXPECT_EQ(Length(game), 4);
  EXPECT_EQ(game.Matrix().GetDiamondAtTopCount(), 2);
}

// ---- putting in and taking out ---------------------------------------------------

TEST(Occupancy, OccupyPutsTheBubbleInTheCellAndAtItsPosition) {
  GameFixture game;
  game.Populate(GameFixture::Level({"0"}));
  game::BubbleGridMatrix& m = game.Matrix();
  Bubble& b = game.Grid().Factory()->GetBubble();
  b.SetData({0.0f, 0.0f, 0.0f}, m.BubbleScale(), 99, 3);
  m.GetBubbleAt(30);
  m.Occupy(b, 30);
  EXPECT_EQ(game.At(30), &b);
  EXPECT_EQ(b.Index(), 30);
  EXPECT_EQ(b.GetNode().Name(), "Bb-30");
  EXPECT_TRUE(Near(b.GetNode().Position(), CellAt(30), 1e-5f));

  // The shot's form takes the landing position as it is.
  m.GetBubbleAt(40);
  m.Occupy(b, 40, {1.0f, 1.5f, 0.0f}, {0.0f, 1.0f, 0.0f});
  EXPECT_EQ(game.At(40), &b);
  EXPECT_EQ(b.Index(), 40);
  EXPECT_TRUE(Near(b.GetNode().Position(), {1.0f, 1.5f, 0.0f}, 0.0f));

  m.Remove(b);  // the cell the bubble names
  EXPECT_EQ(game.At(40), nullptr);
  m.Remove(30);
  EXPECT_EQ(game.At(30), nullptr);
  EXPECT_NE(game.At(0), nullptr);
}

TEST(Occupancy, RemoveAndSweepPopsTheBubbleAndEmptiesItsCell) {
  GameFixture game;
  game.Populate(GameFixture::Level({"01"}));
  Bubble* b = game.At(1);
  ASSERT_NE(b, nullptr);
  game.Matrix().RemoveAndSweep(*b, game::SweepEffect::None);
  EXPECT_EQ(game.At(1), nullptr);
  EXPECT_FALSE(b->IsActive());
  EXPECT_NE(game.At(0), nullptr);
}

// ---- diamonds uncovered ----------------------------------------------------------

TEST(Occupancy, OnlyCreatedTopCellsCountAsUncoveredDiamonds) {
  GameFixture game;
  game.Populate(GameFixture::Level({"00000"}));
  game::BubbleGridMatrix& m = game.Matrix();
  EXPECT_EQ(m.GetDiamondAtTopCount(), 0);
  for (int i = 0; i < 3; ++i) m.Remove(i);
  EXPECT_EQ(m.GetDiamondAtTopCount(), 3);
  m.Remove(3);
  m.Remove(4);
  EXPECT_EQ(m.GetDiamondAtTopCount(), 5);  // cells 5 to 10 were never made
  m.GetBubbleAt(10);
  EXPECT_EQ(m.GetDiamondAtTopCount(), 11);
  m.GetBubbleAt(30);  // lower rows never count
  EXPECT_EQ(m.GetDiamondAtTopCount(), 11);
}

// ---- what is on the grid ---------------------------------------------------------

struct NormalCase {
  std::vector<Entry> entries;
  bool hasNormal;
};

class HasNormalBubble : public testing::TestWithParam<NormalCase> {};

TEST_P(HasNormalBubble, CountsOnlyColouredKinds) {
  GameFixture game;
  game.Populate(LevelOf(GetParam().entries));
  EXPECT_EQ(game.Matrix().HasNormalBubbleOnGrid(), GetParam().hasNormal);
}

INSTANTIATE_TEST_SUITE_P(Grids, HasNormalBubble,
                         testing::Values(NormalCase{{}, false}, NormalCase{{{3, 2, 0}}, true},
                                         NormalCase{{{0, 0, 102}, {1, 0, 173}, {2, 0, 131}}, false},
                                         NormalCase{{{0, 0, 102}, {5, 3, 14}}, true},  // a dog is coloured
                                         NormalCase{{{0, 0, 102}, {5, 3, 1262}}, true},
                                         NormalCase{{{4, 1, 201}}, false}));

TEST(ShootableIds, TheFirstSevenColoursFromTheTopInOrderOfFinding) {
  GameFixture game;
  // Nine coloured kinds over seven colours, with kinds between that are not coloured.
  game.Populate(LevelOf({{0, 0, 6},
                         {1, 0, 102},
                         {2, 0, 5},
                         {3, 0, 20},
                         {4, 0, 173},
                         {5, 0, 4},
                         {6, 0, 31},
                         {0, 1, 15},
                         {1, 1, 3},
                         {2, 1, 1},
                         {3, 1, 2},
                         {4, 1, 0}}));
  std::vector<int> ids{42, 43};
  game.Matrix().FetchAllShootableIds(ids);
  EXPECT_EQ(ids, (std::vector<int>{6, 5, 0, 4, 1, 3, 2}));
  game.Grid().FetchAllShootableIds(ids);
  EXPECT_EQ(ids, (std::vector<int>{6, 5, 0, 4, 1, 3, 2}));
}

TEST(ShootableIds, AGridWithoutColoursGivesNone) {
  GameFixture game;
  game.Populate(LevelOf({{0, 0, 102}, {1, 1, 173}}));
  std::vector<int> ids{1};
  game.Matrix().FetchAllShootableIds(ids);
  EXPECT_TRUE(ids.empty());
}

// Thirteen rows: the grid scrolls up so that rows 0 to 3 lie above the top of
// the screen. Steel (102) down the left edge keeps every row in use.
struct OnScreenCase {
  const char* name;
  std::vector<Entry> extra;
  std::vector<int> ids;
};

class ShootableIdsOnScreen : public testing::TestWithParam<OnScreenCase> {};

TEST_P(ShootableIdsOnScreen, WalksUpFromTheBottomAndPastTheTopOnlyUntilAColour) {
  GameFixture game;
  std::vector<Entry> entries;
  for (int row = 0; row <= 12; ++row) entries.emplace_back(0, row, 102);
  for (const Entry& e : GetParam().extra) entries.push_back(e);
  game.Populate(LevelOf(entries));
  const game::BubbleGridMatrix& m = game.Matrix();
  ASSERT_GT(game.At(3 * 11)->GetNode().Position().y, m.MaxTopPosition());
  ASSERT_LT(game.At(4 * 11)->GetNode().Position().y, m.MaxTopPosition());
  std::vector<int> ids{9};
  m.FetchAllShootableIdsOnScreen(ids);
  EXPECT_EQ(ids, GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, ShootableIdsOnScreen,
    testing::Values(
        // Nothing coloured on screen: the first colour above the top is taken, then it stops.
        OnScreenCase{"FirstColourAboveTheTop", {{2, 3, 2}, {4, 3, 4}, {3, 0, 1}}, {4}},
        OnScreenCase{"ScreenColoursThenOneAbove", {{1, 6, 5}, {2, 3, 2}, {4, 3, 4}, {3, 0, 1}}, {5, 4}},
        // Once it has a colour, the first bubble above the top ends the walk, coloured or not.
        OnScreenCase{"StopsAtTheFirstBubbleAbove", {{1, 6, 5}, {2, 3, 2}, {4, 3, 102}, {3, 0, 1}}, {5}},
        OnScreenCase{"ReachesTheTopRow", {{3, 0, 1}}, {1}}, OnScreenCase{"NoColourAtAll", {}, {}},
        OnScreenCase{"BottomFirst", {{3, 12, 3}, {3, 11, 3}, {5, 8, 0}, {2, 4, 6}, {6, 2, 1}}, {3, 0, 6}}),
    [](const testing::TestParamInfo<OnScreenCase>& p) { return std::string(p.param.name); });

}  // namespace
