// Falling with the squash, the end-of-level throw, the push, and
// what disabling a bubble stops; the trail.
#include <cmath>

#include "BubbleTestSupport.h"
#include "engine/physics/RigidBody2D.h"
#include "game/grid/Boundary.h"

namespace bubble_tests {
namespace {

// ---- the squash figures, on known values -------------------------------------

TEST(SquashSteps, KThreeQuartersRadiusHalf) {
  // k = 0.75 and r = 0.5: b = 0.125; down b, up 2b, up 2b; y scale 0.75 s,
  // 1.25 s, 0.75 s. A straight fall at v.y = 1 moves nothing sideways.
  for (float s : {1.0f, 2.0f}) {
    const auto steps = game::Bubble::SquashSteps(0.75f, 0.5f, s, {0.0f, 1.0f});
    EXPECT_FLOAT_EQ(steps[0].move.y, -0.125f);
    EXPECT_FLOAT_EQ(steps[1].move.y, 0.25f);
    EXPECT_FLOAT_EQ(steps[2].move.y, 0.25f);
    EXPECT_FLOAT_EQ(steps[0].scaleY, 0.75f * s);
    EXPECT_FLOAT_EQ(steps[1].scaleY, 1.25f * s);
    EXPECT_FLOAT_EQ(steps[2].scaleY, 0.75f * s);
    for (const auto& step : steps) EXPECT_FLOAT_EQ(step.move.x, 0.0f);
    EXPECT_FLOAT_EQ(steps[0].duration, 0.125f);
    EXPECT_FLOAT_EQ(steps[1].duration, 0.25f);
    EXPECT_FLOAT_EQ(steps[2].duration, 0.125f);
  }
}

TEST(SquashSteps, SlantedLandingMovesAlongItsSlope) {
  // v = (0.5, 2): slope 0.25, and every duration divided by v.y.
  const auto steps = game::Bubble::SquashSteps(0.75f, 0.5f, 1.0f, {0.5f, 2.0f});
  EXPECT_FLOAT_EQ(steps[0].move.x, 0.125f * 0.25f);
  EXPECT_FLOAT_EQ(steps[1].move.x, 0.25f * 0.25f);
  EXPECT_FLOAT_EQ(steps[2].move.x, 0.125f * 0.25f);
  EXPECT_FLOAT_EQ(steps[0].duration, 0.0625f);
  EXPECT_FLOAT_EQ(steps[1].duration, 0.125f);
  EXPECT_FLOAT_EQ(steps[2].duration, 0.0625f);
}

// ---- falling ---------------------------------------------------------------------

class MotionTest : public BubbleTest {
 protected:
  void SetUp() override {
    Load(GameFixture::Level({"0123", "45"}));
    bottom_ = Grid().WallBoundary()->BoundaryBot();
  }
  struct Frame {
    engine::Vec3 position;
    float scaleY;
  };
  float bottom_ = 0.0f;
};

TEST_F(MotionTest, FallSquashesWithTheSeededKThenScoresOnce) {
  game::Bubble& b = *At(1, 0);
  const float s = b.GetNode().LocalScale().y;
  const float r = Matrix().BubbleRadius();
  int calls = 0;
  std::vector<Frame> frames;
  frames.push_back({b.GetNode().Position(), s});
  b.Fall([&] { ++calls; });
  // Fall draws its side, impulse and torque at once; the next draw of the
  // source of what only shows is the squash's k at the landing, so reseeding
  // it here pins k to the first draw of a source seeded alike.
  Rt().GetLookRandom().Seed(4242);
  const float k = engine::Random(4242).Range(0.7f, 0.8f);

  EXPECT_TRUE(b.IsFalling());
  EXPECT_EQ(b.GetNode().Parent(), Grid().GetNode().Parent());
  EXPECT_TRUE(b.bubbleRigidbody->IsDynamic());
  EXPECT_TRUE(b.bubbleRigidbody->IsSimulated());
  EXPECT_NE(b.ForceAdd().x, 0.0f);

  for (int f = 0; f < 600 && calls == 0; ++f) {
    Step();
    frames.push_back({b.GetNode().Position(), b.GetNode().LocalScale().y});
  }
  ASSERT_EQ(calls, 1);
  EXPECT_FALSE(b.IsActive());
  EXPECT_FALSE(b.IsFalling());
  EXPECT_EQ(Session().Score(), 50);
  EXPECT_TRUE(StartedNow(game::SoundType::Bubble_bounce));
  EXPECT_EQ(b.GetNode().LocalRotation(), 0.0f);
  EXPECT_FALSE(b.bubbleRigidbody->IsDynamic());
  EXPECT_FALSE(b.bubbleRigidbody->IsSimulated());

  // The landing frame: the first at or below the bottom wall.
  std::size_t land = 0;
  while (land < frames.size() && frames[land].position.y > bottom_) ++land;
  ASSERT_LT(land, frames.size());
  ASSERT_GE(land, 2u);
  const float dt = 1.0f / 60.0f;
  const engine::Vec3 at = frames[land].position;
  const engine::Vec3 before = frames[land - 1].position;
  const engine::Vec2 v{(at.x - before.x) / dt / 5.0f, (at.y - before.y) / dt / -5.0f};
  ASSERT_GT(v.y, 0.0f);
  const float bb = r * (1.0f - k);
  const float slope = v.x / v.y;
  struct Pose {
    float dx, dy, scale;
  };
  const Pose expected[] = {
      {bb * slope, -bb, k * s}, {3 * bb * slope, bb, (2 - k) * s}, {4 * bb * slope, 3 * bb, 0.75f * s}};

  // Each stage ends on its exact figures at some frame, in order.
  std::size_t next = land + 1;
  for (const Pose& pose : expected) {
    bool found = false;
    for (; next < frames.size() && !found; ++next) {
      const Frame& f = frames[next];
      found = std::fabs(f.position.y - (at.y + pose.dy)) < 1e-4f &&
              std::fabs(f.position.x - (at.x + pose.dx)) < 1e-4f && std::fabs(f.scaleY - pose.scale) < 1e-5f;
    }
    EXPECT_TRUE(found) << "dy " << pose.dy << " scale " << pose.scale << " k " << k;
  }
  EXPECT_EQ(next, frames.size());  // the settle ends it: popped that frame

  // One bounce sound and one sweep effect, however long we wait.
  Step(120);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Session().Score(), 50);
  EXPECT_EQ(Sound().PlayCount(game::SoundType::Bubble_bounce), 1);
  EXPECT_EQ(IdleCounts(), Only({"SweepEffect"}));
}

struct LowStartCase {
  const char* name;
  float belowBottom;  // how far under the bottom wall it starts
};

class LowFallTest : public MotionTest, public ::testing::WithParamInterface<LowStartCase> {};

TEST_P(LowFallTest, NoLandingSpeedNoSquashStillScoresAndCallsBackOnce) {
  game::Bubble& b = *At(2, 0);
  const float s = b.GetNode().LocalScale().y;
  b.GetNode().SetPosition({0.5f, bottom_ - GetParam().belowBottom, 0.0f});
  int calls = 0;
  b.Fall([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(b.IsActive());
  EXPECT_FALSE(b.IsFalling());
  EXPECT_EQ(Session().Score(), 50);
  const engine::Vec3 p = b.GetNode().Position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_FLOAT_EQ(p.y, bottom_ - GetParam().belowBottom);
  EXPECT_EQ(b.GetNode().LocalScale().y, s);
  Step(120);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Session().Score(), 50);
  EXPECT_TRUE(std::isfinite(b.GetNode().LocalScale().y));
}

INSTANTIATE_TEST_SUITE_P(Part44, LowFallTest,
                         ::testing::Values(LowStartCase{"AtTheBottom", 0.0f}, LowStartCase{"BelowTheBottom", 0.5f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(MotionTest, FallOfAnInactiveBubbleOnlyCallsBack) {
  game::Bubble& free = Grid().Factory()->GetBubble();
  ASSERT_FALSE(free.IsActive());
  int calls = 0;
  free.Fall([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(free.IsFalling());
  free.Fall({});  // no callback: fine too
  Step(120);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Session().Score(), 0);
  EXPECT_EQ(IdleCounts(), Only({}));
}

TEST_F(MotionTest, DisablingStopsTheFall) {
  game::Bubble& b = *At(0, 1);
  int calls = 0;
  b.Fall([&] { ++calls; });
  Step(10);
  ASSERT_TRUE(b.IsFalling());
  b.GetNode().SetActive(false);
  EXPECT_FALSE(b.IsFalling());
  EXPECT_FALSE(b.bubbleRigidbody->IsDynamic());
  EXPECT_FALSE(b.bubbleRigidbody->IsSimulated());
  const engine::Vec3 p = b.GetNode().Position();
  // The fall is over, unscored, and whoever waits for it hears so, once:
  // a win waiting on it would otherwise wait for good.
  EXPECT_EQ(calls, 1);
  Step(300);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Session().Score(), 0);
  EXPECT_EQ(b.GetNode().Position().y, p.y);
}

TEST_F(MotionTest, ThrowScores500AndCallsBack) {
  game::Bubble& b = *At(3, 0);
  int calls = 0;
  b.PhysicMove(0.5f, [&] { ++calls; });
  EXPECT_EQ(b.GetNode().Parent(), Grid().GetNode().Parent());
  EXPECT_TRUE(b.bubbleRigidbody->IsDynamic());
  Step(27);  // 0.5 s is 30 frames, counting the one it starts in
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(b.IsActive());
  Step(4);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(b.IsActive());
  EXPECT_EQ(Session().Score(), 500);
  EXPECT_EQ(Sound().PlayCount(game::SoundType::Bubble_bounce), 1);
  EXPECT_FALSE(b.bubbleRigidbody->IsSimulated());
  Step(120);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Session().Score(), 500);
  EXPECT_EQ(IdleCounts(), Only({"SweepEffect"}));
}

TEST_F(MotionTest, ThrowEndsAtTheBottomBeforeItsTime) {
  game::Bubble& b = *At(0, 0);
  int calls = 0;
  b.PhysicMove(100.0f, [&] { ++calls; });
  for (int f = 0; f < 600 && calls == 0; ++f) Step();
  EXPECT_EQ(calls, 1);
  EXPECT_LE(b.GetNode().Position().y, bottom_);
  EXPECT_EQ(Session().Score(), 500);
}

// ---- push ----------------------------------------------------------------------

TEST_F(MotionTest, PushReturnsTheBubbleToWhereItWas) {
  game::Bubble& b = *At(2, 0);
  const engine::Vec3 p = b.GetNode().LocalPosition();
  b.Push({1.0f, 0.0f, 0.0f}, 0.3f);
  float most = 0.0f;
  float least = 0.0f;
  for (int f = 0; f < 19; ++f) {
    Step();
    const float dx = b.GetNode().LocalPosition().x - p.x;
    most = std::max(most, dx);
    least = std::min(least, dx);
  }
  EXPECT_GT(most, 0.1f);
  EXPECT_LE(most, 0.15f + 1e-5f);
  EXPECT_LT(least, -0.05f);
  EXPECT_GE(least, -0.1f - 1e-5f);
  const engine::Vec3 end = b.GetNode().LocalPosition();
  EXPECT_NEAR(end.x, p.x, 1e-5f);
  EXPECT_NEAR(end.y, p.y, 1e-5f);
  EXPECT_NEAR(end.z, p.z, 1e-5f);
}

TEST_F(MotionTest, APushCutShortByAnotherStillEndsWhereTheBubbleWas) {
  game::Bubble& b = *At(2, 0);
  const engine::Vec3 p = b.GetNode().LocalPosition();
  b.Push({0.0f, 1.0f, 0.0f}, 0.3f);
  Step(3);
  const engine::Vec3 mid = b.GetNode().LocalPosition();
  EXPECT_NE(mid.y, p.y);
  b.Push({1.0f, 0.0f, 0.0f}, 0.3f);  // from where the first one left it
  Step(30);
  EXPECT_NEAR(b.GetNode().LocalPosition().x, mid.x, 1e-5f);
  EXPECT_NEAR(b.GetNode().LocalPosition().y, mid.y, 1e-5f);
}

// ---- a pooled bubble set up again ------------------------------------------------

TEST_F(MotionTest, APushOfAnEarlierLifeDoesNotCarryTheBubbleOff) {
  game::Bubble& b = *At(2, 0);
  b.Push({1.0f, 0.0f, 0.0f}, 0.6f);  // the landing's push
  Step(2);
  Matrix().RemoveAndSweep(b, game::SweepEffect::None);  // cleared by the same landing
  // Taken from the pool again while the push would still run.
  const engine::Vec3 there{-1.0f, 0.5f, 0.0f};
  b.SetData(there, Matrix().BubbleScale(), -1, 3);
  Step(60);
  EXPECT_EQ(b.GetNode().LocalPosition().x, there.x);
  EXPECT_EQ(b.GetNode().LocalPosition().y, there.y);
}

TEST_F(MotionTest, ASquashOfAnEarlierLifeDoesNotReshapeTheBubble) {
  game::Bubble& b = *At(1, 0);
  b.Fall({});
  for (int f = 0; f < 600 && b.bubbleRigidbody->IsDynamic(); ++f) Step();
  ASSERT_TRUE(b.IsFalling());  // landed: the squash has begun
  b.ResetBubble();             // the level is left
  const engine::Vec3 there{0.5f, 0.5f, 0.0f};
  b.SetData(there, Matrix().BubbleScale(), -1, 2);
  Step(30);
  EXPECT_EQ(b.GetNode().LocalScale().y, Matrix().BubbleScale().y);
  EXPECT_EQ(b.GetNode().LocalPosition().y, there.y);
  EXPECT_EQ(Session().Score(), 0);
}

// ---- trail ---------------------------------------------------------------------

TEST_F(MotionTest, TrailWithoutTemplatesIsHarmless) {
  Fx().trailsBubbleShot.clear();  // the scene's own trails set aside
  game::Bubble& shot = Shot(2);
  const std::size_t children = shot.GetNode().ChildCount();
  shot.ShowTrail();
  EXPECT_EQ(shot.Trail(), nullptr);
  shot.HideTrail();
  shot.HideTrail();
  EXPECT_EQ(shot.GetNode().ChildCount(), children);
}

TEST_F(MotionTest, TrailIsTakenAndGivenBack) {
  Fx().trailsBubbleShot.assign(3, engine::Prefab());
  Fx().trailsBubbleShot[2] = engine::Prefab("TrailYellow");
  game::Bubble& shot = Shot(2);
  shot.ShowTrail();
  engine::Node* trail = shot.Trail();
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->Parent(), &shot.GetNode());
  EXPECT_TRUE(trail->ActiveSelf());
  shot.HideTrail();
  EXPECT_EQ(shot.Trail(), nullptr);
  EXPECT_FALSE(trail->ActiveSelf());
  EXPECT_EQ(trail->Parent(), &shot.GetNode());  // stays until taken again
  shot.ShowTrail();
  EXPECT_EQ(shot.Trail(), trail);
  EXPECT_TRUE(trail->ActiveSelf());
  EXPECT_EQ(trail->LocalPosition().x, 0.0f);

  game::Bubble& other = Shot(0);  // no trail for blue
  other.ShowTrail();
  EXPECT_EQ(other.Trail(), nullptr);
}

}  // namespace
}  // namespace bubble_tests
