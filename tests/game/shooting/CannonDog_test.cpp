// The pup's cannon as the player sees it: the barrel drawn over the pup, its
// mouth round the loaded bubble, turning with the aim.
#include <cmath>
#include <string>
#include <vector>

#include "ShootingTestSupport.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Slot.h"
#include "engine/anim/SlotDrawItem.h"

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
  bool pressed = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x);
    if (pressed) {
      finger.Move(c.at);
    } else {
      finger.Press(c.at);
      pressed = true;
    }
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

}  // namespace
