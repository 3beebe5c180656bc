// Clearing a match: which bubbles make the group, what the clearing does to
// each member and to its neighbours, and how it is paced.
#include <algorithm>

#include "ResolveTestSupport.h"

namespace resolve_test {
namespace {

using S = game::SoundType;

class ClearingTest : public ResolveTest {};

// ---- the group ---------------------------------------------------------------

struct GroupCase {
  const char* name;
  std::vector<std::string> rows;
  int shotType;
  int shotCol, shotRow;
  // Rows of the grid afterwards, as Row() prints them.
  std::vector<std::string> after;
  int score;
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class GroupTest : public ResolveTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupTest, ClearsExactlyTheGroup) {
  const GroupCase& c = GetParam();
  Load(c.rows);
  game::Bubble& shot = Seat(c.shotType, c.shotCol, c.shotRow);
  Exec().ClearGridFrom(shot);
  StepUntilIdle();
  for (std::size_t r = 0; r < c.after.size(); ++r) EXPECT_EQ(Row(static_cast<int>(r)), c.after[r]) << "row " << r;
  EXPECT_EQ(Session().Score(), c.score);
}

const std::string kEmpty = EmptyRow();

INSTANTIATE_TEST_SUITE_P(
    Groups, GroupTest,
    ::testing::Values(
        // A red shot next to one red: two are not a match.
        GroupCase{"TwoRedsStay", {"1.2"}, 1, 1, 0, {"1,1,2,.,.,.,.,.,.,.,."}, 0},
        // Next to two connected reds: three clear.
        GroupCase{"ThreeRedsClear", {"11.2"}, 1, 2, 0, {".,.,.,2,.,.,.,.,.,.,."}, 60},
        // The group follows neighbours through both rows, and no other colour.
        GroupCase{"GroupWindsThroughRows", {"1.22", "11"}, 1, 1, 0, {".,.,2,2,.,.,.,.,.,.,.", kEmpty}, 80},
        // The chained dog is of the green family: a green match takes it.
        GroupCase{"GreenMatchFreesChainedDog", {"33k"}, 3, 3, 0, {kEmpty}, 80},
        // It cannot start a match itself, even with two greens beside it.
        GroupCase{"ChainedDogStartsNothing", {"33"}, B::TYPE_DOG_CHAINED, 2, 0, {"3,3,113,.,.,.,.,.,.,.,."}, 0},
        // A rainbow clears itself, every colour group it touches, and nothing
        // beyond: the blue pair, the green single.
        GroupCase{"RainbowTakesEveryTouchedGroup",
                  {"00.3", "....2"},
                  B::TYPE_RAINBOW,
                  2,
                  0,
                  {kEmpty, ".,.,.,.,2,.,.,.,.,.,."},
                  80},
        // A rainbow touching nothing still clears itself.
        GroupCase{"LoneRainbowClearsItself", {"2"}, B::TYPE_RAINBOW, 5, 0, {"2,.,.,.,.,.,.,.,.,.,."}, 20},
        // A steel bubble is not a colour: no group.
        GroupCase{"SteelIsNoGroup", {"tt"}, B::TYPE_STEEL, 2, 0, {"102,102,102,.,.,.,.,.,.,.,."}, 0}),
    [](const ::testing::TestParamInfo<GroupCase>& p) { return std::string(p.param.name); });

TEST_F(ClearingTest, DogsAndShotChangersClearAndRopesTurnPlainAndStay) {
  game::LevelJSON level = Draw({"1"});
  GameFixture::Cell(level, 1, 0, B::TYPE_RED_DOG);
  GameFixture::Cell(level, 2, 0, B::TYPE_RED_ADD_3);
  GameFixture::Cell(level, 3, 0, B::TYPE_RED_ROPE);
  GameFixture::Cell(level, 4, 0, B::TYPE_RED_ROPE);
  Load(level);
  const int shotsBefore = Session().BulletCount();
  game::Bubble& shot = Seat(B::TYPE_RED, 5, 0);
  Exec().ClearGridFrom(shot);
  StepUntilIdle();

  EXPECT_EQ(Row(0), ".,.,.,1,1,.,.,.,.,.,.");
  // Four swept (plain, dog, add-3, shot); the ropes score nothing.
  EXPECT_EQ(Session().Score(), 80);
  EXPECT_EQ(Matrix().CurrentSpecialBubbleCount(), 1) << "the red dog counts as rescued";
  // The add-3 bubble's text flies down to the cannon and gives its shots there.
  Step(90);
  EXPECT_EQ(Session().BulletCount(), shotsBefore + 3) << "the add-3 bubble gives its shots";
  // The ropes are plain reds now: a second red match takes them.
  EXPECT_EQ(EffectsPlayed("RopeEffect"), 2u);
  game::Bubble& second = Seat(B::TYPE_RED, 5, 0);
  Exec().ClearGridFrom(second);
  StepUntilIdle();
  EXPECT_EQ(Row(0), kEmpty);
}

// ---- what a clearing does next to it -----------------------------------------

struct MarkCase {
  const char* name;
  int neighbour;  // what stands next to the red match
  int after;      // what it is afterwards, -1 when gone
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class MarkTest : public ResolveTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkTest, NeighbourReactsToTheMatch) {
  const MarkCase& c = GetParam();
  // Three reds in the top row, the neighbour under the middle two.
  game::LevelJSON level = Draw({"111", ""});
  GameFixture::Cell(level, 0, 1, c.neighbour);
  GameFixture::Cell(level, 4, 0, B::TYPE_GREEN);  // keeps a colour besides red on the grid
  Load(level);
  Exec().ClearGridFrom(*At(0, 0));
  StepUntilIdle();
  EXPECT_EQ(Id(0, 1), c.after);
}

INSTANTIATE_TEST_SUITE_P(Marks, MarkTest,
                         ::testing::Values(MarkCase{"IceTakesTheMatchColour", B::TYPE_ICE, B::TYPE_RED},
                                           MarkCase{"PollutedIceBecomesMinusThree", B::TYPE_POLLUTE_ICE,
                                                    B::TYPE_RED_DECREASE_3},
                                           // Touched by two members, the cloud still only cracks.
                                           MarkCase{"CloudCracksOnce", B::TYPE_CLOUD_BALL, B::TYPE_CLOUD_BALL_BREAK},
                                           MarkCase{"CrackedCloudGoes", B::TYPE_CLOUD_BALL_BREAK, -1},
                                           MarkCase{"SteelDoesNotReact", B::TYPE_STEEL, B::TYPE_STEEL},
                                           MarkCase{"OtherColourDoesNotReact", B::TYPE_BLUE, B::TYPE_BLUE}),
                         [](const ::testing::TestParamInfo<MarkCase>& p) { return std::string(p.param.name); });

TEST_F(ClearingTest, AMysteryNextToAMatchShowsAColourOfTheGrid) {
  // Red (the match, still there while it marks) and green are on the grid.
  game::LevelJSON level = Draw({"111.3", ""});
  GameFixture::Cell(level, 0, 1, B::TYPE_UNKNOWN);
  Load(level);
  Exec().ClearGridFrom(*At(0, 0));
  StepUntilIdle();
  const int shown = Id(0, 1);
  EXPECT_TRUE(shown == B::TYPE_RED || shown == B::TYPE_GREEN) << shown;
}

TEST_F(ClearingTest, ARainbowMarksNothingAroundItself) {
  // The ice touches only the rainbow, whose range is 0.
  Load({"..i", "...0"});
  game::Bubble& shot = Seat(B::TYPE_RAINBOW, 3, 0);
  Exec().ClearGridFrom(shot);
  StepUntilIdle();
  EXPECT_EQ(Id(2, 0), B::TYPE_ICE);
  EXPECT_EQ(Id(3, 1), -1) << "the blue it touched is cleared";
}

TEST_F(ClearingTest, ACloudBetweenTwoMatchesIsHitOncePerMatch) {
  Load({"11c22", ""});
  Exec().ClearGridFrom(Seat(B::TYPE_RED, 1, 1));
  StepUntilIdle();
  EXPECT_EQ(Id(2, 0), B::TYPE_CLOUD_BALL_BREAK);
  Exec().ClearGridFrom(Seat(B::TYPE_YELLOW, 3, 1));
  StepUntilIdle();
  EXPECT_EQ(Id(2, 0), -1);
}

// ---- pacing ------------------------------------------------------------------

struct PaceCase {
  int size;
  // The member count removed in each step, the first at the call.
  std::vector<int> perStep;
  bool bigPop;
};
void PrintTo(const PaceCase& c, std::ostream* os) { *os << "group of " << c.size; }

class PaceTest : public ResolveTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(PaceTest, AGroupIsSpreadOverAtMostEightPausesWithRisingPops) {
  const PaceCase& c = GetParam();
  // One red row (and more of the next) holds the group; a blue keeps it honest.
  std::string top(static_cast<std::size_t>(std::min(c.size, 11)), '1');
  std::string second(static_cast<std::size_t>(std::max(0, c.size - 11)), '1');
  Load({top + (c.size < 11 ? "0" : ""), second});
  const int before = Occupied();

