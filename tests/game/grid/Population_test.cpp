// Filling the grid from a level: random colours, big bubbles, the goal and
// its diamonds, the first scroll, rotating levels and the pools.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GridTestSupport.h"
#include "engine/render/Camera.h"
#include "game/grid/BubbleFactory.h"
#include "game/grid/BubbleGridMover.h"
#include "game/level/Gameplay.h"
#include "game/render/ChangeSizeCamera.h"
#include "game/ui/GamePopup.h"
#include "game/ui/popups/MissionPopup.h"

namespace {

using engine::Vec3;
using game::Bubble;
using grid_test::GameFixture;
using grid_test::kRow;
using grid_test::kS;
using grid_test::Near;

// Eleven characters, one for each column, so Rows(n, kFull) gives n * 11 bubbles.
const std::string kFull = "00000000000";

// ---- colours ---------------------------------------------------------------------

struct ColourCase {
  std::vector<std::string> rows;
  bool mystery;  // adds a TYPE_UNKNOWN bubble
  std::vector<int> idsColor;
};

class RandomColours : public testing::TestWithParam<ColourCase> {};

// The colours already in the level come first, in the order found, and the list is then filled up
// to the limit. The limit is four, or three when the mystery bubble is present, and only matters
// when the level has a random cell.
TEST_P(RandomColours, FillUpToFourColoursOrThreeWithAMysteryBubble) {
  GameFixture game;
  game::LevelJSON level = GameFixture::Level(GetParam().rows);
  if (GetParam().mystery) GameFixture::Cell(level, 0, 3, 173);
  game.Populate(level);
  const std::vector<int>& ids = game.Grid().IdsColor();
  EXPECT_EQ(ids, GetParam().idsColor);
  // Each random cell became a plain bubble of one of them.
  for (const game::LevelCell& cell : game::LevelReader::Cells(level)) {
    // 171 is the id of a random cell in the level data. The other cells keep their own ids and say
    // nothing about the draw.
    if (cell.data.id != 171) continue;
    Bubble* b = game.At(cell.index);
    ASSERT_NE(b, nullptr) << cell.index;
    EXPECT_NE(std::find(ids.begin(), ids.end(), b->BehaviourId()), ids.end()) << b->BehaviourId();
    EXPECT_EQ(b->Index(), cell.index);
    EXPECT_TRUE(Near(b->GetNode().Position(), grid_test::CellAt(cell.index), 1e-5f));
  }
}

// In "25?" the colours 2 and 5 are found, then 0 and 1, the lowest not yet used, bring the list to
// four; with the mystery bubble it stops at 0. "01234?" already has five, and they all stay: the
// limit stops the filling but does not cut the list.
INSTANTIATE_TEST_SUITE_P(Levels, RandomColours,
                         testing::Values(ColourCase{{"25?"}, false, {2, 5, 0, 1}}, ColourCase{{"25?"}, true, {2, 5, 0}},
                                         ColourCase{{"255", "2"}, false, {2, 5}},  // nothing random: as found
                                         ColourCase{{"01234?"}, false, {0, 1, 2, 3, 4}},
                                         ColourCase{{"?", "", "0?"}, true, {0, 1, 2}},
                                         ColourCase{{"?"}, false, {0, 1, 2, 3}},
                                         ColourCase{{"6?5", "D"}, false, {6, 5, 3, 0}},  // a dog is coloured
                                         ColourCase{{"?"}, true, {0, 1, 2}}));

TEST(RandomColours, EachColourComesUpAboutEquallyOverSeeds) {
  GameFixture game;
  const game::LevelJSON level = GameFixture::Level({"25?"});
  std::map<int, int> seen;
  constexpr int kSeeds = 200;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    // The seed has to be set before Populate, since the random colours are drawn while the grid is
    // filled.
    game.Runtime().GetRandom().Seed(static_cast<std::uint64_t>(seed));
    game.Populate(level);
    ++seen[game.At(2)->BehaviourId()];
  }
  // Checked before the loop below, because seen[colour] would add a missing colour with a count of
  // 0. With 200 seeds and four colours about 50 are expected for each, so 30 and 70 leave a wide
  // margin; the seeds are fixed, so the result does not vary between runs.
  ASSERT_EQ(seen.size(), 4u);
  for (int colour : {2, 5, 0, 1}) {
    EXPECT_GT(seen[colour], 30) << colour;
    EXPECT_LT(seen[colour], 70) << colour;
  }
}

