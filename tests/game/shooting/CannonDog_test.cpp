// The pup's cannon as the player sees it: the barrel drawn over the pup, its
// mouth round the loaded bubble, turning with the aim; and the pup's head
// turning a little toward where the player aims.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ShootingTestSupport.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Slot.h"
#include "engine/anim/SlotDrawItem.h"
#include "game/ui/BoneControllerSample.h"

namespace {

using shoot_test::Cannon;
using shoot_test::GameFixture;
using shoot_test::Pointer;
using shoot_test::Vec3;

constexpr float kRadToDeg = 57.29578f;

std::vector<engine::SlotDrawItem> Pictures(const engine::SkeletonAnimation& skeleton) {
  std::vector<engine::SlotDrawItem> items;
  skeleton.DrawItems(items);
  return items;
}

const engine::SlotDrawItem* Find(const std::vector<engine::SlotDrawItem>& items, const std::string& slot) {
  for (const auto& item : items) {
    if (item.slot != nullptr && item.slot->Name() == slot) return &item;
  }
  return nullptr;
}

// The barrel's picture stands with its mouth at the top edge.
engine::Vec2 Mouth(const engine::SlotDrawItem& barrel) { return barrel.world.Apply({0.0f, barrel.height * 0.5f}); }
// A point in the barrel picture's own frame: x across, y along it, from its centre.
engine::Vec2 InBarrel(const engine::SlotDrawItem& barrel, engine::Vec2 world) {
  return barrel.world.Inverse().Apply(world);
}
float BarrelAngle(const engine::SlotDrawItem& barrel) {
  const engine::Vec2 up = barrel.world.ApplyVector({0.0f, 1.0f});
  return std::atan2(up.y, up.x) * kRadToDeg;
}

// The loaded bubble as drawn: its centre and radius.
struct Disc {
  engine::Vec2 centre;
  float radius;
};
Disc LoadedBubble() {
  const auto items = Pictures(*Cannon().bulletSkeletons[0]);
  if (items.empty()) return {{0.0f, 0.0f}, 0.0f};
  return {items.front().world.Translation(), items.front().width * items.front().world.ScaleX() * 0.5f};
}

class CannonDog : public testing::Test {
 protected:
  void SetUp() override {
    shoot_test::Start(game_, shoot_test::Level({}, {{10, 0, 2}}));
    game_.Step(2);
  }

  const engine::SkeletonAnimation& Dog() const { return *Cannon().Dog().figure; }

