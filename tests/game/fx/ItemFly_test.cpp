// Flying items on the real main scene: each kind's flight, what it delivers
// on arrival, the pools, and a flight cut short.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/audio/SoundManager.h"
#include "game/bubbles/Bubble.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/fx/EffectsController.h"
#include "game/fx/ItemFly.h"
#include "game/fx/SpawnItemFly.h"
#include "game/grid/BubbleGridManager.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"
#include "game/shooting/BubbleCannon.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/ScoreBubble.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiText.h"
#include "support/GameFixture.h"

namespace {

using game::ItemFly;
using game::ItemFlyType;
using game::SpawnItemFly;
using testing_support::GameFixture;

// Runs flying items and score texts in the real main scene and checks where they are, what they
// hand over and which pool they end in. The fixture populates a level and starts its session; a
// test then spawns through the spawner, the panel or the UI manager, finds the live object among a
// container node's children, steps frames and reads session, panel, grid and sound back. Times in
// seconds become whole frames at 60 a second, rounded up after taking off a thousandth of a frame,
// so a float product just above a whole number costs no extra frame: 0.35 s gives 21. Pools are
// checked by counting idle and created objects, because an object that has gone back stays a child
// of its container.
int Frames(float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)); }

class ItemFlyTest : public ::testing::Test {
 protected:
  ItemFlyTest() {
    // A static, so a value set by an earlier test would outlive that test's fixture; it is reset
    // before the level is populated and the session starts.
    game::Gameplay::IndexDogUse = -1;
    const auto level = GameFixture::Level({"11111", "2222", "333"});
    game_.Populate(level);
    Session().StartSession(level, false, false);
    game_.Step();
  }

  SpawnItemFly& Spawner() { return *SpawnItemFly::Instance(); }
  game::GameSession& Session() { return game::Gameplay::Instance()->Session(); }
  game::GameplayPanel& Panel() { return *game::GameplayPanel::Instance(); }
  game::SoundManager& Sound() { return *game::SoundManager::Instance(); }
  void Step(int frames = 1) { game_.Step(frames); }

  // The items of a kind now flying, in the order they were made.
  std::vector<ItemFly*> Flying(ItemFlyType kind) {
    std::vector<ItemFly*> out;
    engine::Node& root = Spawner().GetNode();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
      auto* item = root.Child(i).GetComponent<ItemFly>();
      // Children without an ItemFly are passed over, and so are items resting in their pool, which
      // still hang under the same node.
      if (item != nullptr && item->itemFlyType == kind && !item->IsInPool()) out.push_back(item);
    }
    return out;
  }
  ItemFly& OnlyFlying(ItemFlyType kind) {
    auto items = Flying(kind);
    // Googletest's ASSERT macros need a void function, so this one reports and goes on; at(0) then
    // throws if nothing is flying, and with several the first is returned.
    EXPECT_EQ(items.size(), 1u);
    return *items.at(0);
  }
  // Compares the two times exactly, so it holds just for the clock's present time: ask before the
  // next Step, or the clock has moved on.
  bool PlayedNow(game::SoundType type) { return Sound().LastTimePlay(type) == Sound().GetRuntime().GetClock().Time(); }

  GameFixture game_;
};

// ---- the bend and the launch --------------------------------------------------

TEST(ItemFlyMath, TheBendLiesHalfAUnitOffTheLineAboveADownwardFlight) {
  struct Case {
    engine::Vec2 start, target, center;
  };
  // The offset (s, s) is 0.5 long, as s is about 0.354, and stands square to a 45-degree flight.
  // From (0, 0) to (2, -2) the midpoint (1, -1) moves to about (1.354, -0.646).
  const float s = 0.5f / std::sqrt(2.0f);
  const Case cases[] = {
      {{0, 0}, {2, -2}, {1 + s, -1 + s}},    // down to the right: bends up and right
      {{0, 0}, {-2, -2}, {-1 - s, -1 + s}},  // down to the left: up and left
      {{0, 0}, {0, -3}, {0, -1.5f}},         // straight down: no bend
      {{-1, 2}, {3, 2}, {1, 2}},             // level: the midpoint
  };
  for (const Case& c : cases) {
    const engine::Vec2 p = ItemFly::GetCenterPoint(c.start, c.target);
    EXPECT_NEAR(p.x, c.center.x, 1e-5f);
    EXPECT_NEAR(p.y, c.center.y, 1e-5f);
  }
}

