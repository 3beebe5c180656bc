// The cannon's ammunition and moods: the queue at the start and after each
// shot, swaps, the support booster, the extra slot, the shot counter and the
// win's bonus bubbles.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ShootingTestSupport.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/grid/BubbleFactory.h"
#include "game/shooting/AimObject.h"
#include "game/ui/UiText.h"

namespace {

using game::AnimationDogState;
using game::Bubble;
using game::EventID;
using shoot_test::AimWithSlope;
using shoot_test::B;
using shoot_test::Cannon;
using shoot_test::CellAt;
using shoot_test::EventCounter;
using shoot_test::Extra;
using shoot_test::GameFixture;
using shoot_test::kMuzzle;
using shoot_test::Near;
using shoot_test::Pointer;
using shoot_test::Session;
using shoot_test::Vec3;

// The index is a place in the queue, not a fixed node: the cannon reorders bulletSkeletons when it
// fires or swaps. A test that follows one figure keeps its address from before the turn and
// compares it with Figure(i) afterwards.
engine::Node& Figure(std::size_t i) { return Cannon().bulletSkeletons[i]->GetNode(); }
std::string CountText() { return Cannon().bulletCountText->Text(); }
std::string DotSprite() { return Cannon().Aim().aimObjects.front()->sprite; }
// Sprites are shifted by one, with entry 0 for an id that has no dot of its own: id 2 reads entry
// 3, while -1 and an id past the end of the list both read entry 0. The list must hold at least
// that entry.
std::string SpriteOf(int id) {
  const auto& sprites = Cannon().Aim().aimObjectSprites;
  return id >= 0 && static_cast<std::size_t>(id) + 1 < sprites.size() ? sprites[static_cast<std::size_t>(id) + 1]
                                                                      : sprites[0];
}

// Fires at the top of the field and plays the turn out.
void ShootAndSettle(GameFixture& game, Pointer& finger, float slope = 0.1f) {
  // The aim line must show before the release, or no shot leaves. A failed ASSERT returns from
  // this helper and not from the calling test, which goes on with its own checks.
  finger.Press(AimWithSlope(slope));
  ASSERT_TRUE(Cannon().Aim().IsShowLineShot());
  finger.Release(AimWithSlope(slope));
  ASSERT_FALSE(Cannon().IsCanShoot());
  // The wait ends once the whole turn is over, so callers read the queue after both the new draw
  // and the refill at the end of the turn.
  ASSERT_TRUE(finger.WaitUntil([&] { return shoot_test::TurnOver(game); }));
}

// ---- loading the queue ----------------------------------------------------------

struct LoadCase {
  std::string name;
  std::vector<std::string> rows;
  std::vector<Extra> cells;
  int level;
  std::vector<int> queue;
};

class CannonLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(CannonLoad, TakesTheFirstColoursFoundFromTheBottom) {
  const LoadCase& k = GetParam();
  GameFixture game;
  game::LevelJSON level = shoot_test::Level(k.rows, k.cells);
  // The id has to be in place before Start, because the queue is loaded there and level 649 puts
  // blue first: with 2 and 3 on screen it loads blue and 2 instead of 2 and 3.
  level.id = k.level;
  shoot_test::Start(game, level);
  EXPECT_EQ(Cannon().BulletIds(), k.queue);
  EXPECT_EQ(Cannon().BulletIdCount(), 2);
  EXPECT_TRUE(Cannon().IsCanShoot());
  EXPECT_EQ(Cannon().Dog().State(), AnimationDogState::Idle);
  EXPECT_EQ(CountText(), "30");
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(Figure(i).ActiveSelf(), k.queue[i] != -1) << "figure " << i;
  EXPECT_FALSE(Figure(2).ActiveSelf());
  EXPECT_EQ(DotSprite(), SpriteOf(k.queue[0]));
}

INSTANTIATE_TEST_SUITE_P(Levels, CannonLoad,
                         testing::Values(
                             // The last cell is found first: colour 2 in row 1, then 3.
                             LoadCase{"TwoColours", {"33333333333", "...2"}, {}, 0, {2, 3}},
                             LoadCase{"OneColourFillsBothSlots", {"44444444444"}, {}, 0, {4, 4}},
                             LoadCase{"Level649LoadsBlueFirst", {"33333333333", "...2"}, {}, 649, {B::TYPE_BLUE, 2}},
                             LoadCase{"NoColourLeavesTheSlotsEmpty", {}, {{0, 0, B::TYPE_STEEL}}, 0, {-1, -1}},
                             LoadCase{"Level649WithNoColour", {}, {{0, 0, B::TYPE_STEEL}}, 649, {B::TYPE_BLUE, -1}}),
                         [](const testing::TestParamInfo<LoadCase>& p) { return p.param.name; });

TEST(CannonLoad, TheNextBubbleWaitsHalfwayToTheThirdPlace) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({"33333333333"}));
  const Vec3 third = Figure(2).Position();
  // The third place is where the extra slot opens; the next bubble sits
  // between it and the place the scene gave figure 1.
  EXPECT_TRUE(Near(Figure(1).Position(), (Vec3{-0.85f, -3.75f, 0.0f} + third) * 0.5f));
  // The midpoint's height is (-3.75 + third.y) / 2, so this holds as long as the third place is
  // higher than -4.25.
  EXPECT_GT(Figure(1).Position().y, -4.0f) << "above the bottom wall";
}