TEST(RandomColours, TheSameSeedGivesTheSameGrid) {
  std::vector<int> first;
  for (int run = 0; run < 2; ++run) {
    GameFixture game(77);
    game.Populate(GameFixture::Level({"25??????", "????"}));
    std::vector<int> colours;
    // Fifteen cells cover the first row and the four random ones of the second, 11 to 14. Cells 8
    // to 10 are empty and are recorded as -1, so the gaps are compared too.
    for (int i = 0; i < 15; ++i) colours.push_back(game.At(i) != nullptr ? game.At(i)->BehaviourId() : -1);
    // The first run only records, and its comparison holds trivially; the second run, with a new
    // fixture and the same seed, is the real test.
    if (run == 0) first = colours;
    EXPECT_EQ(colours, first);
  }
}

// ---- placement -------------------------------------------------------------------

TEST(Placement, BubblesSitAtTheirCellsInTheRootsSpace) {
  GameFixture game;
  game.Populate(GameFixture::Level({"0", "..1", "...2"}));
  const struct {
    int index;
    Vec3 local;
  } cells[] = {{0, {0, 0, 0}}, {13, {1.25f, -kRow, 0}}, {25, {1.5f, -2 * kRow, 0}}};
  for (const auto& c : cells) {
    Bubble* b = game.At(c.index);
    ASSERT_NE(b, nullptr) << c.index;
    EXPECT_EQ(b->Index(), c.index);
    EXPECT_EQ(b->GetNode().Parent(), &game.Grid().GetNode());
    EXPECT_TRUE(Near(b->GetNode().LocalPosition(), c.local, 1e-5f)) << c.index;
    EXPECT_TRUE(Near(b->GetNode().LocalScale(), game.Matrix().BubbleScale(), 0.0f));
    EXPECT_TRUE(b->IsActive());
  }
}

TEST(Placement, AThreeCellAirDogHangsHalfARowLowerThanAThreeCellIce) {
  GameFixture game;
  game::LevelJSON level = GameFixture::Level({}, {1, 0, 0, 0});
  GameFixture::Cell(level, 1, 2, 201);
  GameFixture::Cell(level, 6, 2, 207);
  GameFixture::Cell(level, 1, 5, 201);  // odd rows: half a bubble right as well
  GameFixture::Cell(level, 6, 5, 207);
  game.Populate(level);
  EXPECT_TRUE(Near(game.At(23)->GetNode().LocalPosition(), {0.5f, -2 * kRow, 0}, 1e-5f));
  EXPECT_TRUE(Near(game.At(28)->GetNode().LocalPosition(), {3.0f, -2.5f * kRow, 0}, 1e-5f));
  EXPECT_TRUE(Near(game.At(56)->GetNode().LocalPosition(), {0.75f, -5 * kRow, 0}, 1e-5f));
  EXPECT_TRUE(Near(game.At(61)->GetNode().LocalPosition(), {3.25f, -5.5f * kRow, 0}, 1e-5f));
  EXPECT_EQ(game.At(28)->BehaviourId(), 207);
  // The lowered position changes nothing about the cells: 39, column 6 of row 3, still belongs to
  // the bubble at 28, as it would for the ice.
  EXPECT_EQ(game.At(39), game.At(28));
}