TEST(ItemFlyMath, TheLaunchPeaksAtTheApexAndLandsOnTheTarget) {
  const engine::Vec2 g{0.0f, -9.81f};
  const engine::Vec2 start{1.5f, 2.0f}, end{-0.5f, -3.8f};
  // The 0.25 is a height above the start, not an absolute one: starting at y = 2, the apex is
  // expected at 2.25.
  const engine::Vec2 v = ItemFly::GetVelocityByMaxPositionReach(start, end, 0.25f, g);
  // Time until gravity has used up the upward speed. A rise of 0.25 needs v.y of about 2.215,
  // which gives about 0.226 s.
  const float rise = v.y / -g.y;
  EXPECT_NEAR(start.y + v.y * rise + 0.5f * g.y * rise * rise, 2.25f, 1e-4f);
  // The rise plus a free fall from the apex: 6.05 units down to -3.8 take about 1.111 s, so about
  // 1.336 s in all. Covering -2 in x in that time needs v.x of about -1.497.
  const float total = rise + std::sqrt(2.0f * (2.25f - end.y) / -g.y);
  EXPECT_NEAR(start.x + v.x * total, end.x, 1e-4f);
  EXPECT_NEAR(start.y + v.y * total + 0.5f * g.y * total * total, end.y, 1e-3f);
}

// ---- stars ---------------------------------------------------------------------

TEST_F(ItemFlyTest, AStarFliesFromTheCentreAndLightsItsSlotOnArrival) {
  const engine::Vec3 slot{1.2f, 4.4f, 0.0f};
  Spawner().SpawnStar(slot, 2);
  EXPECT_TRUE(PlayedNow(game::SoundType::Xuhi_star));
  ItemFly& star = OnlyFlying(ItemFlyType::Star);
  // The star starts at the origin whatever slot it is given; the slot is just where it ends.
  EXPECT_EQ(star.GetNode().Position(), engine::Vec3{});
  EXPECT_TRUE(SpawnItemFly::HasItemFly());

  // The wait and the flight are added before rounding, so the arrival falls on one known frame.
  // Stepping to the frame before it and then once more pins down both sides of that moment.
  const int arrival = Frames(star.timeWaitToFly + star.flyTime);
  Step(arrival - 1);
  EXPECT_FALSE(Panel().StarShown(2)) << "lit only when the star arrives";
  EXPECT_FALSE(star.IsInPool());
  Step();
  EXPECT_TRUE(Panel().StarShown(2));
  // The number passed to SpawnStar picks the slot to light, so its neighbour has to stay dark.
  EXPECT_FALSE(Panel().StarShown(1));
  EXPECT_TRUE(PlayedNow(game::SoundType::Star_hit));
  EXPECT_TRUE(star.IsInPool());
  EXPECT_NEAR(star.GetNode().Position().x, slot.x, 1e-4f);
  EXPECT_NEAR(star.GetNode().Position().y, slot.y, 1e-4f);
  EXPECT_FALSE(SpawnItemFly::HasItemFly());
  EXPECT_EQ(Spawner().IdleCount(ItemFlyType::Star), 1u);
}

TEST_F(ItemFlyTest, StarsReuseOneItemWhenEachArrivesBeforeTheNextAndGrowOtherwise) {
  for (int i = 1; i <= 3; ++i) {
    Spawner().SpawnStar({0.0f, 4.0f, 0.0f}, i);
    // Two seconds outlast a star's wait and flight, so the star is back in the pool before the
    // next one is asked for.
    Step(Frames(2.0f));
  }
  EXPECT_EQ(Spawner().CreatedCount(ItemFlyType::Star), 1u);
  // Three are asked for in one frame with one idle: that one is reused and two are made, so the
  // created count goes from 1 to 3.
  for (int i = 1; i <= 3; ++i) Spawner().SpawnStar({0.0f, 4.0f, 0.0f}, i);
  EXPECT_EQ(Spawner().CreatedCount(ItemFlyType::Star), 3u);
  EXPECT_EQ(SpawnItemFly::NumberItemFly(), 3);
  Step(Frames(2.0f));
  EXPECT_EQ(SpawnItemFly::NumberItemFly(), 0);
  EXPECT_EQ(Spawner().IdleCount(ItemFlyType::Star), 3u);
}