// ---- after a shot ---------------------------------------------------------------

TEST(CannonQueue, AShotBringsTheNextBubbleForwardAndDrawsANewOne) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({"33333333333", "...2"}));
  ASSERT_EQ(Cannon().BulletIds(), (std::vector<int>{2, 3}));
  Pointer finger(game);
  engine::Node* next = &Figure(1);
  const Vec3 seat = Figure(0).Position();
  const Vec3 nextPlace = next->Position();
  ShootAndSettle(game, finger);
  EXPECT_EQ(Cannon().BulletIds().size(), 2u);
  EXPECT_EQ(Cannon().BulletIds()[0], 3);
  // The new id is drawn at random from the colours on screen, 2 and 3, so either passes. Slot 0 is
  // certain, as it held the next bubble before the shot.
  EXPECT_TRUE(Cannon().BulletIds()[1] == 2 || Cannon().BulletIds()[1] == 3);
  // The figure that showed the next bubble is now the loaded one, on the dog.
  EXPECT_EQ(&Figure(0), next);
  EXPECT_TRUE(Near(Figure(0).Position(), seat));
  EXPECT_TRUE(Near(Figure(1).Position(), nextPlace));
  EXPECT_EQ(DotSprite(), SpriteOf(3));
}

TEST(CannonQueue, WithNoColourOnScreenTheNewSlotIsEmptyAndTheSwapDoesNothing) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({}, {{0, 0, B::TYPE_STEEL}, {3, 0, 2}}));
  ASSERT_EQ(Cannon().BulletIds(), (std::vector<int>{2, 2}));
  // The last colour goes; the shot flies to the top, so the next bullet is
  // drawn while no colour is on the grid.
  game.Matrix().RemoveAndSweep(*game.At(3), game::SweepEffect::None);
  // A draw has nothing to pick from and gives -1, which the coming shot puts in the next slot. The
  // queue still holds two 2s, so one can be fired and the other moves up.
  EXPECT_EQ(Cannon().GetSpawnBubbleId(), -1);
  Pointer finger(game);
  ShootAndSettle(game, finger);
  // The landed bubble has brought colour 2 back by now, yet slot 1 stays at -1: the end of a turn
  // refills an empty loaded slot but not an empty next one.
  EXPECT_EQ(Cannon().BulletIds(), (std::vector<int>{2, -1}));
  EXPECT_FALSE(Figure(1).ActiveSelf());
  Cannon().SwapBubble();
  EXPECT_FALSE(Cannon().IsSwappingBullet());
  finger.Wait(30);
  EXPECT_EQ(Cannon().BulletIds(), (std::vector<int>{2, -1}));

  // The empty slot comes forward after the next shot; the end of that turn
  // fills it from the colour now on screen, so the cannon is not left empty.
  ShootAndSettle(game, finger, -0.1f);
  EXPECT_EQ(Cannon().BulletIds().front(), 2);
  EXPECT_TRUE(Figure(0).ActiveSelf());
  ShootAndSettle(game, finger, 0.3f);
  // Three shots from 30 leave 27. The third could not have been fired with slot 0 still at -1,
  // since an empty loaded slot shows no aim line.
  EXPECT_EQ(Session().BulletCount(), 27);
}

