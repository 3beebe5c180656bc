// Set-up, changes in place, hits of the spiked bubble and the sweep.
#include "BubbleTestSupport.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "game/fx/SpawnItemFly.h"

namespace bubble_tests {
namespace {

// Puts bubbles on a loaded grid, or off it with Shot, then sets, changes, hits or sweeps them and
// checks their skeletons, the grid, the score, sounds and effects. Sounds are read in the frame of
// the action, because StartedNow compares with the current clock time. Effects are counted as idle
// pool instances, so those checks first wait for the effects to run out. Skins are compared by
// address with the dictionary's, where the skin set comes first and is 0 for the normal skeleton.
// Dogs take their set from a static counter that the base fixture puts at -1.
class BubbleEntityTest : public BubbleTest {
 protected:
  const engine::Skin* NormalSkin(game::Bubble& b) { return b.normalSkeleton->GetSkeleton().GetSkin(); }
  const engine::Skin* SpecialSkin(game::Bubble& b) { return b.specialsSkeleton->GetSkeleton().GetSkin(); }
};

// ---- SetData -------------------------------------------------------------------

struct AliasCase {
  int type;
  int becomes;
};

class AliasTest : public BubbleEntityTest, public ::testing::WithParamInterface<AliasCase> {};

// The alias must be gone from all three places: the id, the behaviour object and the swipe id. If
// one kept the level file's number, later code would treat the bubble as two different kinds.
TEST_P(AliasTest, LevelFileAliasesMapToTheirKinds) {
  game::Bubble& b = Shot(GetParam().type);
  EXPECT_EQ(b.BehaviourId(), GetParam().becomes);
  EXPECT_EQ(b.Behaviour(), B::GetBehaviour(GetParam().becomes, false));
  EXPECT_EQ(b.SwipeId(), GetParam().becomes);
  EXPECT_TRUE(b.IsActive());
}

// The last case is no alias and shows that an ordinary type passes through unchanged.
INSTANTIATE_TEST_SUITE_P(Part44, AliasTest,
                         ::testing::Values(AliasCase{B::ALIAS_AIR, B::TYPE_AIR},
                                           AliasCase{B::ALIAS_AIR_DOG, B::TYPE_AIR_DOG},
                                           AliasCase{B::TYPE_AIR, B::TYPE_AIR}),
                         [](const auto& tc) { return "type_" + std::to_string(tc.param.type); });

TEST_F(BubbleEntityTest, SetDataNamesPlacesAndFreezesTheBubble) {
  Load(GameFixture::Level({"012", "3"}));
  // Row 1, column 0 of a grid 11 wide: 1 * 11 + 0 gives index 11, which is also the number in the
  // node's name.
  game::Bubble& b = *At(0, 1);
  EXPECT_EQ(b.Index(), 11);
  EXPECT_EQ(b.GetNode().Name(), "Bb-11");
  EXPECT_EQ(b.GetNode().LocalScale().y, Matrix().BubbleScale().y);
  EXPECT_EQ(b.CurrentCollide(), 0);
  EXPECT_FALSE(b.IsShowOnScreen());
  // Frozen until its idle starts, 0.5 to 3 s later.
  EXPECT_EQ(b.normalSkeleton->TimeScale(), 0.0f);
  // A plain colour is drawn by the normal skeleton, with the other one hidden. Dogs have it the
  // other way round.
  EXPECT_TRUE(b.normalSkeleton->GetNode().ActiveSelf());
  EXPECT_FALSE(b.specialsSkeleton->GetNode().ActiveSelf());
  EXPECT_EQ(NormalSkin(b), Dict().GetSkinBubble(0, 3));
  // At 60 frames a second, 29 frames are 0.48 s, just short of the earliest start. The 160 after
  // them bring it to 189 frames or 3.15 s, past the latest one, so the test holds for whatever
  // delay was drawn.
  Step(29);
  EXPECT_EQ(b.normalSkeleton->TimeScale(), 0.0f);
  Step(160);
  EXPECT_EQ(b.normalSkeleton->TimeScale(), 1.0f);
  ASSERT_NE(b.normalSkeleton->GetState().GetCurrent(0), nullptr);
}

TEST_F(BubbleEntityTest, DrawingOrdersOnTheGridAndWhenFalling) {
  Load(GameFixture::Level({"01"}));
  game::Bubble& b = *At(0, 0);
  EXPECT_EQ(b.normalSkeleton->SortingOrder(), 1200);
  EXPECT_EQ(b.specialsSkeleton->SortingOrder(), 1300);
  // A falling bubble is drawn above those on the grid: both skeletons go to 1500, over the 1200
  // and 1300 used there.
  b.Fall({});
  EXPECT_EQ(b.normalSkeleton->SortingOrder(), 1500);
  EXPECT_EQ(b.specialsSkeleton->SortingOrder(), 1500);
  // Goes through the reset and set-up of a bubble that is used again. The falling order must not
  // survive them, or the bubble would be drawn above its neighbours on the grid.
  b.ResetBubble();
  b.SetData({}, Matrix().BubbleScale(), 0, 1);
  EXPECT_EQ(b.normalSkeleton->SortingOrder(), 1200);
  EXPECT_EQ(b.specialsSkeleton->SortingOrder(), 1300);
}

// ---- idle animation by id -------------------------------------------------------

struct IdleCase {
  int id;
  const char* animation;  // "" : none, the skin's setup pose
};

class IdleTest : public BubbleEntityTest, public ::testing::WithParamInterface<IdleCase> {
 protected:
  std::string Idle(game::Bubble& b) {
    // Track 0 has no entry when no animation is set, which is reported as an empty name so that it
    // can be compared with the table.
    const auto* entry = b.normalSkeleton->GetState().GetCurrent(0);
    return entry == nullptr ? "" : entry->AnimationName();
  }
};

// Checks both ways a bubble gets its kind, which must agree on idle and skin. The changed bubble
// starts as type 0 with "idle" running, so for ids without an animation ChangeBehaviour has to
// clear the track, not merely leave it alone.
TEST_P(IdleTest, SetDataAndChangeBehaviourChooseTheIdle) {
  const IdleCase& c = GetParam();
  game::Bubble& set = Shot(c.id);
  EXPECT_EQ(Idle(set), c.animation);
  EXPECT_EQ(NormalSkin(set), Dict().GetSkinBubble(0, c.id));
  game::Bubble& changed = Shot(0);
  ASSERT_EQ(Idle(changed), "idle");
  changed.ChangeBehaviour(c.id);
  EXPECT_EQ(Idle(changed), c.animation);
  EXPECT_EQ(NormalSkin(changed), Dict().GetSkinBubble(0, c.id));
}

// Five ids have an idle of their own, such as 101 with "electric_ball"; the next group shares
// "idle", and the rest play nothing.
INSTANTIATE_TEST_SUITE_P(Part44, IdleTest,
                         ::testing::Values(IdleCase{101, "electric_ball"}, IdleCase{109, "fire_ball"},
                                           IdleCase{119, "to_ong"}, IdleCase{205, "black_hole"}, IdleCase{208, "fish"},
                                           IdleCase{0, "idle"}, IdleCase{6, "idle"}, IdleCase{28, "idle"},
                                           IdleCase{130, "idle"}, IdleCase{137, "idle"}, IdleCase{138, "idle"},
                                           IdleCase{173, "idle"}, IdleCase{1250, "idle"}, IdleCase{1256, "idle"},
                                           IdleCase{20, ""}, IdleCase{27, ""}, IdleCase{36, ""}, IdleCase{102, ""},
                                           IdleCase{103, ""}, IdleCase{106, ""}, IdleCase{107, ""}, IdleCase{111, ""},
                                           IdleCase{129, ""}, IdleCase{131, ""}, IdleCase{132, ""}, IdleCase{210, ""},
                                           IdleCase{1260, ""}, IdleCase{1305, ""}, IdleCase{1310, ""},
                                           IdleCase{1313, ""}),
                         [](const auto& tc) { return "id_" + std::to_string(tc.param.id); });

// ---- dogs and their skin sets --------------------------------------------------

TEST_F(BubbleEntityTest, DogsCycleThroughTheSkinSets) {
  Load(GameFixture::Level({"ABCD"}, {0, 0, 4, 0}));
  // The counter starts at -1 and moves on by one per dog, going back to 0 after set 2. Four dogs
  // therefore get 0, 1, 2, 0, and the counter ends at 0.
  const int expected[] = {0, 1, 2, 0};
  for (int col = 0; col < 4; ++col) {
    game::Bubble& dog = *At(col, 0);
    ASSERT_EQ(dog.BehaviourId(), 10 + col);
    EXPECT_EQ(dog.IndexDogSprite(), expected[col]) << col;
    EXPECT_FALSE(dog.normalSkeleton->GetNode().ActiveSelf());
    EXPECT_TRUE(dog.specialsSkeleton->GetNode().ActiveSelf());
    // A skin set has its own skeleton data as well as its skins, so both must come from the same
    // index.
    EXPECT_EQ(dog.specialsSkeleton->SkeletonDataAsset(), Dict().specialSkeletons[expected[col]]);
    EXPECT_EQ(SpecialSkin(dog), Dict().GetSkinBubble(expected[col], 10 + col));
    // Two null skins would pass the comparison above, so the skin must also exist.
    EXPECT_NE(SpecialSkin(dog), nullptr);
  }
  EXPECT_EQ(game::Gameplay::IndexDogUse, 0);
}

TEST_F(BubbleEntityTest, ChangingADogIntoAnotherDogKeepsItsSkinSet) {
  Load(GameFixture::Level({"ABC"}, {0, 0, 3, 0}));
  game::Bubble& dog = *At(1, 0);  // skin set 1
  ASSERT_EQ(dog.IndexDogSprite(), 1);
  // Changing a dog in place takes no new set from the counter. Three dogs were loaded, which left
  // it at 2, and it must still be 2 afterwards; otherwise the dog would change its look and the
  // next new dog would skip a set.
  dog.ChangeBehaviour(B::TYPE_PINK_DOG);
  EXPECT_EQ(dog.BehaviourId(), B::TYPE_PINK_DOG);
  EXPECT_EQ(dog.SwipeId(), 4);
  EXPECT_EQ(dog.IndexDogSprite(), 1);
  EXPECT_EQ(SpecialSkin(dog), Dict().GetSkinBubble(1, B::TYPE_PINK_DOG));
  EXPECT_EQ(dog.specialsSkeleton->SkeletonDataAsset(), Dict().specialSkeletons[1]);
  EXPECT_EQ(game::Gameplay::IndexDogUse, 2);  // the counter did not move

  // Into a plain colour and back: the normal skeleton, then the same set again.
  dog.ChangeBehaviour(4);
  EXPECT_TRUE(dog.normalSkeleton->GetNode().ActiveSelf());
  EXPECT_FALSE(dog.specialsSkeleton->GetNode().ActiveSelf());
  EXPECT_EQ(NormalSkin(dog), Dict().GetSkinBubble(0, 4));
  // The set index outlives the time as a plain colour, although the normal skeleton always uses
  // set 0.
  dog.ChangeBehaviour(B::TYPE_DOG_CHAINED);
  EXPECT_EQ(dog.IndexDogSprite(), 1);
  EXPECT_EQ(SpecialSkin(dog), Dict().GetSkinBubble(1, B::TYPE_DOG_CHAINED));
}

// ---- the spiked bubble ---------------------------------------------------------

TEST_F(BubbleEntityTest, SpikedBubbleTakesThreeHits) {
  auto level = GameFixture::Level({"11111"});
  GameFixture::Cell(level, 2, 1, B::TYPE_SPINE_LEVEL_3);
  Load(level);
  game::Bubble& spike = *At(2, 1);
  // The behaviour object and the swipe id stay those of level 3 through the hits; the id and the
  // skin alone show how many are left.
  const game::BaseBehaviour* behaviour = spike.Behaviour();

  const int expected[] = {B::TYPE_SPINE_LEVEL_2, B::TYPE_SPINE_LEVEL_1};
  for (int hit = 0; hit < 2; ++hit) {
    // A new frame before each hit, as the sound can start once a frame. Without it the second hit
    // would be silent, and StartedNow could be answering for the first.
    Step();
    spike.Collide();
    EXPECT_EQ(spike.CurrentCollide(), hit + 1);
    EXPECT_EQ(spike.BehaviourId(), expected[hit]);
    EXPECT_EQ(spike.Behaviour(), behaviour);
    EXPECT_EQ(spike.SwipeId(), B::TYPE_SPINE_LEVEL_3);
    EXPECT_EQ(NormalSkin(spike), Dict().GetSkinBubble(0, expected[hit]));
    EXPECT_TRUE(spike.IsActive());
    EXPECT_EQ(At(2, 1), &spike);
    EXPECT_TRUE(StartedNow(game::SoundType::Garock));
    EXPECT_EQ(Session().Score(), 0);
  }
  Step();
  // The third hit takes the bubble off the grid and is the first to score: 20 points in all, not
  // per hit.
  spike.Collide();
  EXPECT_FALSE(spike.IsActive());
  EXPECT_EQ(At(2, 1), nullptr);
  EXPECT_EQ(Session().Score(), 20);
  EXPECT_EQ(Sound().PlayCount(game::SoundType::Garock), 3);
  // Removed, not swept: no sweep effect or sweep sound of its own.
  EXPECT_EQ(Sound().PlayCount(game::SoundType::Bubble_bounce), 0);

  // A fourth hit does nothing.
  Step();
  spike.Collide();
  // The hit count stays at 3, so a removed bubble no longer takes part in collisions.
  EXPECT_EQ(spike.CurrentCollide(), 3);
  EXPECT_EQ(Session().Score(), 20);
  EXPECT_EQ(Sound().PlayCount(game::SoundType::Garock), 3);
  Step(121);
  // Three idle instances, one per hit. The hits came a frame apart, while the earlier effects were
  // still running, so none of them could be used again.
  EXPECT_EQ(IdleCounts(), Only({"SpineEffect"}, 3));
}

// ---- Sweep ---------------------------------------------------------------------

struct SweepCase {
  const char* name;
  int id;
  game::SweepEffect how;
  int shots;  // change of the remaining shots
  // Exactly the sounds that start in the frame of the sweep, in whatever order.
  std::vector<game::SoundType> sounds;
  // One instance of each is expected, and none of the other templates.
  std::vector<std::string> effects;
};

using S = game::SoundType;
using E = game::SweepEffect;

class SweepTest : public BubbleEntityTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepTest, EffectSoundScoreAndShots) {
  const SweepCase& c = GetParam();
  auto level = GameFixture::Level({"1"});
  // Row 1 stays empty and row 0 has a bubble in column 0 only, so the swept bubble has no
  // neighbours. Bombs and the like find nothing else to clear, and the 20 points are the bubble's
  // own.
  GameFixture::Cell(level, 5, 2, c.id);
  Load(level);
  game::Bubble& b = *At(5, 2);
  ASSERT_EQ(b.BehaviourId(), c.id);
  const int bullets = Session().BulletCount();
  // Moves the clock on, so that a sound started while loading is not taken for one of the sweep's.
  Step();

