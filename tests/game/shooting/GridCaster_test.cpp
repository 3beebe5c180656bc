// Which grid bubbles one straight segment of the aim passes through, on real
// grids: the height band, the air bubbles that never stop the path, the tie
// and the trim of what lies beyond the first solid bubble.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ShootingTestSupport.h"
#include "game/shooting/BubbleGridCaster.h"

namespace {

using engine::Vec2;
using game::BubbleFound;
using game::CannonAim;
using shoot_test::B;
using shoot_test::CellAt;
using shoot_test::Extra;
using shoot_test::GameFixture;
using shoot_test::kCut;
using shoot_test::Near;
using shoot_test::Vec3;

struct Cast {
  bool solid;
  std::shared_ptr<BubbleFound> final;
  std::vector<std::shared_ptr<BubbleFound>> found;  // a copy: the caster's list is refilled by the next call
};

Cast CastSegment(GameFixture& game, Vec3 start, Vec3 direction, float maxY, float minY) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  CannonAim::EquationsOfStraightLine(start.XY(), (start + direction).XY(), a, b, c);
  const auto result = game.Grid().Caster()->GetBubblesCut(start, direction, maxY, minY, a, b, c);
  return {result.isHaveOneBubbleNotAir, result.bubbleCutFinalFound,
          std::vector<std::shared_ptr<BubbleFound>>(result.bubblesFound.begin(), result.bubblesFound.end())};
}

std::vector<int> Indices(const std::vector<std::shared_ptr<BubbleFound>>& found) {
  std::vector<int> out;
  for (const auto& f : found) out.push_back(f->indexBubble);
  return out;
}

// Where a line from `start` along the unit `dir` first enters the circle of
// radius r around `centre`, and how far along it that is.
struct Entry {
  Vec3 point;
  float range;
};
Entry EnterCircle(Vec3 start, Vec3 dir, Vec3 centre, float r) {
  const float along = (centre.x - start.x) * dir.x + (centre.y - start.y) * dir.y;
  const float across = (centre.x - start.x) * dir.y - (centre.y - start.y) * dir.x;
  const float t = along - std::sqrt(r * r - across * across);
  return {{start.x + dir.x * t, start.y + dir.y * t, 0.0f}, t};
}

// Cells of column 5 (x = 0 on even rows) by row: row 0 is index 5, row 2 is
// 27, row 4 is 49, row 6 is 71. Odd rows near x = 0 stay empty, so a vertical
// line at x = 0 meets only the even-row bubbles of the column.
constexpr int kRow0 = 5, kRow2 = 27, kRow4 = 49, kRow6 = 71;
const Vec3 kUp{0.0f, 1.0f, 0.0f};
const Vec3 kDown{0.0f, -1.0f, 0.0f};

struct CastCase {
  std::string name;
  std::vector<Extra> cells;  // besides a colour bubble in the top-left corner, away from the line
  Vec3 start;
  Vec3 direction;
  float maxY;
  float minY;
  bool solid;
  int final;  // cell of the final record, -1 for none
  std::vector<int> listed;
};

class CasterCases : public testing::TestWithParam<CastCase> {};

TEST_P(CasterCases, ReportsTheSolidHitAndTheCutsUpToIt) {
  const CastCase& k = GetParam();
  GameFixture game;
  std::vector<Extra> cells = k.cells;
  cells.push_back({0, 0, 2});
  game.Populate(shoot_test::Level({}, cells));

  const Cast cast = CastSegment(game, k.start, k.direction, k.maxY, k.minY);
  EXPECT_EQ(cast.solid, k.solid);
  if (k.final < 0) {
    EXPECT_EQ(cast.final, nullptr);
  } else {
    ASSERT_NE(cast.final, nullptr);
    EXPECT_EQ(cast.final->indexBubble, k.final);
    EXPECT_EQ(cast.final->bubble, game.At(k.final));
  }
  EXPECT_EQ(Indices(cast.found), k.listed);
  for (const auto& f : cast.found) {
    EXPECT_EQ(f->bubble, game.At(f->indexBubble)) << "cell " << f->indexBubble;
    EXPECT_EQ(f->timeToCut, 0.0f) << "the caster leaves the time to the aim line";
  }
}

constexpr int kAir = B::TYPE_AIR;