TEST(CannonQueue, AnEmptyLoadedSlotNeitherAimsNorFires) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({}, {{0, 0, B::TYPE_STEEL}}));
  ASSERT_EQ(Cannon().BulletIds(), (std::vector<int>{-1, -1}));
  Pointer finger(game);
  // With -1 loaded the press shows no line, so the release spends nothing: after 40 frames the
  // count is still 30 and the dog is still in Idle.
  finger.Press(AimWithSlope(0.1f));
  EXPECT_FALSE(Cannon().Aim().IsShowLineShot());
  finger.Release(AimWithSlope(0.1f));
  finger.Wait(40);
  EXPECT_EQ(Session().BulletCount(), 30);
  EXPECT_EQ(Cannon().Dog().State(), AnimationDogState::Idle);
}

TEST(CannonQueue, CheckSpawnBubbleReplacesOnlyColoursNoLongerOnScreen) {
  GameFixture game;
  // From the last cell: 3, then 4, then 2.
  shoot_test::Start(game, shoot_test::Level({"22222444443"}));
  ASSERT_EQ(Cannon().BulletIds(), (std::vector<int>{3, 4}));
  // Cells 5 to 9 are the five 4s, so the next bubble's colour leaves the screen while 2 (cells 0
  // to 4) and 3 (cell 10) stay. The replacement is drawn from those two.
  for (int cell = 5; cell < 10; ++cell) game.Matrix().RemoveAndSweep(*game.At(cell), game::SweepEffect::None);
  Cannon().CheckSpawnBubble();
  ASSERT_EQ(Cannon().BulletIds().size(), 2u);
  EXPECT_EQ(Cannon().BulletIds()[0], 3) << "still on screen";
  EXPECT_TRUE(Cannon().BulletIds()[1] == 2 || Cannon().BulletIds()[1] == 3) << Cannon().BulletIds()[1];
}

TEST(CannonQueue, CheckSpawnBubbleLeavesAThirdSlotAlone) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({"22222222223"}));
  Pointer finger(game);
  Cannon().ActiveTwoSubBullet();
  finger.Wait(31);
  ASSERT_EQ(Cannon().BulletIdCount(), 3);
  ASSERT_EQ(Cannon().BulletIds().size(), 3u);
  // This id was drawn at random when the slot opened, so it is read here rather than written out.
  // Afterwards only 3 is on screen: slot 1 goes from 2 to 3, and this id must come through
  // unchanged.
  const int third = Cannon().BulletIds()[2];
  // Every colour goes but the one loaded.
  for (int cell = 0; cell < 10; ++cell) game.Matrix().RemoveAndSweep(*game.At(cell), game::SweepEffect::None);
  Cannon().CheckSpawnBubble();
  EXPECT_EQ(Cannon().BulletIds(), (std::vector<int>{3, 3, third}));
}

TEST(CannonQueue, TheExtraSlotOpensBesideTheNextBubbleAndJoinsTheTurns) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({"22222222223"}));
  Pointer finger(game);
  const Vec3 place{-0.85f, -3.75f, 0.0f};
  Cannon().ActiveTwoSubBullet();
  finger.Wait(15);
  EXPECT_EQ(Cannon().BulletIdCount(), 2) << "the slot opens when figure 1 has moved";
  finger.Wait(16);
  ASSERT_EQ(Cannon().BulletIdCount(), 3);
  ASSERT_EQ(Cannon().BulletIds().size(), 3u);
  EXPECT_TRUE(Near(Figure(1).Position(), place));
  EXPECT_TRUE(Figure(2).ActiveSelf());
  const std::vector<int> before = Cannon().BulletIds();
  ShootAndSettle(game, finger);
  ASSERT_EQ(Cannon().BulletIds().size(), 3u);
  // Both waiting ids move up one place. A new id fills slot 2, where only the figure's being shown
  // is checked, since the draw is random.
  EXPECT_EQ(Cannon().BulletIds()[0], before[1]);
  EXPECT_EQ(Cannon().BulletIds()[1], before[2]);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Figure(i).ActiveSelf()) << "figure " << i;
}

// ---- swapping -------------------------------------------------------------------