TEST(Placement, BigBubblesClaimTheirCellsAfterEveryCellIsMade) {
  GameFixture game;
  // The big ice at 23 hangs over 33 and 34, which the file lists later, as
  // empty cells: they still end up its.
  game::LevelJSON level = GameFixture::Level({"0", "", "", "00...1"});
  GameFixture::Cell(level, 1, 2, 201);
  for (game::BubbleData& e : level.bubbles) {
    // The y of an entry counts from 1, so y == 4 is row 3, and x < 2 picks cells 33 and 34. They
    // stay in the level as explicit empty entries. If a big bubble claimed its cells while the
    // entries were still being read, these two would empty them again.
    if (e.y == 4 && e.x < 2) e.is_invalid = true;
  }
  game.Populate(level);
  ASSERT_NE(game.At(23), nullptr);
  EXPECT_EQ(game.At(33), game.At(23));
  EXPECT_EQ(game.At(34), game.At(23));
  EXPECT_EQ(game.At(38)->BehaviourId(), 1);
}

// ---- the goal --------------------------------------------------------------------

struct GoalCase {
  game::TargetBubbles target;
  int type;
  int max;
  bool rotation;
};

class Goal : public testing::TestWithParam<GoalCase> {};

// The first three counts are compared and the largest becomes the maximum, so {2, 0, 5, 9} gives 5
// and ignores the 9 diamonds. Diamonds are the goal only when those three are zero, and with every
// count at zero the type is still 4 with a maximum of 0. Among these cases, rotation is on for the
// one whose second count is set.
TEST_P(Goal, TheLargestDogCountOrElseTheDiamonds) {
  GameFixture game;
  game.Populate(GameFixture::Level({"01"}, GetParam().target));
  EXPECT_EQ(game.Grid().TargetBubbleType(), GetParam().type);
  EXPECT_EQ(game.Grid().MaxSpecialBubble(), GetParam().max);
  EXPECT_EQ(game.Grid().IsGridRotation(), GetParam().rotation);
}

INSTANTIATE_TEST_SUITE_P(Targets, Goal,
                         testing::Values(GoalCase{{1, 0, 0, 0}, 1, 1, false}, GoalCase{{2, 0, 5, 9}, 1, 5, false},
                                         GoalCase{{0, 3, 0, 0}, 1, 3, true}, GoalCase{{0, 0, 0, 7}, 4, 7, false},
                                         GoalCase{{0, 0, 0, 0}, 4, 0, false}));

struct DiamondCase {
  std::vector<std::string> rows;
  int uncovered;  // the goal's starting count
};

class Diamonds : public testing::TestWithParam<DiamondCase> {};

TEST_P(Diamonds, ElevenLieUnderTheTopRowAndTheCountStartsAtItsEmptyCells) {
  GameFixture game;
  game.Populate(GameFixture::Level(GetParam().rows, {0, 0, 0, 6}));
  EXPECT_EQ(game.Grid().CurrentSpecialBubbleCount(), GetParam().uncovered);
  std::vector<float> xs;
  for (engine::Node* d : game.Grid().Factory()->Diamonds()) {
    // The factory keeps its diamonds for later levels, so inactive ones may be in the list and do
    // not belong to this level.
    if (!d->ActiveSelf()) continue;
    EXPECT_EQ(d->Parent(), &game.Grid().GetNode());
    EXPECT_TRUE(Near(d->LocalScale(), game.Matrix().BubbleScale(), 0.0f));
    EXPECT_FLOAT_EQ(d->LocalPosition().y, 0.0f);
    xs.push_back(d->LocalPosition().x);
  }
  // Sorted because the order in the pool is not part of what is tested; after that, the l-th
  // diamond has to lie in column l.
  std::sort(xs.begin(), xs.end());
  ASSERT_EQ(xs.size(), 11u);
  for (int l = 0; l < 11; ++l) EXPECT_FLOAT_EQ(xs[static_cast<std::size_t>(l)], kS * static_cast<float>(l));
}

// The count covers top cells that exist and are empty. "0.0.0" ends at cell 4, so columns 1 and 3
// count but 5 to 10 do not. An empty first row followed by "0" counts 11, because the entry at
// cell 11 makes the whole row above it.
INSTANTIATE_TEST_SUITE_P(TopRows, Diamonds,
                         testing::Values(DiamondCase{{kFull}, 0}, DiamondCase{{"0.0.0"}, 2},
                                         DiamondCase{{"..........0"}, 10}, DiamondCase{{"", "0"}, 11},
                                         DiamondCase{{"0000.000000", "0"}, 1}));