  GameFixture game_;
};

TEST_F(CannonDog, TheBarrelIsOnTheLeaningBoneAndDrawnOverThePup) {
  const auto items = Pictures(Dog());
  const engine::SlotDrawItem* barrel = Find(items, "cannon");
  ASSERT_NE(barrel, nullptr);
  EXPECT_EQ(barrel->slot->GetBone().Name(), Cannon().Dog().leanBone);
  for (const char* part : {"body", "head", "ear_l", "ear_r", "tail"}) {
    const engine::SlotDrawItem* other = Find(items, part);
    ASSERT_NE(other, nullptr) << part;
    EXPECT_LT(other->order, barrel->order) << part << " would hide the barrel";
  }
}

TEST_F(CannonDog, AtRestTheMouthHoldsTheLoadedBubbleThroughTheIdleLoop) {
  const Disc bubble = LoadedBubble();
  ASSERT_GT(bubble.radius, 0.1f);
  EXPECT_TRUE(shoot_test::Near({bubble.centre.x, bubble.centre.y, 0.0f}, shoot_test::kMuzzle, 1e-3f));
  // Sampled over more than one idle loop: breathing and blinking never shake the barrel off the bubble.
  for (int frame = 0; frame < 120; frame += 6) {
    SCOPED_TRACE(frame);
    const auto items = Pictures(Dog());
    const engine::SlotDrawItem* barrel = Find(items, "cannon");
    ASSERT_NE(barrel, nullptr);
    EXPECT_NEAR(BarrelAngle(*barrel), 90.0f, 1e-3f);
    const engine::Vec2 mouth = Mouth(*barrel);
    EXPECT_NEAR(mouth.x, bubble.centre.x, 1e-3f);
    // The mouth's rim rises round the bubble's lower half, not over its top.
    EXPECT_GT(mouth.y, bubble.centre.y);
    EXPECT_LT(mouth.y, bubble.centre.y + bubble.radius);
    // Wider than the bubble, so its rim shows on both sides.
    EXPECT_GT(barrel->width * 0.5f, bubble.radius);
    game_.Step(6);
  }
}

TEST_F(CannonDog, AimingTurnsTheBarrelAndKeepsItsMouthAtTheBubble) {
  Pointer finger(game_);
  struct Case {
    Vec3 at;
    float side;  // where the mouth goes: -1 left, +1 right
  };
  // High and low on both sides; the last is about the lowest aim that still shows the line.
  const Case cases[] = {{{2.4f, 1.0f, 0.0f}, 1.0f}, {{-2.4f, -2.0f, 0.0f}, -1.0f}, {{-2.6f, -3.2f, 0.0f}, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x);
    finger.Hold(c.at);
    // The skeleton poses at the start of the next frame with this frame's lean.
    finger.Wait(1);
    const float lean = Cannon().Dog().LeanAngle();
    ASSERT_GT(std::fabs(lean - 90.0f), 2.0f);
    const auto items = Pictures(Dog());
    const engine::SlotDrawItem* barrel = Find(items, "cannon");
    ASSERT_NE(barrel, nullptr);
    EXPECT_NEAR(BarrelAngle(*barrel), lean, 1e-2f);
    const Disc bubble = LoadedBubble();
    EXPECT_EQ(Mouth(*barrel).x > bubble.centre.x ? 1.0f : -1.0f, c.side);
    // The bubble still sits in the mouth: its centre over the opening, less
    // than a radius down the barrel.
    const engine::Vec2 p = InBarrel(*barrel, bubble.centre);
    EXPECT_LT(std::fabs(p.x), bubble.radius * 0.6f);
    EXPECT_GT(barrel->height * 0.5f - p.y, 0.0f);
    EXPECT_LT(barrel->height * 0.5f - p.y, bubble.radius);
  }
}

// ---- the head's look -----------------------------------------------------------

const engine::Bone& BoneOf(engine::SkeletonAnimation& dog, const char* name) {
  const engine::Bone* bone = dog.GetSkeleton().FindBone(name);
  EXPECT_NE(bone, nullptr) << name;
  return *bone;
}

// How far the head as drawn is turned from the body, in degrees: its
// animation's nod and the look together.
float HeadTurn(engine::SkeletonAnimation& dog) {
  return std::remainder(BoneOf(dog, "head").WorldRotation() - BoneOf(dog, "body").WorldRotation(), 360.0f);
}

// What looking at a world point turns the head by: the face (the head
// bone's y axis) toward it, as far as the neck allows.
float LookAt(engine::SkeletonAnimation& dog, Vec3 at, float limit) {
  const engine::Vec2 head = dog.GetNode().TransformPoint(BoneOf(dog, "head").WorldPosition());
  const float toward = std::atan2(at.y - head.y, at.x - head.x) * kRadToDeg - 90.0f;
  return std::clamp(std::remainder(toward, 360.0f), -limit, limit);
}

TEST_F(CannonDog, TheHeadTurnsTowardTheAimWithinItsLimitAndTheBarrelStillFollows) {
  engine::SkeletonAnimation& dog = *Cannon().Dog().figure;
  const game::BoneControllerSample* look = Cannon().Dog().headLook != nullptr
                                               ? Cannon().Dog().headLook->GetComponent<game::BoneControllerSample>()
                                               : nullptr;
  ASSERT_NE(look, nullptr) << "the head's look is the look-at component's";
  const float limit = look->maxRotation;
  ASSERT_EQ(look->minRotation, -limit);
  ASSERT_GT(limit, 5.0f);
  ASSERT_LT(limit, 30.0f) << "a little, not over the shoulder";
  EXPECT_NEAR(Cannon().Dog().headLook->LocalRotation(), 0.0f, 0.05f) << "at rest the head looks ahead";

  Pointer finger(game_);
  struct Case {
    Vec3 at;
    float side;   // which way the head turns: +1 left, -1 right
    bool capped;  // so far to the side that the neck stops it
  };
  const Case cases[] = {{{0.2f, 4.0f, 0.0f}, 1.0f, false},
                        {{1.5f, 4.0f, 0.0f}, -1.0f, false},
                        {{-2.6f, -3.2f, 0.0f}, 1.0f, true},
                        {{2.6f, -3.2f, 0.0f}, -1.0f, true},
                        {{-2.4f, 1.0f, 0.0f}, 1.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x);
    finger.Hold(c.at);
    // The look turns after the pointer moves, the head with the next pose.
    finger.Wait(3);
    ASSERT_TRUE(Cannon().Aim().IsShowLineShot());
    const float turn = Cannon().Dog().headLook->LocalRotation();
    EXPECT_NEAR(turn, LookAt(dog, c.at, limit), 0.05f);
    EXPECT_GT(turn * c.side, 1.0f);
    if (c.capped) {
      EXPECT_NEAR(std::fabs(turn), limit, 1e-3f);
    } else {
      EXPECT_LT(std::fabs(turn), limit - 1.0f);
    }
    // The drawn head carries the look over its aiming nod (4 to 5 degrees).
    const float nod = HeadTurn(dog) - turn;
    EXPECT_GT(nod, 3.5f);
    EXPECT_LT(nod, 5.5f);
    // The barrel keeps its own lean.
    const auto items = Pictures(Dog());
    const engine::SlotDrawItem* barrel = Find(items, "cannon");
    ASSERT_NE(barrel, nullptr);
    EXPECT_NEAR(BarrelAngle(*barrel), Cannon().Dog().LeanAngle(), 1e-2f);
  }

  // Slid below the line: the head looks ahead again as the barrel rises.
  finger.Move({2.0f, -3.4f, 0.0f});
  ASSERT_FALSE(Cannon().Aim().IsShowLineShot());
  finger.Wait(20);
  EXPECT_NEAR(Cannon().Dog().LeanAngle(), 90.0f, 1e-3f);
  EXPECT_NEAR(Cannon().Dog().headLook->LocalRotation(), 0.0f, 0.05f);
  const float nod = HeadTurn(dog);
  EXPECT_GT(nod, -0.01f);
  EXPECT_LT(nod, 3.01f) << "only the idle nod";
}

// The shot's animation keys no head rotation: on the mood track it would
// leave the last frame's turn on the head, and the turn must not pile up.
TEST_F(CannonDog, TheTurnDoesNotPileUpUnderAnAnimationThatLeavesTheHeadAlone) {
  engine::SkeletonAnimation& dog = *Cannon().Dog().figure;
  Pointer finger(game_);
  finger.Press({-2.4f, 1.0f, 0.0f});
  finger.Wait(3);
  const float turn = Cannon().Dog().headLook->LocalRotation();
  ASSERT_GT(turn, 1.0f);
  dog.GetState().SetAnimation(0, "shoot", true);
  finger.Wait(2);
  // The head's own rotation (its body squashes under this animation, which
  // tilts the head as drawn a little).
  const float held = BoneOf(dog, "head").Rotation();
  for (int i = 0; i < 30; ++i) {
    finger.Wait(1);
    EXPECT_NEAR(BoneOf(dog, "head").Rotation(), held, 1e-3f) << "frame " << i;
  }
}

}  // namespace