TEST(CannonSwap, SwapsTheLoadedAndTheNextBubble) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({"33333333333", "...2"}));
  Pointer finger(game);
  engine::Node* loaded = &Figure(0);
  engine::Node* next = &Figure(1);
  const Vec3 seat = loaded->Position();
  const Vec3 nextPlace = next->Position();
  Cannon().SwapBubble();
  EXPECT_TRUE(Cannon().IsSwappingBullet());
  EXPECT_FALSE(Cannon().IsCanShoot());
  // Two swaps would cancel out, {2, 3} to {3, 2} and back again, so finding {3, 2} afterwards
  // shows that this second call was not carried out.
  Cannon().SwapBubble();  // ignored while the figures move
  finger.Wait(22);
  EXPECT_FALSE(Cannon().IsSwappingBullet());
  EXPECT_TRUE(Cannon().IsCanShoot());
  EXPECT_EQ(Cannon().BulletIds(), (std::vector<int>{3, 2}));
  // Ids and figures must change places together: the figure that was waiting is now at index 0 and
  // on the seat. If only the ids moved, the dog would hold a bubble of the wrong colour.
  EXPECT_EQ(&Figure(0), next);
  EXPECT_TRUE(Near(next->Position(), seat));
  EXPECT_TRUE(Near(loaded->Position(), nextPlace));
  EXPECT_EQ(DotSprite(), SpriteOf(3));
}

TEST(CannonSwap, WithThreeSlotsTheLoadedBubbleGoesToTheBack) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({"22222444443"}));
  Pointer finger(game);
  Cannon().ActiveTwoSubBullet();
  ASSERT_TRUE(finger.WaitUntil([] { return Cannon().BulletIdCount() == 3; }, 60));
  const std::vector<int> before = Cannon().BulletIds();
  ASSERT_EQ(before.size(), 3u);
  std::vector<Vec3> places;
  // Places belong to the slots, not to the figures. The queue {a, b, c} becomes {b, c, a} and each
  // figure travels to the place of its new slot, so the places saved here are compared by index
  // after the swap.
  for (std::size_t i = 0; i < 3; ++i) places.push_back(Figure(i).Position());
  engine::Node* loaded = &Figure(0);
  Cannon().SwapBubble();
  ASSERT_TRUE(finger.WaitUntil([] { return !Cannon().IsSwappingBullet(); }, 60));
  EXPECT_EQ(Cannon().BulletIds(), (std::vector<int>{before[1], before[2], before[0]}));
  EXPECT_EQ(&Figure(2), loaded);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Near(Figure(i).Position(), places[i])) << "figure " << i;
}

TEST(CannonSwap, IsRefusedWhileABoosterIsLoaded) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({"33333333333", "...2"}));
  Pointer finger(game);
  ASSERT_TRUE(Cannon().CanEquipItemSupport(B::TYPE_RAINBOW));
  Cannon().WaitingSupportCharacter();
  Cannon().EquipItemSupport(B::TYPE_RAINBOW, {2.0f, -3.0f, 0.0f});
  // IsCanShoot is false while the booster flies. Waiting for it to land means the refusal that
  // follows comes from the loaded booster and not from the flight.
  ASSERT_TRUE(finger.WaitUntil([] { return Cannon().IsCanShoot(); }, 60));
  const std::vector<int> queue = Cannon().BulletIds();
  Cannon().SwapBubble();
  EXPECT_FALSE(Cannon().IsSwappingBullet());
  finger.Wait(30);
  EXPECT_EQ(Cannon().BulletIds(), queue);
  EXPECT_FALSE(Cannon().CanEquipItemSupport(B::TYPE_FIRE)) << "no booster on a booster";
}

TEST(CannonSwap, IsRefusedOnceTheLevelHasEnded) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({"33333333333", "...2"}));
  Session().EndSession(game::LevelOutcome::Lost);
  Cannon().SwapBubble();
  EXPECT_FALSE(Cannon().IsSwappingBullet());
  EXPECT_EQ(Cannon().BulletIds(), (std::vector<int>{2, 3}));
}

// ---- the support booster --------------------------------------------------------

