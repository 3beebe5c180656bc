// The floating sweep: what no longer hangs from the top row falls, unless a
// float-holding kind keeps its cluster up.
#include <array>

#include "ResolveTestSupport.h"

namespace resolve_test {
namespace {

struct SweepCase {
  const char* name;
  std::vector<std::string> rows;
  // What stays, drawn the same way ('.' where a bubble fell or never was).
  std::vector<std::string> stays;
  int fell;
};
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class SweepTest : public ResolveTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepTest, DropsWhatNothingHoldsUp) {
  const SweepCase& c = GetParam();
  Load(c.rows);
  EXPECT_EQ(Exec().SweepFloatBubbles(), c.fell);
  for (std::size_t r = 0; r < c.stays.size(); ++r) {
    for (std::size_t col = 0; col < c.stays[r].size(); ++col) {
      EXPECT_EQ(Id(static_cast<int>(col), static_cast<int>(r)), IdOf(c.stays[r][col]))
          << "cell (" << col << ", " << r << ")";
    }
  }
}

// Row 1 is odd and sits half a bubble right: (c, 1) touches (c, 0) and
// (c + 1, 0); (c, 2) touches (c - 1, 1) and (c, 1).
INSTANTIATE_TEST_SUITE_P(
    Clusters, SweepTest,
    ::testing::Values(SweepCase{"HangingFromTheTopStays", {"11", "22", "33"}, {"11", "22", "33"}, 0},
                      SweepCase{"ACutBranchFalls", {"1", "", "2", "22"}, {"1", "", ".", ".."}, 3},
                      // Reached through a neighbour of a neighbour, however far.
                      SweepCase{"ALongChainStays", {"1", "2", "3", "4", "5"}, {"1", "2", "3", "4", "5"}, 0},
                      SweepCase{"AFishHoldsItsCluster", {"1", "", "2x", "22"}, {"1", "", "2x", "22"}, 0},
                      SweepCase{"ALoneFishStays", {"1", "", "...x"}, {"1", "", "...x"}, 0},
                      SweepCase{"ACloudBesideAColourHoldsIt", {"1", "", "2c", "2"}, {"1", "", "2c", "2"}, 0},
                      SweepCase{"ALoneCloudFalls", {"1", "", "...c"}, {"1", "", "...."}, 1},
                      // Holders only: nothing that cannot float is there to hold.
                      SweepCase{"CloudsAloneFall", {"1", "", "..cc"}, {"1", "", "...."}, 2},
                      // A cloud touching a cloud that touches a colour holds too.
                      SweepCase{"CloudsChainToAColour", {"1", "", "..cc2"}, {"1", "", "..cc2"}, 0},
                      SweepCase{"AFishAmongCloudsHoldsThem", {"1", "", "..cxc"}, {"1", "", "..cxc"}, 0},
                      // The rotating dog holds up what hangs from it.
                      SweepCase{"TheRotationDogHoldsItsCluster", {"1", "", "..o2"}, {"1", "", "..o2"}, 0},
                      // Two loose clusters: only the one with a holder stays.
                      SweepCase{"OnlyTheHeldClusterStays", {"1", "", "2c...33"}, {"1", "", "2c....."}, 2}),
    [](const ::testing::TestParamInfo<SweepCase>& param) { return std::string(param.param.name); });

TEST_F(ResolveTest, FallingBubblesScoreWhenTheyLandAndDogsAreRescuedAtOnce) {
  Load({"1", "", "2A"}, {2, 0, 0, 0});
  const int before = Session().Score();
  EXPECT_EQ(Exec().SweepFloatBubbles(), 2);
  EXPECT_EQ(At(0, 2), nullptr);
  EXPECT_EQ(At(1, 2), nullptr);
  // The dog is swept at once: 20 and a rescued dog.
  EXPECT_EQ(Session().Score(), before + 20);
  EXPECT_EQ(Matrix().CurrentSpecialBubbleCount(), 1);
  // The plain one falls to the bottom wall, then scores 50.
  StepUntil([&] { return Session().Score() == before + 70; }, 600);
}

TEST_F(ResolveTest, TheSweepEndsWithTheEndOfLevelCheck) {
  // A dog level whose only normal bubbles are cut loose: the sweep wins it.
  Load({"t", "", "22"}, {1, 0, 0, 0}, 5);
  EventCounter wins(game::EventID::Game_Win);
  EXPECT_EQ(Exec().SweepFloatBubbles(), 2);
  EXPECT_EQ(wins.Count(), 1);
  EXPECT_TRUE(Session().IsEndGame());
}

TEST_F(ResolveTest, AClearingThatCutsABranchDropsItAtTheTurnsEnd) {
  // Reds under the top hold the blues; clearing the reds cuts them off.
  Load({"111.......2", "0", "00"});
  Exec().ClearGridFrom(*At(0, 0));
  StepUntilIdle();
  ASSERT_EQ(Id(0, 1), B::TYPE_BLUE);
  Grid().UpdatePosition();
  EXPECT_EQ(Id(0, 1), -1);
  EXPECT_EQ(Id(0, 2), -1);
  EXPECT_EQ(Id(1, 2), -1);
  StepUntil([&] { return Session().Score() == 3 * 20 + 3 * 50; }, 600);
}

// A big ice cut loose leaves every cell it filled as it starts to fall, and
// its landing at the bottom takes nothing from cells filled since.
struct BigIceCase {
  const char* name;
  int id;
  int col, row;                           // its own cell
  std::vector<std::array<int, 2>> cells;  // every cell it fills
};
void PrintTo(const BigIceCase& c, std::ostream* os) { *os << c.name; }

std::string BigIceName(const ::testing::TestParamInfo<BigIceCase>& param) { return param.param.name; }

class BigIceFallTest : public ResolveTest, public ::testing::WithParamInterface<BigIceCase> {};

TEST_P(BigIceFallTest, FreesItsCellsAsItFallsAndLeavesBubblesSeatedThere) {
  const BigIceCase& c = GetParam();
  game::LevelJSON level = Draw({"1"});
  GameFixture::Cell(level, c.col, c.row, c.id);
  Load(level);
  game::Bubble* ice = At(c.col, c.row);
  ASSERT_NE(ice, nullptr);
  for (const auto& cell : c.cells) ASSERT_EQ(At(cell[0], cell[1]), ice) << cell[0] << "," << cell[1];

  Exec().SweepFloatBubbles();
  ASSERT_TRUE(ice->IsFalling());
  for (const auto& cell : c.cells) EXPECT_EQ(At(cell[0], cell[1]), nullptr) << cell[0] << "," << cell[1];

  // While it falls, shots come to rest in each of its old cells.
  std::vector<game::Bubble*> seated;
  for (const auto& cell : c.cells) seated.push_back(&Seat(B::TYPE_RED, cell[0], cell[1]));
  StepUntil([&] { return !ice->IsActive(); }, 600);
  for (std::size_t k = 0; k < c.cells.size(); ++k) {
    EXPECT_EQ(At(c.cells[k][0], c.cells[k][1]), seated[k]) << c.cells[k][0] << "," << c.cells[k][1];
  }
}

// Row 1 is odd: (3,1) covers (3,2) and (4,2) below it; row 2 is even:
// (3,2)'s ring is (2,2), (4,2), (2,1), (3,1), (2,3), (3,3).
INSTANTIATE_TEST_SUITE_P(
    Kinds, BigIceFallTest,
    ::testing::Values(BigIceCase{"ThreeCells", B::TYPE_ICE_3, 3, 1, {{3, 1}, {3, 2}, {4, 2}}},
                      BigIceCase{
                          "SevenCells", B::TYPE_ICE_7, 3, 2, {{3, 2}, {2, 2}, {4, 2}, {2, 1}, {3, 1}, {2, 3}, {3, 3}}}),
    BigIceName);

}  // namespace
}  // namespace resolve_test
