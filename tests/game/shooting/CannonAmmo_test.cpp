// The rules of the cannon's queue, apart from how the cannon shows it.
#include "game/shooting/CannonAmmo.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "game/bubbles/BehaviourDictionary.h"

namespace game {
namespace {

using B = BehaviourDictionary;
using Ids = std::vector<int>;

// Spawnable is filled before Load, which takes its two ids from the front of that list: {3, 5}
// gives the queue {3, 5}, {4} gives {4, 4} and an empty list gives {-1, -1}.
CannonAmmo Loaded(const Ids& onScreen) {
  CannonAmmo ammo;
  ammo.Spawnable() = onScreen;
  ammo.Load(false);
  return ammo;
}

TEST(CannonAmmo, ALevelLoadsTheFirstTwoColoursOnScreen) {
  struct Case {
    const char* name;
    Ids onScreen;
    bool blueFirst;
    Ids loaded;
  };
  const std::vector<Case> cases = {
      {"two colours", {3, 5, 6}, false, {3, 5}},
      {"a lone colour twice", {4}, false, {4, 4}},
      {"no colour: empty slots", {}, false, {-1, -1}},
      {"the blue-first level", {3, 5}, true, {B::TYPE_BLUE, 3}},
  };
  for (const Case& c : cases) {
    CannonAmmo ammo;
    ammo.Spawnable() = c.onScreen;
    // With the blue-first flag, blue takes slot 0 and the first colour on screen goes to slot 1,
    // so {3, 5} loads blue and 3, and 5 is left out.
    ammo.Load(c.blueFirst);
    EXPECT_EQ(ammo.BulletIds(), c.loaded) << c.name;
    EXPECT_EQ(ammo.BulletIdCount(), 2) << c.name;
    EXPECT_EQ(ammo.HasLoaded(), c.loaded[0] != -1) << c.name;
  }
}

TEST(CannonAmmo, FiringMovesTheNextUpAndSwappingTurnsTheShownOnesRound) {
  CannonAmmo ammo = Loaded({3, 5});
  // Advance drops the loaded 3, moves 5 up and puts the given 6 at the back; Swap(2) then turns
  // {5, 6} into {6, 5}.
  ammo.Advance(6);
  EXPECT_EQ(ammo.BulletIds(), (Ids{5, 6}));
  ammo.Swap(2);
  EXPECT_EQ(ammo.BulletIds(), (Ids{6, 5}));
  engine::Random random(7);
  ammo.AddThird(random);
  EXPECT_EQ(ammo.BulletIdCount(), 3);
  ASSERT_EQ(ammo.BulletIds().size(), 3u);
  // With a third id t the queue is {6, 5, t}, and turning three places gives {5, t, 6}. The id t
  // is drawn at random, so the middle slot is not compared.
  ammo.Swap(3);
  EXPECT_EQ(ammo.BulletIds()[0], 5);
  EXPECT_EQ(ammo.BulletIds()[2], 6);
}

TEST(CannonAmmo, OnlyAPlainLoadedColourWithANextMaySwap) {
  struct Case {
    const char* name;
    std::function<void(CannonAmmo&)> make;
    bool canSwap;
  };
  const std::vector<Case> cases = {
      {"two colours", [](CannonAmmo&) {}, true},
      {"the next is empty", [](CannonAmmo& a) { a.Advance(-1); }, false},
      {"a booster is loaded", [](CannonAmmo& a) { a.Equip(B::TYPE_FIRE); }, false},
  };
  B::RegisterOnce();  // which kinds are plain colours
  for (const Case& c : cases) {
    CannonAmmo ammo = Loaded({1, 2});
    c.make(ammo);
    EXPECT_EQ(ammo.CanSwap(), c.canSwap) << c.name;
  }
}

TEST(CannonAmmo, ColoursGoneFromTheScreenAreDrawnAgainAndAnEmptyLoadedSlotFilled) {
  engine::Random random(3);
  CannonAmmo gone = Loaded({1, 2});
  gone.Spawnable() = {4};
  // 4 is the one colour to draw, so the result does not depend on the seed. Refresh reports
  // whether an empty loaded slot was filled, so replacing 1 and 2 still returns false.
  EXPECT_FALSE(gone.Refresh(random));
  EXPECT_EQ(gone.BulletIds(), (Ids{4, 4}));

  CannonAmmo empty = Loaded({});
  empty.Spawnable() = {2};
  EXPECT_TRUE(empty.Refresh(random)) << "the loaded slot was empty";
  EXPECT_EQ(empty.BulletIds(), (Ids{2, -1})) << "an empty next slot waits for the next shot";

  CannonAmmo nothing = Loaded({1, 2});
  nothing.Spawnable().clear();
  EXPECT_FALSE(nothing.Refresh(random));
  EXPECT_EQ(nothing.BulletIds(), (Ids{1, 2})) << "with no colour on screen the queue stays";
  EXPECT_EQ(nothing.RandomSpawnable(random), -1);
}

}  // namespace
}  // namespace game