TEST(CannonBooster, TheBoosterFliesToTheDogAndFiringItBringsBackTheColourLoadedBefore) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({"22222222223"}));
  ASSERT_EQ(Cannon().BulletIds(), (std::vector<int>{3, 2}));
  Pointer finger(game);
  // ballOnDog marks the seat where the thrown booster must end. Figure 0 is compared with the
  // throwing point at once, and with this place when the flight is over.
  const Vec3 seat = Cannon().ballOnDog->Position();
  const Vec3 from{2.0f, -3.0f, 0.0f};
  Cannon().WaitingSupportCharacter();
  EXPECT_FALSE(Cannon().IsCanShoot());
  EXPECT_FALSE(Figure(0).ActiveSelf()) << "hidden while the character throws";
  Cannon().EquipItemSupport(B::TYPE_FIRE, from);
  // The booster goes in front and pushes 3 and 2 back one place, so the colours keep their order
  // and come forward again once it is fired.
  EXPECT_EQ(Cannon().BulletIds(), (std::vector<int>{B::TYPE_FIRE, 3, 2}));
  EXPECT_TRUE(Figure(0).ActiveSelf());
  EXPECT_TRUE(Near(Figure(0).Position(), from));
  EXPECT_EQ(DotSprite(), SpriteOf(-1)) << "a booster's dots are the plain ones";
  // The checks at 29 and 31 frames bracket the flight: at the first the cannon is still closed to
  // shooting, at the second the booster has landed and it is open.
  finger.Wait(29);
  EXPECT_FALSE(Cannon().IsCanShoot());
  finger.Wait(2);
  EXPECT_TRUE(Cannon().IsCanShoot());
  EXPECT_TRUE(Near(Figure(0).Position(), seat));

  ShootAndSettle(game, finger);
  ASSERT_GE(Cannon().BulletIds().size(), 2u);
  EXPECT_EQ(Cannon().BulletIds()[0], 3);
  EXPECT_EQ(Cannon().BulletIds()[1], 2);
  EXPECT_EQ(DotSprite(), SpriteOf(3));
}

// ---- the shot counter -----------------------------------------------------------

struct CountCase {
  std::string name;
  int count;
  AnimationDogState state;
  bool loadedShown;
  bool warning;
  bool ended;
};

// The cases sit where the cannon's look changes: 5 left raises the warning, 1 left makes the dog
// sad and takes the warning away, and 0 hides the loaded bubble and loses the level.
class CannonCount : public testing::TestWithParam<CountCase> {};

TEST_P(CannonCount, AChangeOutsideAShotSetsTheDogAndTheWarning) {
  const CountCase& k = GetParam();
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({"33333333333"}));
  // The counter has to exist before the count changes: at 0 Game_Over is posted inside AddBullet,
  // and a counter made after that call would miss it.
  EventCounter<EventID::Game_Over> over;
  Pointer finger(game);
  Session().AddBullet(k.count - Session().BulletCount());
  EXPECT_EQ(CountText(), std::to_string(k.count));
  EXPECT_EQ(Cannon().Dog().State(), k.state);
  EXPECT_EQ(Figure(0).ActiveSelf(), k.loadedShown);
  EXPECT_EQ(Cannon().ballsLeft->ActiveSelf(), k.warning);
  // A count of 0 runs the end-of-level check at once: the level is lost.
  EXPECT_EQ(Session().IsEndGame(), k.ended);
  EXPECT_EQ(over.Count(), k.ended ? 1 : 0);
  // The counter pulses out and back.
  finger.Wait(12);
  EXPECT_NEAR(Cannon().bulletCountText->GetNode().LocalScale().x, 1.5f, 1e-3f);
  finger.Wait(13);
  EXPECT_NEAR(Cannon().bulletCountText->GetNode().LocalScale().x, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Counts, CannonCount,
                         testing::Values(CountCase{"Plenty", 12, AnimationDogState::Idle, true, false, false},
                                         CountCase{"FiveLeft", 5, AnimationDogState::Idle, true, true, false},
                                         CountCase{"OneLeft", 1, AnimationDogState::Sad, true, false, false},
                                         CountCase{"NoneLeft", 0, AnimationDogState::Sad2, false, false, true}),
                         [](const testing::TestParamInfo<CountCase>& p) { return p.param.name; });