TEST(Diamonds, ADogLevelHasNoneAndTheNextDiamondLevelReusesThem) {
  GameFixture game;
  game.Populate(GameFixture::Level({"0"}, {0, 0, 0, 3}));
  const std::vector<engine::Node*> first = game.Grid().Factory()->Diamonds();
  ASSERT_EQ(first.size(), 11u);
  game.Populate(GameFixture::Level({"0A"}, {1, 0, 0, 0}));
  for (engine::Node* d : game.Grid().Factory()->Diamonds()) EXPECT_FALSE(d->ActiveSelf());
  EXPECT_EQ(game.Grid().CurrentSpecialBubbleCount(), 0);
  game.Populate(GameFixture::Level({"0"}, {0, 0, 0, 3}));
  // Comparing the pointer lists shows that the same eleven nodes come back, in the same order, and
  // that none were added.
  EXPECT_EQ(game.Grid().Factory()->Diamonds(), first);
  for (engine::Node* d : first) EXPECT_TRUE(d->ActiveSelf());
}

// ---- the first scroll ------------------------------------------------------------

TEST(FirstScroll, AStartSetsTheGridAtOnceThenTheCameraComesDownAndTheMissionShows) {
  GameFixture game;
  grid_test::ShootDoneCounter done;
  engine::Node& root = game.Grid().GetNode();
  ASSERT_TRUE(Near(root.Position(), {0, 0, 0}, 0.0f));
  game.Grid().PopulateGrid(GameFixture::Level({"01"}), false);
  // Columns 0 to 10 span 10 * 0.5 = 5 units, so x = -2.5 centres the even rows on the screen's
  // middle.
  EXPECT_TRUE(Near(root.Position(), {-2.5f, 3.88f, 0.0f}, 1e-6f));
  // The camera starts a unit short of the grid's top in view: 3.88 + 5 - 1,
  // and comes down to the cannon in min(7.88 / 3, 2) = 2 s.
  const engine::Node& camera = game::ChangeSizeCamera::Instance()->GetNode();
  ASSERT_FLOAT_EQ(engine::Camera::Main()->orthographicSize, 5.0f);
  EXPECT_NEAR(camera.Position().y, 7.88f, 1e-5f);
  EXPECT_TRUE(game.Grid().Mover()->IsMoving());
  EXPECT_FALSE(game.Grid().IsReadyForNextShot());
  // At 60 steps a second the 2 s move takes 120 steps. After 119 it has to be still running, and
  // two more carry it past the end without depending on rounding in the last step.
  game.Step(119);
  EXPECT_GT(camera.Position().y, 0.0f);
  EXPECT_TRUE(game.Grid().Mover()->IsMoving());
  EXPECT_FALSE(game::GamePopup::IsHavePopupOpen());
  game.Step(2);
  EXPECT_FLOAT_EQ(camera.Position().y, 0.0f);
  EXPECT_FALSE(game.Grid().Mover()->IsMoving());
  ASSERT_EQ(game::GamePopup::NumberPopupShow(), 1);
  EXPECT_NE(dynamic_cast<game::MissionPopup*>(game::GamePopup::CurrentPopups().back()), nullptr);
  // The opening move posts no end of a shot; the mission, closing by
  // itself, starts the first turn with one.
  EXPECT_EQ(done.Count(), 0);
  // Runs the mission's whole showing time, with two steps to spare, so that it closes without any
  // input. Only then is the grid ready for a shot.
  game.Step(static_cast<int>(game::MissionPopup::kShowTime * 60) + 2);
  EXPECT_FALSE(game::GamePopup::IsHavePopupOpen());
  EXPECT_TRUE(game.Grid().IsReadyForNextShot());
  EXPECT_EQ(done.Count(), 1);
}

TEST(FirstScroll, AnEndedLevelShowsNoMissionAfterTheCamera) {
  GameFixture game;
  game.Grid().PopulateGrid(GameFixture::Level({"01"}), false);
  // The session ends while the camera is still moving. The 125 steps that follow outlast the 120
  // of the move, so the point where the mission would open has been passed.
  game::Gameplay::Instance()->Session().EndSession(game::LevelOutcome::Lost);
  game.Step(125);
  EXPECT_FALSE(game.Grid().Mover()->IsMoving());
  EXPECT_FALSE(game::GamePopup::IsHavePopupOpen());
}