// ---- dogs ----------------------------------------------------------------------

TEST_F(ItemFlyTest, AFreedDogFliesToTheMissionIconWithItsSkinAndIsCounted) {
  const engine::Vec3 from{1.0f, 2.0f, 0.0f};
  Panel().SpawnDog(2, from);
  EXPECT_TRUE(PlayedNow(game::SoundType::Capcut));
  EXPECT_TRUE(PlayedNow(game::SoundType::Pet_save)) << "the grid does not turn";
  ItemFly& dog = OnlyFlying(ItemFlyType::Dog);
  EXPECT_EQ(dog.GetNode().Position(), from);
  ASSERT_NE(dog.dogIcon, nullptr);
  // The first argument of SpawnDog is the index into dogSprites, so dog 2 must wear the third
  // sprite.
  EXPECT_EQ(dog.dogIcon->Region(), dog.dogSprites.at(2));

  // The glow fades once the dog has popped up, with the spawn effect.
  const std::size_t idleSpawnEffects = game::EffectsController::Instance()->IdleCount("SpawnDogEffect");
  Step(Frames(dog.timeShow) + 1);
  EXPECT_LT(dog.lightBg->Alpha(), 1.0f);
  Step(Frames(1.0f));
  // Compared with the count read before stepping, so effects that were idle already do not matter.
  EXPECT_EQ(game::EffectsController::Instance()->IdleCount("SpawnDogEffect"), idleSpawnEffects + 1)
      << "the effect played and went back";

  // Steps the whole wait and flight again although part of it has passed, so the dog has surely
  // landed; the exact frame is not tested here.
  Step(Frames(dog.timeWaitToFly + dog.flyTime));
  EXPECT_TRUE(dog.IsInPool());
  EXPECT_EQ(Panel().DogsCollected(), 1);
  const engine::Vec3 icon = Panel().MissionTarget();
  EXPECT_NEAR(dog.GetNode().Position().x, icon.x, 1e-3f);
  EXPECT_NEAR(dog.GetNode().Position().y, icon.y, 1e-3f);
}

// ---- shot texts ----------------------------------------------------------------

TEST_F(ItemFlyTest, AShotTextFallsToTheCannonAndAddsItsShotsOnArrival) {
  const int shots = Session().BulletCount();
  const engine::Vec3 from{1.5f, 2.5f, 0.0f};
  const engine::Vec3 button = game::BubbleCannon::Instance()->SwapButtonPosition();
  // A text that starts at or below the button delivers inside the spawn call, which would leave no
  // flight to watch.
  ASSERT_LT(button.y, from.y);
  Spawner().SpawnText(5, from);
  ItemFly& text = OnlyFlying(ItemFlyType::Text);
  EXPECT_EQ(text.spriteRenderer->Region(), text.spritesText.at(2));

  // It rises first, then falls past the button's height.
  Step(5);
  EXPECT_GT(text.GetNode().Position().y, from.y);
  int frames = 5;
  // The limit of 600 frames, ten seconds, makes a text that never lands fail the checks below
  // instead of hanging the run.
  while (!text.IsInPool() && frames < 600) {
    // Checked before each step while the text is still out, so shots added even one frame before
    // it returns to the pool are caught.
    EXPECT_EQ(Session().BulletCount(), shots) << "frame " << frames;
    Step();
    ++frames;
  }
  EXPECT_EQ(Session().BulletCount(), shots + 5);
  // Arrival is noticed on a frame, by which time the text may have dropped a little past the
  // button; hence "at or below" here and the loose tolerance in x.
  EXPECT_LE(text.GetNode().Position().y, button.y);
  EXPECT_NEAR(text.GetNode().Position().x, button.x, 0.05f);
  // The fall from its apex takes sqrt(2h/g) after a rise of sqrt(2 * 0.25 / g).
  const float g = -game_.Runtime().Physics().Gravity().y;
  // The first term is the rise, sqrt(2 * 0.25 / g) shortened to sqrt(0.5 / g); the fall starts
  // 0.25 above the spawn point.
  const float flight = std::sqrt(0.5f / g) + std::sqrt(2.0f * (from.y + 0.25f - button.y) / g);
  EXPECT_NEAR(frames / 60.0f, flight, 2.0f / 60.0f);
}