INSTANTIATE_TEST_SUITE_P(
    Segments, CasterCases,
    testing::Values(
        CastCase{
            "AirThenColour", {{5, 2, kAir}, {5, 0, 1}}, {0, -3, 0}, kUp, 4.75f, -4.25f, true, kRow0, {kRow2, kRow0}},
        CastCase{"AirOnly", {{5, 2, kAir}}, {0, -3, 0}, kUp, 4.75f, -4.25f, false, -1, {kRow2}},
        CastCase{"AirsBeyondTheNearestColourAreDropped",
                 {{5, 0, kAir}, {5, 2, kAir}, {5, 4, 3}, {5, 6, kAir}},
                 {0, -3, 0},
                 kUp,
                 4.75f,
                 -4.25f,
                 true,
                 kRow4,
                 {kRow6, kRow4}},
        // Row 4 lies at y 2.148, more than the cut radius below a start at 3.0.
        CastCase{"RisingIgnoresWhatLiesFarBelowTheStart",
                 {{5, 4, 3}, {5, 2, 1}},
                 {0, 3.0f, 0},
                 kUp,
                 4.75f,
                 -4.25f,
                 true,
                 kRow2,
                 {kRow2}},
        // Within the cut radius below the start it is tested; the line is
        // unbounded, so its nearer crossing is just behind the start.
        CastCase{"RisingTestsWhatLiesJustBelowTheStart",
                 {{5, 4, 3}, {5, 2, 1}},
                 {0, 2.5f, 0},
                 kUp,
                 4.75f,
                 -4.25f,
                 true,
                 kRow4,
                 {kRow4}},
        CastCase{"FallingTestsWhatLiesMoreThanTheRadiusBelow",
                 {{5, 0, 3}, {5, 2, 1}},
                 {0, 4.5f, 0},
                 kDown,
                 4.75f,
                 -4.25f,
                 true,
                 kRow0,
                 {kRow0}},
        CastCase{"FallingIgnoresWhatLiesWithinTheRadiusBelow",
                 {{5, 0, 3}, {5, 2, 1}},
                 {0, 4.2f, 0},
                 kDown,
                 4.75f,
                 -4.25f,
                 true,
                 kRow2,
                 {kRow2}},
        CastCase{"FallingIgnoresWhatLiesWithinTheRadiusAboveMinY",
                 {{5, 0, 3}, {5, 2, 1}},
                 {0, 4.2f, 0},
                 kDown,
                 4.75f,
                 2.7f,
                 false,
                 -1,
                 {}},
        CastCase{"RisingIgnoresWhatLiesAboveMaxYPlusTheRadius",
                 {{5, 0, 3}, {5, 2, 1}},
                 {0, 0, 0},
                 kUp,
                 2.5f,
                 -4.25f,
                 false,
                 -1,
                 {}},
        CastCase{"RisingTestsWhatLiesWithinTheRadiusAboveMaxY",
                 {{5, 0, 3}, {5, 2, 1}},
                 {0, 0, 0},
                 kUp,
                 2.7f,
                 -4.25f,
                 true,
                 kRow2,
                 {kRow2}},
        // Cells 15 and 16 (row 1) lie symmetrically 0.25 either side of x = 0:
        // the same range, so both stay and the one met last (lower index) is final.
        CastCase{"TieGoesToTheLowerIndexAndBothStay",
                 {{4, 1, 2}, {5, 1, 3}},
                 {0, -3, 0},
                 kUp,
                 4.75f,
                 -4.25f,
                 true,
                 15,
                 {16, 15}},
        CastCase{"TieFromAboveGoesToTheLowerIndexToo",
                 {{4, 1, 2}, {5, 1, 3}},
                 {0, 4.6f, 0},
                 kDown,
                 4.75f,
                 -4.25f,
                 true,
                 15,
                 {16, 15}}),
    [](const testing::TestParamInfo<CastCase>& p) { return p.param.name; });

TEST(Caster, RecordsWhereTheLineEntersEachCutCircleAndHowFarThatIs) {
  GameFixture game;
  game.Populate(shoot_test::Level({}, {{0, 0, 2}, {5, 2, kAir}, {5, 0, 1}}));
  const Vec3 start{0.1f, -3.0f, 0.0f};
  const Cast cast = CastSegment(game, start, kUp, 4.75f, -4.25f);
  ASSERT_EQ(Indices(cast.found), (std::vector<int>{kRow2, kRow0}));
  for (const auto& f : cast.found) {
    const Entry e = EnterCircle(start, kUp, CellAt(f->indexBubble), kCut);
    EXPECT_TRUE(Near(f->positionCut, e.point)) << "cell " << f->indexBubble;
    EXPECT_NEAR(f->rangeToOrigin, e.range, 1e-4f) << "cell " << f->indexBubble;
  }
  EXPECT_EQ(cast.final, cast.found[1]) << "the final record is the listed one, not a copy";
}

