// The reactions, called on bubbles placed by the grid's population
// the way the landing and the clearing call them.
#include <map>
#include <set>

#include "BubbleTestSupport.h"

namespace bubble_tests {
namespace {

class ReactionTest : public BubbleTest {
 protected:
  // A level of one row of red bubbles with `id` at column 5 of row 1.
  game::Bubble& PlaceOne(int id, const std::vector<std::string>& rows = {"11111111111"}) {
    auto level = GameFixture::Level(rows);
    GameFixture::Cell(level, 5, 1, id);
    Load(level);
    game::Bubble* b = At(5, 1);
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(b->BehaviourId(), id);
    return *b;
  }
  void Mark(game::Bubble& b, int family) {
    ASSERT_TRUE(b.Behaviour()->CanChangeSelfBehaviourWhenExplosionMark());
    b.Behaviour()->ChangeSelfBehaviourWhenExplosionMark(b, family);
  }
  void Land(game::Bubble& b, game::Bubble& shot) {
    ASSERT_TRUE(b.Behaviour()->CanChangeSelfBehaviourWhenCollide());
    b.Behaviour()->ChangeSelfBehaviourWhenCollide(b, shot);
  }
};

// ---- colour take-over ----------------------------------------------------------

struct MarkCase {
  const char* name;
  int id;          // the marked bubble
  int family;      // the colour family of the cleared neighbour
  int becomes;     // its id afterwards
  bool breaksIce;  // ice effect and Ice_detroy
};

class ColourTakeOverTest : public ReactionTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ColourTakeOverTest, MarkedByAMatch) {
  const MarkCase& c = GetParam();
  game::Bubble& b = PlaceOne(c.id);
  const auto starts = StartsSoFar();
  Mark(b, c.family);
  EXPECT_EQ(b.BehaviourId(), c.becomes);
  EXPECT_EQ(b.Behaviour(), B::GetBehaviour(c.becomes, false));
  EXPECT_EQ(b.SwipeId(), B::GetSwipeId(c.becomes));
  EXPECT_TRUE(b.IsActive());
  EXPECT_EQ(At(5, 1), &b);
  auto expectedStarts = starts;
  if (c.breaksIce) ++expectedStarts[static_cast<int>(game::SoundType::Ice_detroy)];
  EXPECT_EQ(StartsSoFar(), expectedStarts);
  Step(121);
  EXPECT_EQ(IdleCounts(), Only(c.breaksIce ? std::vector<std::string>{"IceEffect"} : std::vector<std::string>{}));
}

INSTANTIATE_TEST_SUITE_P(Part43, ColourTakeOverTest,
                         ::testing::Values(MarkCase{"IceUnderRed", B::TYPE_ICE, 1, 1, true},
                                           MarkCase{"IceUnderSkyBlue", B::TYPE_ICE, 6, 6, true},
                                           MarkCase{"IceUnderRainbow", B::TYPE_ICE, B::TYPE_RAINBOW, B::TYPE_ICE,
                                                    false},
                                           MarkCase{"IceUnderFire", B::TYPE_ICE, B::TYPE_FIRE, B::TYPE_ICE, false},
                                           MarkCase{"PollutedIceUnderBlue", B::TYPE_POLLUTE_ICE, 0, 20, true},
                                           MarkCase{"PollutedIceUnderPurple", B::TYPE_POLLUTE_ICE, 5, 25, true},
                                           MarkCase{"PollutedIceUnderRainbow", B::TYPE_POLLUTE_ICE, B::TYPE_RAINBOW,
                                                    B::TYPE_POLLUTE_ICE, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// ---- clouds over two marks -----------------------------------------------------

TEST_F(ReactionTest, CloudBreaksAtTheFirstMarkAndGoesAtTheSecond) {
  game::Bubble& cloud = PlaceOne(B::TYPE_CLOUD_BALL);
  const game::BaseBehaviour* behaviour = cloud.Behaviour();
  Mark(cloud, 1);
  EXPECT_EQ(cloud.BehaviourId(), B::TYPE_CLOUD_BALL_BREAK);
  EXPECT_NE(cloud.Behaviour(), behaviour);  // 1313 has its own object
  EXPECT_TRUE(cloud.IsActive());
  EXPECT_EQ(At(5, 1), &cloud);
  EXPECT_EQ(Session().Score(), 0);

  Mark(cloud, 1);
  EXPECT_FALSE(cloud.IsActive());
  EXPECT_EQ(At(5, 1), nullptr);
  EXPECT_EQ(Session().Score(), 20);
  EXPECT_TRUE(StartedNow(game::SoundType::Bubble_bounce));
  Step(61);
  EXPECT_EQ(IdleCounts(), Only({"SweepEffect"}));
}

// ---- big ices over two landings ------------------------------------------------

struct BigIceCase {
  const char* name;
  int whole;
  int cracked;
  std::vector<int> cells;  // every cell it covers, its own first
};

class BigIceTest : public ReactionTest, public ::testing::WithParamInterface<BigIceCase> {};

TEST_P(BigIceTest, CracksAtTheFirstLandingAndGoesAtTheSecond) {
  const BigIceCase& c = GetParam();
  // A red in a corner, and the big ice at (5, 1) with its cells free.
  auto level = GameFixture::Level({"1"});
  GameFixture::Cell(level, 5, 1, c.whole);
  Load(level);
  game::Bubble& ice = *At(5, 1);
  ASSERT_EQ(ice.BehaviourId(), c.whole);
  for (int cell : c.cells) EXPECT_EQ(game_.At(cell), &ice) << cell;
  EXPECT_EQ(ice.ChildTransform().size(), c.cells.size() - 1);

  game::Bubble& shot = Shot(2);
  Land(ice, shot);
  EXPECT_EQ(ice.BehaviourId(), c.cracked);
  EXPECT_TRUE(ice.IsActive());
  for (int cell : c.cells) EXPECT_EQ(game_.At(cell), &ice) << cell;
  EXPECT_EQ(Session().Score(), 0);

  Land(ice, shot);
  EXPECT_FALSE(ice.IsActive());
  for (int cell : c.cells) EXPECT_EQ(game_.At(cell), nullptr) << cell;
  EXPECT_EQ(Session().Score(), 20);
  EXPECT_TRUE(StartedNow(game::SoundType::Destroy_Ice_Big_3_7));
  EXPECT_FALSE(StartedNow(game::SoundType::Bubble_bounce));
  // The shot is the landing's to remove, not the reaction's.
  EXPECT_TRUE(shot.IsActive());
  EXPECT_EQ(shot.BehaviourId(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Part43, BigIceTest,
    ::testing::Values(BigIceCase{"Ice3", B::TYPE_ICE_3, B::TYPE_ICE_3_BREAK, {Index(5, 1), Index(5, 2), Index(6, 2)}},
                      BigIceCase{
                          "Ice7",
                          B::TYPE_ICE_7,
                          B::TYPE_ICE_7_BREAK,
                          {Index(5, 1), Index(5, 0), Index(6, 0), Index(4, 1), Index(6, 1), Index(5, 2), Index(6, 2)}}),
    [](const auto& tc) { return std::string(tc.param.name); });

// ---- pollution -----------------------------------------------------------------

TEST_F(ReactionTest, PollutionTurnsTheShotIntoPollution) {
  game::Bubble& pollution = PlaceOne(B::TYPE_POLLUTE);
  game::Bubble& shot = Shot(3);
  ASSERT_TRUE(pollution.Behaviour()->CanChangeTargetBehaviourWhenCollide());
  pollution.Behaviour()->ChangeTargetBehaviourWhenCollide(pollution, shot);
  EXPECT_EQ(shot.BehaviourId(), B::TYPE_POLLUTE);
  EXPECT_EQ(shot.Behaviour(), pollution.Behaviour());
  EXPECT_EQ(shot.SwipeId(), B::TYPE_POLLUTE);
  EXPECT_EQ(pollution.BehaviourId(), B::TYPE_POLLUTE);
  EXPECT_TRUE(StartedNow(game::SoundType::Doc_Bubble));
  Step(61);
  EXPECT_EQ(IdleCounts(), Only({"PolluteEffect"}));
}

// ---- the mystery bubble ----------------------------------------------------------

class MysteryTest : public ReactionTest {
 protected:
  // Green and pink are the grid's only normal bubbles; the mystery is at (5, 1).
  game::Bubble& GreenPinkGrid() {
    auto level = GameFixture::Level({"3344"});
    GameFixture::Cell(level, 5, 1, B::TYPE_UNKNOWN);
    GameFixture::Cell(level, 6, 1, B::TYPE_STEEL);
    Load(level);
    return *At(5, 1);
  }
  // No normal bubble on the grid: steel, and the mystery at (5, 1).
  game::Bubble& NoColourGrid() {
    auto level = GameFixture::Level({});
    GameFixture::Cell(level, 5, 0, B::TYPE_STEEL);
    GameFixture::Cell(level, 5, 1, B::TYPE_UNKNOWN);
    Load(level);
    return *At(5, 1);
  }
  // Reveals with the random source reseeded; returns the id it became.
  int RevealWithSeed(game::Bubble& mystery, std::uint64_t seed, bool byLanding, int colour) {
    mystery.ChangeBehaviour(B::TYPE_UNKNOWN);
    // The shot's set-up draws its idle delay, so it is made before the seed.
    game::Bubble* shot = byLanding ? &Shot(colour) : nullptr;
    Rt().GetRandom().Seed(seed);
    if (shot != nullptr) {
      Land(mystery, *shot);
      shot->ResetBubble();
    } else {
      Mark(mystery, colour);
    }
    return mystery.BehaviourId();
  }
};

TEST_F(MysteryTest, LandingDrawsAColourOfTheGridWithTheSeed) {
  game::Bubble& mystery = GreenPinkGrid();
  std::map<int, int> seen;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    const int became = RevealWithSeed(mystery, seed, true, 1);
    // The pick is index Range(0, 2) of the grid's colours in grid order.
    engine::Random same(seed);
    EXPECT_EQ(became, (std::vector<int>{3, 4})[static_cast<std::size_t>(same.Range(0, 2))]) << seed;
    ++seen[became];
  }
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_GT(seen[3], 70);
  EXPECT_GT(seen[4], 70);
  // The same seed gives the same colour.
  EXPECT_EQ(RevealWithSeed(mystery, 17, true, 1), RevealWithSeed(mystery, 17, true, 1));
}

TEST_F(MysteryTest, MarkDrawsAColourOfTheGridWithTheSeed) {
  game::Bubble& mystery = GreenPinkGrid();
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    const int became = RevealWithSeed(mystery, seed, false, 0);
    engine::Random same(seed);
    EXPECT_EQ(became, (std::vector<int>{3, 4})[static_cast<std::size_t>(same.Range(0, 2))]) << seed;
    seen.insert(became);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4}));
}

TEST_F(MysteryTest, RevealPlaysItsEffectOnTheBubble) {
  game::Bubble& mystery = GreenPinkGrid();
  RevealWithSeed(mystery, 3, false, 1);
  Step(61);
  EXPECT_EQ(IdleCounts(), Only({"UnknowBubbleEffect"}));
}

TEST_F(MysteryTest, WithoutColoursOnTheGridTheShotsColour) {
  game::Bubble& mystery = NoColourGrid();
  EXPECT_EQ(RevealWithSeed(mystery, 5, true, 6), 6);
  EXPECT_EQ(RevealWithSeed(mystery, 6, true, 2), 2);
}

TEST_F(MysteryTest, WithoutColoursOnTheGridTheMatchsColour) {
  game::Bubble& mystery = NoColourGrid();
  EXPECT_EQ(RevealWithSeed(mystery, 5, false, 4), 4);
  EXPECT_EQ(RevealWithSeed(mystery, 6, false, 0), 0);
}

TEST_F(MysteryTest, OnlyAPlainColourRevealsIt) {
  game::Bubble& mystery = GreenPinkGrid();
  // A rainbow's family fails the colour test; a dog shot is not a plain colour.
  EXPECT_EQ(RevealWithSeed(mystery, 1, false, B::TYPE_RAINBOW), B::TYPE_UNKNOWN);
  EXPECT_EQ(RevealWithSeed(mystery, 1, true, B::TYPE_RED_DOG), B::TYPE_UNKNOWN);
  EXPECT_EQ(RevealWithSeed(mystery, 1, true, B::TYPE_UNKNOWN), B::TYPE_UNKNOWN);
  Step(61);
  EXPECT_EQ(Fx().IdleCount("UnknowBubbleEffect"), 0u);
}

}  // namespace
}  // namespace bubble_tests