TEST_F(ItemFlyTest, ATextBelowTheButtonDeliversAtOnce) {
  const int shots = Session().BulletCount();
  const engine::Vec3 button = game::BubbleCannon::Instance()->SwapButtonPosition();
  Spawner().SpawnText(3, {button.x + 1.0f, button.y - 0.2f, 0.0f});
  // No frame is stepped between the spawn and this check: the shots must be added inside the call.
  EXPECT_EQ(Session().BulletCount(), shots + 3);
  EXPECT_FALSE(SpawnItemFly::HasItemFly());
  // Starting exactly at the button's height counts as arrived too, and a negative amount takes
  // shots away: +3 and -3 leave the count as it began. The first text is back in its pool by now,
  // so this one reuses it.
  Spawner().SpawnText(-3, {button.x, button.y, 0.0f});
  EXPECT_EQ(Session().BulletCount(), shots);
  EXPECT_EQ(Spawner().CreatedCount(ItemFlyType::Text), 1u);
}

// ---- bees ----------------------------------------------------------------------

TEST_F(ItemFlyTest, ABeeStingsItsTargetOnTheStrikeEventAndTellsItsHiveOnce) {
  game::Bubble* target = game_.At(12);  // row 1, column 1
  ASSERT_NE(target, nullptr);
  int told = 0;
  Spawner().SpawnBee({2.0f, 3.0f, 0.0f}, *target, [&told] { ++told; });
  ItemFly& bee = OnlyFlying(ItemFlyType::Bee);
  ASSERT_NE(bee.beeSkeleton, nullptr);

  // One frame beyond the arrival, so that the strike has begun but its event is still to come.
  Step(Frames(bee.timeWaitToFly + bee.flyTime) + 1);
  EXPECT_EQ(bee.AnimState(), 1) << "striking";
  EXPECT_EQ(game_.At(12), target) << "not before the sting's event";
  EXPECT_EQ(told, 0);
  int frames = 0;
  // Counts the frames until the sting, for one second at most.
  while (game_.At(12) != nullptr && frames < 60) {
    Step();
    ++frames;
  }
  EXPECT_EQ(game_.At(12), nullptr);
  // 0.2 s is 12 frames. The strike may have started just before counting did, so 11 to 13 frames
  // pass.
  EXPECT_NEAR(frames / 60.0f, 0.2f, 1.5f / 60.0f) << "the strike's event comes 0.2 s in";
  EXPECT_EQ(told, 0) << "told when it is back, not at the sting";
  Step(Frames(0.3f));
  EXPECT_TRUE(bee.IsInPool());
  EXPECT_EQ(told, 1);
  // A further second shows that the callback does not run again once the bee is in its pool.
  Step(Frames(1.0f));
  EXPECT_EQ(told, 1);
}

TEST_F(ItemFlyTest, ABeeWhoseTargetWasTakenMeanwhileStingsNothingElse) {
  game::Bubble* target = game_.At(12);
  ASSERT_NE(target, nullptr);
  int told = 0;
  Spawner().SpawnBee({2.0f, 3.0f, 0.0f}, *target, [&told] { ++told; });
  Step(10);
  // Empties the cell while the bee is on its way, ten frames after it was spawned.
  game_.Matrix().RemoveAndSweep(*target, game::SweepEffect::None);
  // Counted after the removal, so any later loss can be put down to the bee. The level's last
  // bubble is at index 24 (row 2, column 2, 11 cells to a row), so 40 cells cover them all.
  const int occupied = [&] {
    int n = 0;
    for (int i = 0; i < 40; ++i) n += game_.At(i) != nullptr ? 1 : 0;
    return n;
  }();
  Step(Frames(3.0f));
  int after = 0;
  for (int i = 0; i < 40; ++i) after += game_.At(i) != nullptr ? 1 : 0;
  EXPECT_EQ(after, occupied);
  // The callback still has to come when there was nothing to sting, or whoever waits for the bee
  // would wait forever.
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(SpawnItemFly::HasItemFly());
}

// ---- shurikens -----------------------------------------------------------------