TEST(CannonCount, AChangeDuringTheShootingAnimationOnlyShowsTheCount) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({"33333333333"}));
  Pointer finger(game);
  finger.Press(AimWithSlope(0.1f));
  finger.Release(AimWithSlope(0.1f));
  ASSERT_EQ(Cannon().Dog().State(), AnimationDogState::Shoot);
  // The fired shot is not counted off yet, so 30 - 29 shows 1. Outside a shot a count of 1 makes
  // the dog Sad; here the shooting animation must not be cut short, so the state stays Shoot and
  // only the text follows.
  Session().AddBullet(-29);
  EXPECT_EQ(CountText(), "1");
  EXPECT_EQ(Cannon().Dog().State(), AnimationDogState::Shoot);
  EXPECT_FALSE(Session().IsEndGame());
}

struct AfterShotCase {
  std::string name;
  // Shots at the start of the level. The fired one is counted off by the time the dog leaves
  // Shoot, so 6 tests the mood for five left and 1 the mood for none.
  int steps;
  AnimationDogState state;
  bool loadedShown;
  bool warning;
};

class CannonAfterShot : public testing::TestWithParam<AfterShotCase> {};

TEST_P(CannonAfterShot, TheDogsMoodFollowsTheShotsLeft) {
  const AfterShotCase& k = GetParam();
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({"33333333333"}, {}, k.steps));
  Pointer finger(game);
  finger.Press(AimWithSlope(0.1f));
  EXPECT_EQ(Cannon().Dog().State(), AnimationDogState::Aim);
  finger.Release(AimWithSlope(0.1f));
  EXPECT_EQ(Cannon().Dog().State(), AnimationDogState::Shoot);
  ASSERT_TRUE(finger.WaitUntil([] { return Cannon().Dog().State() != AnimationDogState::Shoot; }, 60));
  EXPECT_EQ(Cannon().Dog().State(), k.state);
  EXPECT_EQ(CountText(), std::to_string(k.steps - 1));
  finger.Wait(30);
  EXPECT_EQ(Figure(0).ActiveSelf(), k.loadedShown);
  EXPECT_EQ(Cannon().ballsLeft->ActiveSelf(), k.warning);
}

INSTANTIATE_TEST_SUITE_P(Shots, CannonAfterShot,
                         testing::Values(AfterShotCase{"Plenty", 30, AnimationDogState::Idle, true, false},
                                         AfterShotCase{"FiveLeft", 6, AnimationDogState::Idle, true, true},
                                         AfterShotCase{"OneLeft", 2, AnimationDogState::Sad, true, false},
                                         AfterShotCase{"NoneLeft", 1, AnimationDogState::Sad2, false, false}),
                         [](const testing::TestParamInfo<AfterShotCase>& p) { return p.param.name; });

TEST(CannonMood, GameOverDroopsTheDogAndContinuingRearmsIt) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({"22222444443"}));
  Pointer finger(game);
  Session().AddBullet(-30);
  ASSERT_TRUE(Session().IsEndGame());
  EXPECT_EQ(Cannon().Dog().State(), AnimationDogState::Sad2);
  EXPECT_FALSE(Figure(0).ActiveSelf());

  // The session is reopened first and the cannon rearmed after it. Together they undo the loss:
  // ten shots, the loaded figure shown again and the dog back in Idle.
  Session().Continue();
  Cannon().GameContinue();
  EXPECT_TRUE(Cannon().IsCanShoot());
  EXPECT_EQ(Cannon().Dog().State(), AnimationDogState::Idle);
  EXPECT_EQ(CountText(), "10");
  EXPECT_FALSE(Cannon().ballsLeft->ActiveSelf());
  for (int id : Cannon().BulletIds()) EXPECT_TRUE(id == 2 || id == 3 || id == 4) << id;
  EXPECT_TRUE(Figure(0).ActiveSelf());
  ShootAndSettle(game, finger);
  EXPECT_EQ(Session().BulletCount(), 9);
}

TEST(CannonMood, GameOverEventDroopsTheDog) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({"33333333333"}));
  // The count is still 30 here, so the droop and the hidden figure come from the event alone and
  // not from a count of 0.
  game::EventDispatcherExtension::PostEvent(EventID::Game_Over);
  EXPECT_EQ(Cannon().Dog().State(), AnimationDogState::Sad2);
  EXPECT_FALSE(Figure(0).ActiveSelf());
}

// ---- the win's bonus ------------------------------------------------------------