TEST(Caster, ATangentGrazeRecordsNothing) {
  GameFixture game;
  game.Populate(shoot_test::Level({}, {{5, 0, 1}}));
  // The grid's root at height 0 puts cell 5's centre at the origin exactly,
  // so a vertical line at x = r touches its cut circle in one point.
  game.Grid().GetNode().SetPosition({-2.5f, 0.0f, 0.0f});
  ASSERT_EQ(game.At(kRow0)->GetNode().Position(), Vec3(0.0f, 0.0f, 0.0f));
  const Cast graze = CastSegment(game, {kCut, -3.0f, 0.0f}, kUp, 4.75f, -4.25f);
  EXPECT_FALSE(graze.solid);
  EXPECT_EQ(graze.final, nullptr);
  EXPECT_TRUE(graze.found.empty());

  const Cast inside = CastSegment(game, {kCut * 0.99f, -3.0f, 0.0f}, kUp, 4.75f, -4.25f);
  EXPECT_TRUE(inside.solid);
  EXPECT_EQ(Indices(inside.found), (std::vector<int>{kRow0}));
}

TEST(Caster, ABigBubbleIsTestedInEachOfItsCellsAgainstThatCellsCentre) {
  GameFixture game;
  // A three-cell ice at cell 5 also fills the two cells below it, 15 and 16.
  game.Populate(shoot_test::Level({}, {{0, 0, 2}, {5, 0, B::TYPE_ICE_3}}));
  game::Bubble* ice = game.At(kRow0);
  ASSERT_NE(ice, nullptr);
  ASSERT_EQ(game.At(15), ice);
  ASSERT_EQ(game.At(16), ice);

  // Straight up at x = 0: both lower cells, 0.25 either side, are met at the
  // same range; the home cell lies beyond them.
  const Cast both = CastSegment(game, {0, -3, 0}, kUp, 4.75f, -4.25f);
  ASSERT_EQ(Indices(both.found), (std::vector<int>{16, 15}));
  for (const auto& f : both.found) {
    EXPECT_EQ(f->bubble, ice);
    EXPECT_TRUE(Near(f->positionCut, EnterCircle({0, -3, 0}, kUp, CellAt(f->indexBubble), kCut).point));
  }
  EXPECT_EQ(both.final->indexBubble, 15);

  // At x = 0.3 only cell 16 is met first, and its record is measured from
  // that cell's centre, not from the bubble's own.
  const Vec3 start{0.3f, -3.0f, 0.0f};
  const Cast one = CastSegment(game, start, kUp, 4.75f, -4.25f);
  ASSERT_EQ(Indices(one.found), (std::vector<int>{16}));
  EXPECT_EQ(one.found[0]->bubble, ice);
  EXPECT_TRUE(Near(one.found[0]->positionCut, EnterCircle(start, kUp, CellAt(16), kCut).point));

  // Coming down from above, the home cell is met first.
  const Cast down = CastSegment(game, {0, 4.6f, 0}, kDown, 4.75f, -4.25f);
  EXPECT_EQ(Indices(down.found), (std::vector<int>{kRow0}));
}

TEST(Caster, ReusesOneListAndRefillsItOnEveryCall) {
  GameFixture game;
  game.Populate(shoot_test::Level({}, {{0, 0, 2}, {5, 0, 1}, {5, 2, kAir}}));
  float a = 0.0f, b = 0.0f, c = 0.0f;
  auto& caster = *game.Grid().Caster();
  CannonAim::EquationsOfStraightLine({0, -3}, {0, -2}, a, b, c);
  const auto first = caster.GetBubblesCut({0, -3, 0}, kUp, 4.75f, -4.25f, a, b, c);
  ASSERT_EQ(first.bubblesFound.size(), 2u);
  const std::shared_ptr<BubbleFound> earlier = first.bubblesFound[0];

  CannonAim::EquationsOfStraightLine({-2.5f, -3}, {-2.5f, -2}, a, b, c);
  const auto second = caster.GetBubblesCut({-2.5f, -3, 0}, kUp, 4.75f, -4.25f, a, b, c);
  EXPECT_EQ(&first.bubblesFound, &second.bubblesFound);
  ASSERT_EQ(second.bubblesFound.size(), 1u);
  EXPECT_EQ(second.bubblesFound[0]->indexBubble, 0);
  EXPECT_NE(second.bubblesFound[0], earlier) << "each call makes fresh records";
  EXPECT_EQ(earlier->indexBubble, kRow2) << "a record kept by a caller outlives the call";
}

TEST(Caster, AnEmptyGridCutsNothing) {
  GameFixture game;
  game.Populate(shoot_test::Level({}));
  const Cast cast = CastSegment(game, {0, -3, 0}, kUp, 4.75f, -4.25f);
  EXPECT_FALSE(cast.solid);
  EXPECT_EQ(cast.final, nullptr);
  EXPECT_TRUE(cast.found.empty());
}

}  // namespace