  b.Sweep(c.how);
  EXPECT_FALSE(b.IsActive());
  EXPECT_EQ(Session().Score(), 20);
  // A shot text flies to the cannon first and changes the shots on arrival.
  EXPECT_EQ(Session().BulletCount(), bullets);
  EXPECT_EQ(game::SpawnItemFly::NumberItemFly(), c.shots != 0 ? 1 : 0);
  std::vector<int> sounds;
  for (S s : c.sounds) sounds.push_back(static_cast<int>(s));
  // SoundsNow lists the types in ascending order, so the case's list has to be sorted the same
  // way.
  std::sort(sounds.begin(), sounds.end());
  EXPECT_EQ(SoundsNow(), sounds);
  EXPECT_EQ(game::GameplayPanel::Instance()->DogsSpawned(), 0);
  // Long enough for the shot text to arrive and for the effects to go back to their pools. Before
  // that the shots are unchanged and a running effect is not counted as idle.
  Step(121);
  EXPECT_EQ(Session().BulletCount(), bullets + c.shots);
  EXPECT_EQ(game::SpawnItemFly::NumberItemFly(), 0);
  EXPECT_EQ(IdleCounts(), Only(c.effects));
}

// The fire cases show when the bubble's own row still counts. On a plain colour or a bomb,
// FireEffect is all there is, and the bomb's own sound and effect stay away; on a bubble that
// changes the shots, the sweep effect and its sound come as well.
INSTANTIATE_TEST_SUITE_P(
    Part44, SweepTest,
    ::testing::Values(SweepCase{"Plus5", 1262, E::None, 5, {S::Bubble_bounce}, {"SweepEffect"}},
                      SweepCase{"Minus3", 21, E::None, -3, {S::Bubble_bounce}, {"SweepEffect"}},
                      SweepCase{"Plus3", 36, E::Rainbow, 3, {S::Bubble_bounce}, {"SweepEffect"}},
                      SweepCase{"PlainBlue", 0, E::None, 0, {}, {"SweepEffect"}},
                      SweepCase{"PlainByShuriken", 4, E::Shuriken, 0, {S::Bubblepop_1}, {"SweepEffect"}},
                      SweepCase{"FireOnPlainBlue", 0, E::Fire, 0, {}, {"FireEffect"}},
                      SweepCase{"FireOnPlus5", 1260, E::Fire, 5, {S::Bubble_bounce}, {"FireEffect", "SweepEffect"}},
                      SweepCase{"FireOnMinus3", 20, E::Fire, -3, {S::Bubble_bounce}, {"FireEffect", "SweepEffect"}},
                      SweepCase{"FireOnBomb", 111, E::Fire, 0, {}, {"FireEffect"}},
                      SweepCase{"Rainbow", 27, E::None, 0, {S::Booster_color_pop}, {"RainbowEffect"}},
                      SweepCase{"Shuriken", 28, E::None, 0, {S::Booster_phitieu_pop}, {"ShurikenEffect"}},
                      SweepCase{"Bolt", 101, E::None, 0, {S::Bolt}, {"BoltEffect"}},
                      SweepCase{"Steel", 102, E::None, 0, {S::Ice_impact_heavy_1}, {"SteelEffect"}},
                      SweepCase{"Ice", 103, E::None, 0, {S::Ice_detroy}, {}},
                      SweepCase{"Meteorite", 106, E::None, 0, {S::Bubble_rock_destroyed}, {"MeteoriteEffect"}},
                      SweepCase{"Plaster5", 107, E::None, 0, {}, {"PlasterBubbleExplosion"}},
                      SweepCase{"FireBall", 109, E::None, 0, {S::Burn}, {"BombEffect"}},
                      SweepCase{"Bomb", 111, E::None, 0, {S::Bomb_3x3}, {"BombEffect"}},
                      SweepCase{"Hive", 119, E::None, 0, {S::Bomb_3x3}, {"HiveExplosionEffect"}},
                      SweepCase{"Spiked", 129, E::None, 0, {S::Garock}, {"SpineEffect"}},
                      SweepCase{"Air", 131, E::None, 0, {S::White_bubble_pop}, {"AirBubbleEffect"}},
                      SweepCase{"Rope", 1253, E::None, 0, {}, {"RopeEffect"}},
                      SweepCase{"Paint", 138, E::None, 0, {S::Bubble_bounce}, {"SweepEffect"}},
                      SweepCase{"Time", 210, E::None, 0, {S::Bubble_bounce}, {"SweepEffect"}},
                      // The big ice's own row of the table is empty; the matrix's clearing
                      // of its cells brings the sweep effect and its sound.
                      SweepCase{"Ice3", 201, E::None, 0, {S::Destroy_Ice_Big_3_7}, {"SweepEffect"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(BubbleEntityTest, FireSweepIsParentedToTheBubblesParent) {
  Load(GameFixture::Level({"00"}));
  game::Bubble& b = *At(1, 0);
  engine::Node* parent = b.GetNode().Parent();
  const std::size_t before = parent->ChildCount();
  b.Sweep(E::Fire);
  // The effect becomes a sibling of the bubble and not its child. This has to be an assert,
  // because the next lines read the child at the old count, which exists only if one was added.
  ASSERT_EQ(parent->ChildCount(), before + 1);
  EXPECT_EQ(parent->Child(before).Name(), "FireEffect");
  EXPECT_EQ(parent->Child(before).Position().x, b.GetNode().Position().x);
}

// Repeats the sweep in the same frame and again in the next with another kind. A swept bubble must
// ignore both, so the score stays at 20 and neither a second SweepEffect nor a FireEffect appears.
TEST_F(BubbleEntityTest, SweepTwiceScoresOnce) {
  Load(GameFixture::Level({"0123"}));
  game::Bubble& b = *At(2, 0);
  b.Sweep(E::None);
  b.Sweep(E::None);
  Step();
  b.Sweep(E::Fire);
  EXPECT_EQ(Session().Score(), 20);
  Step(121);
  EXPECT_EQ(IdleCounts(), Only({"SweepEffect"}));
}

TEST_F(BubbleEntityTest, SweepOfADogRescuesIt) {
  Load(GameFixture::Level({"0A1"}, {0, 0, 1, 0}));
  game::Bubble& dog = *At(1, 0);
  ASSERT_TRUE(dog.Behaviour()->IsSpecial());
  const int collected = Matrix().CurrentSpecialBubbleCount();
  dog.Sweep(E::None);
  // The collected count rises during the sweep itself, with no frame in between. The second sweep
  // must not raise it, or one dog would count twice towards the level's goal.
  EXPECT_EQ(Matrix().CurrentSpecialBubbleCount(), collected + 1);
  EXPECT_EQ(game::GameplayPanel::Instance()->DogsSpawned(), 1);
  EXPECT_EQ(Session().Score(), 20);
  dog.Sweep(E::None);
  EXPECT_EQ(Matrix().CurrentSpecialBubbleCount(), collected + 1);
  EXPECT_EQ(game::GameplayPanel::Instance()->DogsSpawned(), 1);
}

TEST_F(BubbleEntityTest, SweepOfABigAirDogClearsItsCells) {
  auto level = GameFixture::Level({"1"}, {0, 0, 1, 0});
  GameFixture::Cell(level, 5, 2, B::TYPE_AIR_DOG_7);
  Load(level);
  game::Bubble& dog = *At(5, 2);
  ASSERT_EQ(dog.BehaviourId(), B::TYPE_AIR_DOG_7);
  // The big dog covers seven cells: its own and six around it. The surrounding cells hold the same
  // bubble, as the check of the cell above shows.
  ASSERT_EQ(dog.ChildTransform().size(), 6u);
  EXPECT_EQ(At(5, 1), &dog);
  dog.Sweep(E::None);
  // Clearing just the dog's own cell would leave six that still point to a swept bubble. The list
  // is the centre at column 5, row 2, two cells in the row above, two beside it and two below.
  for (int cell : {Index(5, 2), Index(4, 1), Index(5, 1), Index(4, 2), Index(6, 2), Index(4, 3), Index(5, 3)}) {
    EXPECT_EQ(game_.At(cell), nullptr) << cell;
  }
  // Seven cells are cleared, but one dog is rescued.
  EXPECT_EQ(game::GameplayPanel::Instance()->DogsSpawned(), 1);
}

}  // namespace
}  // namespace bubble_tests
