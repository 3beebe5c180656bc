#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "engine/physics/RigidBody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

// Counts the program's heap allocations while a test asks for it.
namespace {
bool g_countAllocations = false;
int g_allocations = 0;
}  // namespace

// Out of line, so the compiler does not pair the inlined free with a new it
// takes for the standard one.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (g_countAllocations) ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Node;
using engine::PhysicsWorld;
using engine::RigidBody2D;
using engine::Runtime;
using engine::Vec2;

constexpr float kH = PhysicsWorld::kFixedStep;

// y after n substeps of a fall from rest at y = 0, in Box2D's float order.
float FallAfter(int substeps, float g) {
  float v = 0.0f;
  float y = 0.0f;
  for (int i = 0; i < substeps; ++i) {
    v += kH * 1.0f * (1.0f * g);
    y += kH * v;
  }
  return y;
}

TEST(PhysicsWorldTest, RunsOnlyTheWholeFixedSubstepsTheFrameTimeHolds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::vector<float> frames;
    std::vector<int> substeps;
  };
  const std::vector<Case> cases = {
      {"one frame at 60 fps", {1.0f / 60.0f}, {1}},
      {"a frame at 30 fps runs two", {1.0f / 30.0f}, {2}},
      {"two frames at 120 fps make one", {1.0f / 120.0f, 1.0f / 120.0f}, {0, 1}},
      {"the remainder carries over", {1.0f / 40.0f, 1.0f / 40.0f, 1.0f / 40.0f, 1.0f / 40.0f}, {1, 2, 1, 2}},
      {"a rounding hair short still counts", {0.0166666f, 0.0166666f}, {1, 1}},
      {"the clock's longest frame", {0.1f}, {6}},
      {"a stall runs a few and forgets the rest", {1.0f, 1.0f / 60.0f}, {PhysicsWorld::kMaxSubsteps, 1}},
      {"a huge frame is only a stall", {1e30f, 1.0f / 60.0f}, {PhysicsWorld::kMaxSubsteps, 1}},
      {"paused, backwards or broken time does nothing", {0.0f, -1.0f / 60.0f, nan, inf}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    PhysicsWorld world;
    Node& node = rt.CreateNode("bubble");
    auto& rb = node.AddComponent<RigidBody2D>(world);
    rb.SetSimulated(true);
    rb.SetDynamic(true);
    int total = 0;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      world.Step(c.frames[i]);
      total += c.substeps[i];
      EXPECT_EQ(world.LastSubsteps(), c.substeps[i]);
      EXPECT_EQ(world.SubstepCount(), static_cast<std::uint64_t>(total));
      // The node shows the last whole substep, never a partial one.
      EXPECT_NEAR(node.Position().y, FallAfter(total, -9.81f), 1e-5f);
    }
    rt.Destroy(node);
    rt.FlushPendingDestroys();
  }
}

TEST(PhysicsWorldTest, AFlightIsTheSameWhateverTheFrameRate) {
  // The same throw at 30 and at 60 frames per second runs the same substeps and
  // lands on the same bits, under a turned and scaled parent too, whose
  // rounding on the way to the node must not leak back into the body.
  std::vector<engine::Vec3> landed;
  for (const float frame : {1.0f / 60.0f, 1.0f / 30.0f}) {
    Runtime rt;
    PhysicsWorld world;
    Node& grid = rt.CreateNode("grid");
    grid.SetPosition({0.3f, 1.7f, 0.0f});
    grid.SetRotation(30.0f);
    grid.SetLocalScale({0.694f, 0.694f, 1.0f});
    Node& node = rt.CreateNode("bubble", &grid);
    node.SetLocalPosition({1.0f, 2.0f, 0.0f});
    auto& rb = node.AddComponent<RigidBody2D>(world);
    rb.SetSimulated(true);
    rb.SetDynamic(true);
    rb.AddImpulse({0.2f, 0.6f});
    rb.AddTorqueImpulse(0.02f);
    for (int i = 0; i < static_cast<int>(1.0f / frame + 0.5f); ++i) world.Step(frame);
    EXPECT_EQ(world.SubstepCount(), 60u);
    landed.push_back({node.Position().XY(), node.Rotation()});
  }
  EXPECT_EQ(landed[0], landed[1]);
  EXPECT_NE(landed[0].z, 0.0f);
}

TEST(PhysicsWorldTest, ABodyAtRestNeverFallsAsleep) {
  // Box2D would put a body at rest for half a second to sleep, and neither a
  // new gravity scale nor a new world gravity would wake it.
  struct Case {
    const char* name;
    float gravityScale;
    Vec2 gravity;
    void (*wake)(PhysicsWorld&, RigidBody2D&);
  };
  const std::vector<Case> cases = {
      {"gravity scale back to one",
       0.0f,
       {0.0f, -9.81f},
       [](PhysicsWorld&, RigidBody2D& rb) { rb.SetGravityScale(1.0f); }},
      {"world gravity switched on",
       1.0f,
       {0.0f, 0.0f},
       [](PhysicsWorld& w, RigidBody2D&) {
         w.SetGravity({0.0f, -9.81f});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    PhysicsWorld world(c.gravity);
    Node& node = rt.CreateNode("bubble");
    auto& rb = node.AddComponent<RigidBody2D>(world);
    rb.SetGravityScale(c.gravityScale);
    rb.SetSimulated(true);
    rb.SetDynamic(true);
    for (int i = 0; i < 120; ++i) world.Step(kH);
    ASSERT_EQ(node.Position().y, 0.0f);
    c.wake(world, rb);
    for (int i = 0; i < 10; ++i) world.Step(kH);
    EXPECT_NEAR(node.Position().y, FallAfter(10, -9.81f), 1e-5f);
  }
}

TEST(PhysicsWorldTest, StepAllocatesNothing) {
  Runtime rt;
  PhysicsWorld world;
  Node& grid = rt.CreateNode("grid");
  grid.SetRotation(30.0f);
  std::vector<RigidBody2D*> bodies;
  for (int i = 0; i < 40; ++i) {
    Node& node = rt.CreateNode("bubble " + std::to_string(i), i % 2 == 0 ? &grid : nullptr);
    node.SetPosition({0.1f * static_cast<float>(i), 1.0f, 0.0f});
    auto& rb = node.AddComponent<RigidBody2D>(world);
    bodies.push_back(&rb);
    if (i % 4 == 3) continue;  // some stay parked
    rb.SetSimulated(true);
    rb.SetDynamic(i % 4 != 2);  // and some are simulated but static
    rb.AddImpulse({0.3f, 0.5f});
    rb.AddTorqueImpulse(0.01f);
  }
  world.Step(1.0f / 60.0f);  // Box2D sets itself up on its first step

  g_allocations = 0;
  g_countAllocations = true;
  for (int i = 0; i < 30; ++i) {
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 30.0f);
    world.Step(1.0f / 120.0f);
    bodies[0]->GetNode().SetPosition({5.0f, 5.0f, 0.0f});  // moved by the game: the body follows
  }
  g_countAllocations = false;
  EXPECT_EQ(g_allocations, 0);
  EXPECT_EQ(world.SubstepCount(), 1u + 30u * 3u + 15u);
  EXPECT_LT(bodies[1]->GetNode().Position().y, 0.0f);  // the steps did move things
}

}  // namespace