TEST_F(ItemFlyTest, AShurikenRunsItsPathAndReturnsAMomentAfter) {
  const std::vector<engine::Vec3> path{{0.0f, -3.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
  Spawner().SpawnShuriken(path, 0.5f);
  ItemFly& shuriken = OnlyFlying(ItemFlyType::Shuriken);
  EXPECT_EQ(shuriken.GetNode().Position(), path[0]);
  // The 0.5 s is for the whole path, not for each leg: after 30 frames the shuriken is at the last
  // of its three points.
  Step(Frames(0.5f));
  EXPECT_NEAR(shuriken.GetNode().Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(shuriken.GetNode().Position().y, 1.0f, 1e-4f);
  // The return comes 0.35 s, or 21 frames, after the path ends. The item must still be out after
  // 20 and be back after 22, which leaves a frame of slack.
  Step(Frames(0.35f) - 1);
  EXPECT_FALSE(shuriken.IsInPool());
  Step(2);
  EXPECT_TRUE(shuriken.IsInPool());
  Spawner().SpawnShuriken({}, 0.5f);
  EXPECT_FALSE(SpawnItemFly::HasItemFly()) << "no cells, no flight";
}

// ---- cut short -----------------------------------------------------------------

TEST_F(ItemFlyTest, LeavingTheGameReturnsEveryFlyingItemAndStopsIt) {
  int told = 0;
  const int shots = Session().BulletCount();
  Spawner().SpawnStar({1.0f, 4.0f, 0.0f}, 1);
  Panel().SpawnDog(0, {0.5f, 1.0f, 0.0f});
  Spawner().SpawnBee({2.0f, 3.0f, 0.0f}, *game_.At(12), [&told] { ++told; });
  Spawner().SpawnText(3, {0.0f, 2.0f, 0.0f});
  Spawner().SpawnShuriken({{0.0f, -3.0f, 0.0f}, {0.0f, 3.0f, 0.0f}}, 1.0f);
  Step(20);
  // All five kinds must still be in the air at this point, or the event would have less to cut
  // short than the checks below assume.
  ASSERT_EQ(SpawnItemFly::NumberItemFly(), 5);
  // Taken before the event, because OnlyFlying no longer finds the star once it is in its pool.
  ItemFly& star = OnlyFlying(ItemFlyType::Star);

  // The handlers run inside PostEvent; the checks that follow rely on that, as no frame is stepped
  // in between.
  game::EventDispatcherExtension::PostEvent(game::EventID::User_Exit_Game);
  EXPECT_EQ(SpawnItemFly::NumberItemFly(), 0);
  // A bee that is cut short still reports back, although it stung nothing.
  EXPECT_EQ(told, 1);
  // Walks the kinds by number, so ItemFlyType has to run from 0 without gaps. One item of each
  // kind was spawned, so one of each must be idle.
  for (int k = 0; k < static_cast<int>(SpawnItemFly::kKinds); ++k) {
    EXPECT_EQ(Spawner().IdleCount(static_cast<ItemFlyType>(k)), 1u) << k;
  }
  const engine::Vec3 stopped = star.GetNode().Position();
  // Three seconds are long enough for a leftover tween or delayed delivery to show up in the
  // checks below.
  Step(Frames(3.0f));
  EXPECT_EQ(star.GetNode().Position(), stopped) << "its tweens were killed";
  EXPECT_FALSE(Panel().StarShown(1));
  EXPECT_EQ(Panel().DogsCollected(), 0);
  EXPECT_NE(game_.At(12), nullptr) << "the bee never stung";
  EXPECT_EQ(Session().BulletCount(), shots) << "the text never arrived";
  EXPECT_EQ(told, 1);
  EXPECT_EQ(SpawnItemFly::NumberItemFly(), 0);
}

TEST_F(ItemFlyTest, AnItemDeactivatedInFlightGoesBackOnce) {
  Spawner().SpawnStar({1.0f, 4.0f, 0.0f}, 3);
  ItemFly& star = OnlyFlying(ItemFlyType::Star);
  // Switching the node off takes a different way back to the pool than arriving or leaving the
  // game does.
  star.GetNode().SetActive(false);
  EXPECT_TRUE(star.IsInPool());
  EXPECT_EQ(SpawnItemFly::NumberItemFly(), 0);
  EXPECT_EQ(Spawner().IdleCount(ItemFlyType::Star), 1u);
  // The exit event must pass over an item that is already back: a second return would show as a
  // count of -1 or as two idle stars.
  game::EventDispatcherExtension::PostEvent(game::EventID::User_Exit_Game);
  EXPECT_EQ(SpawnItemFly::NumberItemFly(), 0);
  EXPECT_EQ(Spawner().IdleCount(ItemFlyType::Star), 1u);
}

}  // namespace

namespace {

// ---- score texts ---------------------------------------------------------------

class ScoreTextTest : public ItemFlyTest {
 protected:
  game::UiManager& Ui() { return *game::UiManager::Instance(); }
  std::vector<game::ScoreBubble*> Shown() {
    std::vector<game::ScoreBubble*> out;
    engine::Node& root = *Ui().scoreBubbleContainer;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
      auto* text = root.Child(i).GetComponent<game::ScoreBubble>();
      // A text that has gone back stays a child of the container but is inactive, so the active
      // flag tells shown from free.
      if (text != nullptr && text->GetNode().ActiveSelf()) out.push_back(text);
    }
    return out;
  }
};

TEST_F(ScoreTextTest, TheFontFollowsTheColourIndexWithAPlainFallback) {
  struct Case {
    int index, font;
  };
  // Colours 0 to 6 take the font one above their index, so 3 gives 4. Whatever lies outside that
  // range, below or above, falls back to font 0.
  const Case cases[] = {{0, 1}, {3, 4}, {6, 7}, {7, 0}, {-1, 0}, {171, 0}};
  for (const Case& c : cases) {
    Ui().ShowScoreText(c.index, 20, {0.5f, 1.0f, 0.0f});
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u) << c.index;
    EXPECT_EQ(shown[0]->FontIndex(), c.font) << c.index;
    ASSERT_NE(shown[0]->Font(), nullptr);
    EXPECT_EQ(shown[0]->FontSize(), 60);
    EXPECT_EQ(shown[0]->scoreText->Text(), "20");
    // Ends the text by hand instead of stepping through its animation. The next case shows its
    // text on the same spot, where it would otherwise add up with this one.
    shown[0]->OnEndAnimation();
  }
  EXPECT_EQ(Ui().scoreBubbleContainer->ChildCount(), 1u) << "one text, reused";
}

TEST_F(ScoreTextTest, TextsPopAndGoBackToThePoolAndABurstIsMadeOnce) {
  // Five side by side, a bubble apart (texts on one place add up instead).
  for (int i = 0; i < 5; ++i) Ui().ShowScoreText(1, 50, {0.5f * i, 1.0f, 0.0f});
  EXPECT_EQ(Shown().size(), 5u);
  // With all five on show nothing is free, so the five free ones counted later are these same
  // texts come back.
  EXPECT_EQ(Ui().FreeScoreBubbles(), 0u);
  const float life = game::ScoreBubble::kPopTime + game::ScoreBubble::kHoldTime + game::ScoreBubble::kFadeTime;
  // One frame more than the pop, hold and fade together, so the end of the fade has been handled.
  Step(Frames(life) + 1);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Ui().FreeScoreBubbles(), 5u);
  for (int i = 0; i < 5; ++i) Ui().ShowScoreText(2, 500, {0.5f * i, 0.0f, 0.0f});
  // The container's child count is the number of texts ever made. It stays at 5 because the second
  // burst takes the five free ones.
  EXPECT_EQ(Ui().scoreBubbleContainer->ChildCount(), 5u) << "no new texts after the first burst";
}

TEST_F(ScoreTextTest, AShownTextGoesAtOnceWhenTheLevelIsLost) {
  Ui().ShowScoreText(2, 20, {0.0f, 1.0f, 0.0f});
  // Three frames in, the text is still animating, so the event has a running animation to end.
  Step(3);
  game::EventDispatcherExtension::PostEvent(game::EventID::Game_Over);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Ui().FreeScoreBubbles(), 1u);
  // Two seconds give that animation time to end by itself if it were still running, which would
  // put the text in the pool twice.
  Step(Frames(2.0f));
  EXPECT_EQ(Ui().FreeScoreBubbles(), 1u) << "returned once";
}

}  // namespace