class CannonWin : public testing::TestWithParam<int> {};

TEST_P(CannonWin, EachShotLeftBecomesABonusBubbleWorth500) {
  // The parameter seeds the fixture's random numbers. The bonus kinds may differ from seed to
  // seed, so the checks give a range for them, 1 to 6, and no fixed list.
  GameFixture game(static_cast<std::uint64_t>(GetParam()));
  shoot_test::Start(game, shoot_test::Level({"33333333333"}, {}, 7));
  Pointer finger(game);
  const int score = Session().Score();
  // The place the scene gave the next bubble's figure, where the third slot opens.
  const Vec3 from{-0.85f, -3.75f, 0.0f};
  // The factory's list holds the field's bubbles too. Those known before the win are skipped in
  // the loop, so whatever turns active later counts as a bonus bubble.
  std::set<Bubble*> onGrid;
  for (Bubble* b : game.Matrix().bubbleList()) onGrid.insert(b);

  int calls = 0;
  double called = -1.0;
  auto& clock = game.Runtime().GetClock();
  Cannon().WinAnimation([&] {
    ++calls;
    called = clock.Time();
  });
  EXPECT_EQ(Cannon().Dog().State(), AnimationDogState::Happy);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Figure(i).ActiveSelf());

  // A bubble is thrown when it turns active off the grid; the pool may hand
  // the same one out again once it has popped.
  std::vector<std::string> texts{CountText()};
  std::vector<double> launched;
  std::vector<int> kinds;
  // Holds the launch time of each bonus bubble now in the air. An entry goes when its bubble turns
  // inactive, so a bubble handed out again by the pool counts as a new throw with a time of its
  // own.
  std::map<Bubble*, double> flying;
  std::vector<double> flown;
  double lastPop = -1.0;
  int lastScore = score;
  for (int frame = 0; frame < 300 && calls == 0; ++frame) {
    for (Bubble* b : game.Grid().Factory()->Bubbles()) {
      if (onGrid.count(b) != 0) continue;
      if (b->IsActive() && flying.count(b) == 0) {
        flying[b] = clock.Time();
        kinds.push_back(b->BehaviourId());
        launched.push_back(clock.Time());
        EXPECT_LT(Vec3::Distance(b->GetNode().Position(), from), 1e-4f);
      } else if (!b->IsActive() && flying.count(b) != 0) {
        flown.push_back(clock.Time() - flying[b]);
        flying.erase(b);
      }
    }
    if (CountText() != texts.back()) texts.push_back(CountText());
    if (Session().Score() != lastScore) {
      lastScore = Session().Score();
      lastPop = clock.Time();
    }
    // Stepping comes last in the pass, so the first pass sees what WinAnimation itself left
    // behind, and a new bubble is looked at before another frame can move it from its starting
    // place.
    finger.Wait(1);
  }
  // The list starts at 6 and not 7 because the text is first read after WinAnimation has returned,
  // and by then the first bubble is already counted off.
  EXPECT_EQ(texts, (std::vector<std::string>{"6", "5", "4", "3", "2", "1", "0"}));
  ASSERT_EQ(kinds.size(), 7u);
  for (int kind : kinds) EXPECT_TRUE(kind >= 1 && kind <= 6) << kind;
  for (std::size_t i = 1; i < launched.size(); ++i) {
    // Launches are due 0.1 seconds apart but are seen only once a frame, so a gap may run over by
    // less than a sixtieth of a second. The 1e-6 absorbs rounding.
    EXPECT_GE(launched[i] - launched[i - 1], 0.1 - 1e-6);
    EXPECT_LT(launched[i] - launched[i - 1], 0.1 + 1.0 / 60.0);
  }
  // An entry is made only when a bubble turns inactive, so seven of them mean that the whole bonus
  // has popped before the action ended the loop.
  ASSERT_EQ(flown.size(), 7u);
  for (double t : flown) EXPECT_GT(t, 0.1) << "thrown, not popped where it appeared";
  EXPECT_EQ(Session().Score(), score + 7 * 500);
  ASSERT_EQ(calls, 1);
  EXPECT_GE(called - lastPop, 0.6 - 1e-6) << "the action waits after the last bubble";
  finger.Wait(60);
  EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CannonWin, testing::Values(1, 2, 3, 4, 5));

}  // namespace