  Exec().ClearGridFrom(*At(0, 0));
  const double t0 = Now();
  int removed = before - Occupied();
  std::vector<int> steps{removed};
  const int pause = Frames(game::BubbleGridExecutor::waitForSeconds);
  while (Exec().IsDisplayEffect()) {
    Step(pause);
    const int now = before - Occupied();
    steps.push_back(now - removed);
    removed = now;
  }
  // The last pause ends the routine without removing anything more.
  if (!steps.empty() && steps.back() == 0) steps.pop_back();
  EXPECT_EQ(steps, c.perStep);
  EXPECT_EQ(removed, c.size);

  const int pauses = std::min(c.size, 8);
  for (int k = 1; k <= 8; ++k) {
    const auto pop = static_cast<S>(static_cast<int>(S::Bubblepop_1) + k - 1);
    if (k <= pauses) {
      EXPECT_NEAR(Sound().LastTimePlay(pop), t0 + (k - 1) * pause / 60.0, 1e-6) << "pop " << k;
    } else {
      EXPECT_EQ(Plays(pop), 0) << "pop " << k;
    }
  }
  EXPECT_EQ(Plays(S::Pop_10_bubble), c.bigPop ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PaceTest,
                         ::testing::Values(PaceCase{3, {1, 1, 1}, false}, PaceCase{8, {1, 1, 1, 1, 1, 1, 1, 1}, false},
                                           PaceCase{9, {1, 2, 1, 1, 1, 1, 1, 1}, false},
                                           PaceCase{14, {1, 2, 2, 2, 1, 2, 2, 2}, false},
                                           PaceCase{15, {1, 2, 2, 2, 2, 2, 2, 2}, true},
                                           // 20 in 8 steps of 2.5 on average.
                                           PaceCase{20, {1, 3, 2, 3, 2, 3, 2, 3, 1}, true}),
                         [](const ::testing::TestParamInfo<PaceCase>& p) {
                           return "Group" + std::to_string(p.param.size);
                         });

TEST_F(ClearingTest, TheRoutineHoldsTheCountUntilItsLastPause) {
  Load({"1110"});
  Exec().ClearGridFrom(*At(0, 0));
  EXPECT_EQ(Exec().displayEffectCount(), 1);
  EXPECT_FALSE(Grid().IsReadyForNextShot());
  // Three pauses of 0.075 s, each five frames.
  Step(3 * Frames(0.075f) - 1);
  EXPECT_EQ(Exec().displayEffectCount(), 1);
  Step();
  EXPECT_EQ(Exec().displayEffectCount(), 0);
}

TEST_F(ClearingTest, AGroupTooSmallEndsInsideTheCall) {
  Load({"10"});
  Exec().ClearGridFrom(Seat(B::TYPE_RED, 0, 1));
  EXPECT_EQ(Exec().displayEffectCount(), 0);
  EXPECT_EQ(Id(0, 0), B::TYPE_RED);
  EXPECT_EQ(Plays(S::Bubblepop_1), 0);
}

}  // namespace
}  // namespace resolve_test