TEST(FirstScroll, AFirstLoadWaitsThreeSecondsInItsPlaceBeforeTheSweep) {
  GameFixture game;
  grid_test::ShootDoneCounter done;
  engine::Node& root = game.Grid().GetNode();
  game.Grid().PopulateGrid(GameFixture::Level({"01"}), true);
  // It waits where the opening will find it (behind the loading screen), and
  // the camera's sweep starts only after the three seconds.
  const engine::Node& camera = game::ChangeSizeCamera::Instance()->GetNode();
  // Three seconds are 180 steps: after 179 the camera has not moved, and the next step starts the
  // sweep. The grid's position has to be the same on both sides of that step, so that nothing
  // jumps when the sweep begins.
  game.Step(179);
  EXPECT_TRUE(Near(root.Position(), {-2.5f, 3.88f, 0.0f}, 1e-5f));
  EXPECT_FLOAT_EQ(camera.Position().y, 0.0f) << "no sweep yet";
  EXPECT_FALSE(game.Grid().IsReadyForNextShot());
  game.Step();
  EXPECT_TRUE(Near(root.Position(), {-2.5f, 3.88f, 0.0f}, 1e-5f));
  EXPECT_GT(camera.Position().y, 5.0f) << "the sweep starts above the grid";
  EXPECT_TRUE(game.Grid().Mover()->IsMoving()) << "then the camera's opening move";
  EXPECT_EQ(done.Count(), 0);
}

// ---- after a rotating level ------------------------------------------------------

game::LevelJSON BuiltRotatingLevel() {
  game::LevelJSON level = GameFixture::Level({"", "..0011", "..12233", "...3.00", "..1122"}, {0, 1, 0, 0});
  GameFixture::Cell(level, 4, 3, 174);
  return level;
}

class AfterRotatingLevel : public testing::TestWithParam<bool> {};

TEST_P(AfterRotatingLevel, EveryBubbleIsBackUnderTheGridUnturned) {
  GameFixture game;
  game.Populate(GetParam() ? grid_test::AssetLevel(game.Runtime(), 10) : BuiltRotatingLevel());
  // The centre takes over the bubbles one frame after Populate, so without this step they would
  // still be under the grid's node.
  game.Step();
  game::BubbleGridManager& grid = game.Grid();
  engine::Node* turning = grid.Factory()->SpawnRootRotation();
  ASSERT_TRUE(grid.IsGridRotation());
  ASSERT_NE(grid.BubbleInCenter(), nullptr);
  EXPECT_EQ(grid.BubbleInCenter()->BehaviourId(), 174);
  EXPECT_TRUE(Near(turning->Position(), grid.BubbleInCenter()->GetNode().Position(), 1e-5f));
  // Goes through the whole pool, so inactive bubbles have to move under the turning node too, and
  // further down they all have to come back.
  for (Bubble* b : grid.Factory()->Bubbles()) EXPECT_EQ(b->GetNode().Parent(), turning);
  // Turn it, and load the next level once the turn is over.
  grid.Rotation(grid.BubbleInCenter()->GetNode().Position() + Vec3{-1.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  game.Step(70);
  ASSERT_FALSE(grid.IsRotating());
  // Makes sure that there is a turn to undo; otherwise the check for a rotation of 0 after the
  // next level would pass without a reset.
  ASSERT_NE(turning->LocalRotation(), 0.0f);

  game.Populate(GameFixture::Level({"0123", "45"}));
  game.Step();
  EXPECT_FALSE(grid.IsGridRotation());
  EXPECT_EQ(grid.BubbleInCenter(), nullptr);
  EXPECT_EQ(turning->LocalRotation(), 0.0f);
  for (Bubble* b : grid.Factory()->Bubbles()) EXPECT_EQ(b->GetNode().Parent(), &grid.GetNode());
  for (int i : {0, 1, 2, 3, 11, 12}) {
    Bubble* b = game.At(i);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetNode().Rotation(), 0.0f);
    EXPECT_TRUE(Near(b->GetNode().Position(), grid_test::CellAt(i), 1e-5f)) << i;
    EXPECT_TRUE(Near(b->GetNode().LocalScale(), game.Matrix().BubbleScale(), 0.0f));
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, AfterRotatingLevel, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Level10" : "Built"; });

TEST(AfterRotatingLevel, ALevelLoadedBeforeTheCentreTookOverIsNotTakenOver) {
  GameFixture game;
  game.Populate(BuiltRotatingLevel());  // the centre takes the bubbles at the next frame
  game.Populate(GameFixture::Level({"0123"}));
  // Gives the take-over left pending by the first level time to happen. The second Populate must
  // have cancelled it, or the bubbles would end up under the turning node here.
  game.Step(2);
  EXPECT_EQ(game.Grid().BubbleInCenter(), nullptr);
  for (Bubble* b : game.Grid().Factory()->Bubbles()) EXPECT_EQ(b->GetNode().Parent(), &game.Grid().GetNode());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(game.At(i)->GetNode().LocalScale(), game.Matrix().BubbleScale(), 0.0f));
}

TEST(AfterRotatingLevel, ATurnStillRunningStopsWithTheOldLevel) {
  GameFixture game;
  game.Populate(BuiltRotatingLevel());
  game.Step();
  game::BubbleGridManager& grid = game.Grid();
  grid.Rotation(grid.BubbleInCenter()->GetNode().Position() + Vec3{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  // Three steps are enough to start the turn and too few to finish it, so the next level is loaded
  // in the middle of it.
  game.Step(3);
  ASSERT_TRUE(grid.IsRotating());
  // Column 10 of an odd row pokes past the right wall: a turn still running
  // would sweep it.
  game.Populate(GameFixture::Level({"0", "..........1"}));
  EXPECT_FALSE(grid.IsRotating());
  EXPECT_TRUE(grid.IsReadyForNextShot());
  // Sixty steps give a turn that was not really stopped time to show itself, either in the node's
  // rotation or by taking the bubble at 21.
  game.Step(60);
  EXPECT_EQ(grid.Factory()->SpawnRootRotation()->LocalRotation(), 0.0f);
  ASSERT_NE(game.At(21), nullptr);
  EXPECT_TRUE(game.At(21)->IsActive());
}

// ---- pools -----------------------------------------------------------------------

TEST(Pools, GrowOnlyWhenMoreAreNeededAtOnceAndReuseInPoolOrder) {
  GameFixture game;
  const game::BubbleFactory& factory = *game.Grid().Factory();
  ASSERT_EQ(factory.Bubbles().size(), 120u);
  for (const Bubble* b : factory.Bubbles()) EXPECT_FALSE(b->IsActive());

  game.Populate(GameFixture::Level(grid_test::Rows(12, kFull)));  // 132 bubbles
  EXPECT_EQ(factory.Bubbles().size(), 132u);
  // A copy, since the pool's own list grows later; it is the record that pointers and order are
  // compared with.
  const std::vector<Bubble*> all = factory.Bubbles();

  game.Populate(GameFixture::Level({"01234"}));
  EXPECT_EQ(factory.Bubbles(), all);
  // The first five bubbles of the pool go to cells 0 to 4, so reuse starts at the front of the
  // pool again for a new level.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(game.At(i), all[static_cast<std::size_t>(i)]);
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const Bubble* b) { return b->IsActive(); }), 5);

  game.Populate(GameFixture::Level(grid_test::Rows(10, kFull)));
  EXPECT_EQ(factory.Bubbles(), all);
  game.Populate(GameFixture::Level(grid_test::Rows(13, kFull)));  // 143
  EXPECT_EQ(factory.Bubbles().size(), 143u);
  // Growing from 132 to 143 appends eleven bubbles. The first 132 keep their addresses and their
  // order, so pointers held from before stay valid.
  EXPECT_TRUE(std::equal(all.begin(), all.end(), factory.Bubbles().begin()));
}

}  // namespace
