/*
 * Steps a physics world of lone bodies and compares what their nodes and components report with a
 * small replica of the integrator. Body() attaches a configured but still parked body to a node,
 * Launch() sets it flying, Substeps() moves the world on, and Advance() computes the motion to
 * expect. Poses travel both ways: stepping writes the node, and a node moved by the game carries
 * its body along. The component's interface speaks degrees while the replica works in radians, so
 * angles are converted before they are compared. Table-driven tests share one world and runtime
 * among their cases, so each case destroys its node and flushes before the next.
 */
#include "engine/physics/RigidBody2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "support/LogCapture.h"

namespace {

using engine::Node;
using engine::PhysicsWorld;
using engine::RigidBody2D;
using engine::Runtime;
using engine::Vec2;
using engine::Vec3;
using testing_support::LogCapture;

// The replica must use the same step as the world, or its results would drift from the world's. It
// is 1/60 s: sixty substeps make the one second of the first fall below.
constexpr float kH = PhysicsWorld::kFixedStep;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
// The replica below repeats Box2D's float operations in their order, so the
// two agree to the last bit on a plain build; the margin only absorbs a
// library compiled with fused multiply-add (a few ulps over a few dozen steps).
constexpr float kTol = 1e-5f;

// Defaults match what a newly added component reports, so a case names only the settings it
// changes. Designated initializers must keep the order of these fields.
struct BodyParams {
  float mass = 1.0f;
  float radius = RigidBody2D::kDefaultRadius;
  float gravityScale = 1.0f;
  float linearDrag = 0.0f;
  float angularDrag = 0.0f;
};

// Kept in radians because that is the unit the integration runs in; the tests multiply by
// kRadToDeg when they compare with a node or component.
struct Motion {
  Vec2 p;
  Vec2 v;
  float angle = 0.0f;  // radians
  float spin = 0.0f;   // radians per second
};

// What Box2D does to a lone body in one substep of h: semi-implicit Euler,
// v += h * g, damping, then p += h * v.
Motion Advance(Motion m, Vec2 gravity, const BodyParams& b, int substeps) {
  const float invMass = 1.0f / b.mass;
  // Mass cancels out of a fall, but it is multiplied in here and divided out below to reproduce
  // the rounding of the real computation.
  const float gm = b.gravityScale * b.mass;
  // Damping divides by 1 + h * drag instead of subtracting, so even a large drag only shrinks the
  // velocity and cannot reverse it. A drag of 0.8 gives 1 / (1 + 0.8 / 60), about 0.987 per
  // substep.
  const float linearDamp = 1.0f / (1.0f + kH * b.linearDrag);
  const float angularDamp = 1.0f / (1.0f + kH * b.angularDrag);
  for (int i = 0; i < substeps; ++i) {
    m.v.x += kH * invMass * (gm * gravity.x);
    m.v.y += kH * invMass * (gm * gravity.y);
    m.v *= linearDamp;
    m.spin *= angularDamp;
    // The position uses the velocity just updated. From rest under -9.81, the first substep gives
    // v.y = -0.1635 and moves the body by -0.002725 at once; with the old velocity it would not
    // move until the second.
    m.p += kH * m.v;
    m.angle += kH * m.spin;
  }
  return m;
}

void ExpectNear(Vec2 actual, Vec2 expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}

// The world outlives the runtime's nodes, as it will when the runtime owns it.
class RigidBody2DTest : public ::testing::Test {
 protected:
  // The settings go in while the body is still parked, and the caller decides when to launch it.
  // The node should already have its starting pose if the test depends on one. The reference stays
  // usable until the node's destruction is flushed.
  RigidBody2D& Body(Node& node, const BodyParams& p = {}) {
    auto& rb = node.AddComponent<RigidBody2D>(world_);
    rb.SetMass(p.mass);
    rb.SetRadius(p.radius);
    rb.SetGravityScale(p.gravityScale);
    rb.SetLinearDrag(p.linearDrag);
    rb.SetAngularDrag(p.angularDrag);
    return rb;
  }
  // Both flags are needed before a body moves. Their order does not matter, which the test of
  // launches from a parked state checks both ways.
  static void Launch(RigidBody2D& rb) {
    rb.SetSimulated(true);
    rb.SetDynamic(true);
  }
  // Passing exactly one fixed step per call makes n calls equal n substeps, which is what
  // Advance() counts.
  void Substeps(int n) {
    for (int i = 0; i < n; ++i) world_.Step(kH);
  }

  // Members are destroyed in reverse order of declaration, so world_ must stay above rt_ for the
  // nodes and their components to go first.
  PhysicsWorld world_;
  Runtime rt_;
};

TEST_F(RigidBody2DTest, WorldGravityDefaultsToMinusNineEightyOneAndCanBeSet) {
  EXPECT_EQ(world_.Gravity(), Vec2(0.0f, -9.81f));
  world_.SetGravity({1.0f, -20.0f});
  EXPECT_EQ(world_.Gravity(), Vec2(1.0f, -20.0f));
  EXPECT_EQ(PhysicsWorld(Vec2{0.0f, -3.0f}).Gravity(), Vec2(0.0f, -3.0f));
}

// Compares position and velocity with the replica for falls that differ in mass, gravity scale,
// gravity direction and drag.
TEST_F(RigidBody2DTest, DynamicBodyFallsAsBox2DIntegratesEachSubstep) {
  struct Case {
    const char* name;
    Vec2 gravity;
    BodyParams body;
    Vec2 start;
    int substeps;
  };
  const std::vector<Case> cases = {
      {"one second of default gravity", {0.0f, -9.81f}, {}, {0.0f, 0.0f}, 60},
      {"mass does not change a fall", {0.0f, -9.81f}, {.mass = 3.0f}, {1.0f, 4.0f}, 60},
      {"gravity scale multiplies it", {0.0f, -9.81f}, {.gravityScale = 2.5f}, {-2.0f, 1.0f}, 30},
      {"no gravity scale, no fall", {0.0f, -9.81f}, {.gravityScale = 0.0f}, {0.5f, 0.5f}, 30},
      {"sideways game gravity with drag", {1.5f, -4.0f}, {.mass = 0.2f, .linearDrag = 0.8f}, {0.0f, 3.0f}, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The world is shared by the cases, so each one sets its gravity before anything moves.
    world_.SetGravity(c.gravity);
    Node& node = rt_.CreateNode("bubble");
    node.SetPosition({c.start, 0.25f});
    RigidBody2D& rb = Body(node, c.body);
    Launch(rb);
    Substeps(c.substeps);

    const Motion expected = Advance({.p = c.start}, c.gravity, c.body, c.substeps);
    ExpectNear(node.Position().XY(), expected.p);
    ExpectNear(rb.Velocity(), expected.v);
    EXPECT_EQ(node.Position().z, 0.25f);  // the world is flat; depth is the node's own
    // Exact equality holds because nothing gave the body any spin: zero times the step adds
    // nothing to the angle.
    EXPECT_EQ(node.Rotation(), 0.0f);
    // Destroy only marks the node; the flush is what removes it and frees its body, leaving the
    // world empty for the next case.
    rt_.Destroy(node);
    rt_.FlushPendingDestroys();
  }
  // Sanity of the replica against the closed form for the first case:
  // y = -g h^2 n (n + 1) / 2 with n = 60.
  const Motion m = Advance({}, {0.0f, -9.81f}, {}, 60);
  // The sum gives -9.81 * 1830 / 3600 = -4.98675, a little below the -4.905 of continuous motion,
  // because each substep moves with the velocity reached at its end.
  EXPECT_NEAR(m.p.y, -9.81 * (1.0 / 3600.0) * 60 * 61 / 2, 1e-4);
}

// An impulse acts on the velocity at once, with no step in between. For mass 2 and impulse (-0.4,
// 0.6) applied twice, the velocity is 2 * (-0.4, 0.6) / 2 = (-0.4, 0.6).
TEST_F(RigidBody2DTest, ImpulseChangesVelocityByImpulseOverMass) {
  struct Case {
    float mass;
    Vec2 impulse;
  };
  const std::vector<Case> cases = {
      {1.0f, {0.3f, 0.5f}},
      {2.0f, {-0.4f, 0.6f}},
      {0.25f, {0.1f, -0.2f}},
  };
  // Without gravity the velocity after the impulses stays constant, so the later position depends
  // on nothing else.
  world_.SetGravity({0.0f, 0.0f});
  for (const auto& c : cases) {
    SCOPED_TRACE("mass " + std::to_string(c.mass));
    Node& node = rt_.CreateNode("bubble");
    node.SetPosition({1.0f, 2.0f, 0.0f});
    RigidBody2D& rb = Body(node, {.mass = c.mass});
    Launch(rb);
    rb.AddImpulse(c.impulse);
    rb.AddImpulse(c.impulse);  // impulses add up
    const Vec2 v = c.impulse * (1.0f / c.mass) * 2.0f;
    ExpectNear(rb.Velocity(), v, 1e-6f);
    Substeps(10);
    // The replica starts from the velocity the body reports, not from v, so that this checks only
    // the integration and a rounding difference in the impulse does not count twice.
    ExpectNear(node.Position().XY(), Advance({.p = {1.0f, 2.0f}, .v = rb.Velocity()}, {}, {.mass = c.mass}, 10).p);
    rt_.Destroy(node);
    rt_.FlushPendingDestroys();
  }
}

// A disc of mass 2 and radius 0.5 has inertia 0.25, so an impulse of 0.05 gives 0.2 rad/s, read
// back as about 11.46 degrees per second. With radius 0 the inertia is 0, and the body must then
// ignore the impulse instead of dividing by it.
TEST_F(RigidBody2DTest, TorqueImpulseSpinsByImpulseOverInertia) {
  struct Case {
    const char* name;
    BodyParams body;
    float impulse;
    float spin;  // expected radians per second right after the impulse
  };
  const std::vector<Case> cases = {
      // I = m r^2 / 2
      {"counter-clockwise", {.mass = 2.0f, .radius = 0.5f}, 0.05f, 0.05f / 0.25f},
      {"clockwise", {.mass = 1.0f, .radius = 0.2f}, -0.01f, -0.01f / 0.02f},
      {"heavier turns slower", {.mass = 4.0f, .radius = 0.5f}, 0.05f, 0.05f / 0.5f},
      {"with angular drag", {.mass = 1.0f, .radius = 0.5f, .angularDrag = 2.0f}, 0.125f, 0.125f / 0.125f},
      {"a point does not turn", {.mass = 1.0f, .radius = 0.0f}, 0.05f, 0.0f},
  };
  world_.SetGravity({0.0f, 0.0f});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node& node = rt_.CreateNode("bubble");
    RigidBody2D& rb = Body(node, c.body);
    EXPECT_FLOAT_EQ(rb.Inertia(), 0.5f * c.body.mass * c.body.radius * c.body.radius);
    Launch(rb);
    rb.AddTorqueImpulse(c.impulse);
    EXPECT_NEAR(rb.AngularVelocity(), c.spin * kRadToDeg, 1e-4f);
    Substeps(30);
    // With angular drag 2 each substep divides the spin by 1 + 2 / 60, so after 30 substeps 1
    // rad/s has fallen to about 0.374. The other cases keep their spin.
    const Motion expected = Advance({.spin = c.spin}, {}, c.body, 30);
    EXPECT_NEAR(node.Rotation(), expected.angle * kRadToDeg, 1e-4f);
    EXPECT_NEAR(rb.AngularVelocity(), expected.spin * kRadToDeg, 1e-4f);
    ExpectNear(node.Position().XY(), {0.0f, 0.0f});  // spinning about its own centre
    rt_.Destroy(node);
    rt_.FlushPendingDestroys();
  }
}

// The same setters are tried on a parked body, where they must leave no trace, and then on a
// launched one. Afterwards 3 units per second for 60 substeps gives x = 3, and 90 degrees per
// second gives a quarter turn.
TEST_F(RigidBody2DTest, VelocitiesCanBeSetOnDynamicBodiesOnly) {
  world_.SetGravity({0.0f, 0.0f});
  Node& node = rt_.CreateNode("bubble");
  RigidBody2D& rb = Body(node);

  rb.SetVelocity({1.0f, 1.0f});  // static: refused, as Box2D does
  rb.SetAngularVelocity(90.0f);
  rb.AddImpulse({1.0f, 0.0f});
  rb.AddTorqueImpulse(1.0f);
  // Read before the launch: the refused values must not be stored and must not appear later
  // either.
  EXPECT_EQ(rb.Velocity(), Vec2(0.0f, 0.0f));
  EXPECT_EQ(rb.AngularVelocity(), 0.0f);

  Launch(rb);
  rb.SetVelocity({3.0f, -1.5f});
  rb.SetAngularVelocity(90.0f);
  EXPECT_EQ(rb.Velocity(), Vec2(3.0f, -1.5f));
  EXPECT_NEAR(rb.AngularVelocity(), 90.0f, 1e-4f);
  Substeps(60);
  ExpectNear(node.Position().XY(), {3.0f, -1.5f}, 1e-4f);  // sixty float additions of v h
  EXPECT_NEAR(node.Rotation(), 90.0f, 1e-3f);
}

TEST_F(RigidBody2DTest, StaticOrNotSimulatedBodiesStayPut) {
  struct Case {
    bool dynamic;
    bool simulated;
  };
  // These are the combinations that must not move; the fourth, with both flags set, is the flying
  // body tested elsewhere. Default gravity stays on, so a body wrongly left active would fall.
  const std::vector<Case> cases = {{false, false}, {false, true}, {true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("dynamic ") + (c.dynamic ? "yes" : "no") + ", simulated " + (c.simulated ? "yes" : "no"));
    Node& node = rt_.CreateNode("bubble");
    node.SetPosition({1.0f, 2.0f, 0.0f});
    node.SetRotation(15.0f);
    RigidBody2D& rb = Body(node);
    rb.SetDynamic(c.dynamic);
    rb.SetSimulated(c.simulated);
    EXPECT_EQ(rb.IsDynamic(), c.dynamic);
    EXPECT_EQ(rb.IsSimulated(), c.simulated);
    rb.AddImpulse({0.5f, 0.5f});
    rb.AddTorqueImpulse(0.1f);
    Substeps(30);
    // The comparison is exact on purpose. Writing back a pose that had gone through radians could
    // change the last bit of the 15 degrees, so a parked node should not be rewritten with a
    // different value.
    EXPECT_EQ(node.Position(), Vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(node.Rotation(), 15.0f);
    rt_.Destroy(node);
    rt_.FlushPendingDestroys();
  }
}

TEST_F(RigidBody2DTest, ABodyStoppedMidFlightStaysWhereItStopped) {
  struct Case {
    const char* name;
    // A plain function pointer is enough here because the lambdas capture nothing.
    void (*stop)(RigidBody2D&);
  };
  const std::vector<Case> cases = {
      {"made static", [](RigidBody2D& rb) { rb.SetDynamic(false); }},
      {"no longer simulated", [](RigidBody2D& rb) { rb.SetSimulated(false); }},
      {"both, as at the bottom wall",
       [](RigidBody2D& rb) {
         rb.SetDynamic(false);
         rb.SetSimulated(false);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node& node = rt_.CreateNode("bubble");
    RigidBody2D& rb = Body(node);
    Launch(rb);
    rb.AddImpulse({0.4f, 0.6f});
    rb.AddTorqueImpulse(0.02f);
    Substeps(20);
    const Vec3 stoppedAt = node.Position();
    const float turnedTo = node.Rotation();
    // Guards the test itself: if the body had never moved or turned, the equalities after the stop
    // would hold without proving anything.
    ASSERT_NE(stoppedAt, Vec3());
    ASSERT_NE(turnedTo, 0.0f);

    c.stop(rb);
    Substeps(20);
    EXPECT_EQ(node.Position(), stoppedAt);
    EXPECT_EQ(node.Rotation(), turnedTo);
    rt_.Destroy(node);
    rt_.FlushPendingDestroys();
  }
}

// Switching to static and back shows that the velocity is really cleared and not just hidden while
// the body is static. Gravity is off, so any movement in the last steps could only come from a
// leftover velocity.
TEST_F(RigidBody2DTest, MadeStaticABodyLosesItsVelocity) {
  world_.SetGravity({0.0f, 0.0f});
  Node& node = rt_.CreateNode("bubble");
  RigidBody2D& rb = Body(node);
  Launch(rb);
  rb.AddImpulse({1.0f, 0.0f});
  rb.AddTorqueImpulse(0.1f);
  rb.SetDynamic(false);
  rb.SetDynamic(true);
  EXPECT_EQ(rb.Velocity(), Vec2(0.0f, 0.0f));
  EXPECT_EQ(rb.AngularVelocity(), 0.0f);
  Substeps(10);
  EXPECT_EQ(node.Position(), Vec3());
}

// A parked body must take its pose from the node at launch, not from where its last flight ended.
// The first fall gives it an old position, angle and spin that would show up if they survived.
TEST_F(RigidBody2DTest, ALaunchStartsFromWhereTheNodeWasPutWhileParked) {
  struct Case {
    const char* name;
    bool simulatedFirst;
  };
  const std::vector<Case> cases = {{"simulated, then dynamic", true}, {"dynamic, then simulated", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node& node = rt_.CreateNode("bubble");
    node.SetPosition({0.0f, 5.0f, 0.0f});
    RigidBody2D& rb = Body(node);

    // A first fall, then parked at the bottom with the rotation reset.
    Launch(rb);
    rb.AddTorqueImpulse(0.03f);
    Substeps(30);
    rb.SetDynamic(false);
    rb.SetSimulated(false);
    node.SetRotation(0.0f);

    // Back on the grid (moved there by the game or a tween), then launched.
    const Vec2 grid{-1.25f, 3.5f};
    node.SetPosition({grid, 0.0f});
    node.SetRotation(30.0f);
    Substeps(5);  // parked: the world leaves it where the game put it
    EXPECT_EQ(node.Position().XY(), grid);
    if (c.simulatedFirst) {
      rb.SetSimulated(true);
      rb.SetDynamic(true);
    } else {
      rb.SetDynamic(true);
      rb.SetSimulated(true);
    }
    Substeps(10);
    // Starting from rest at y = 3.5, ten substeps drop the body by 9.81 * 55 / 3600, about 0.15. A
    // velocity kept from the first fall would carry it much farther.
    ExpectNear(node.Position().XY(), Advance({.p = grid}, world_.Gravity(), {}, 10).p);
    // The angle stays at 30 only if the spin of the first fall was dropped when the body was
    // parked.
    EXPECT_NEAR(node.Rotation(), 30.0f, 1e-4f);
    rt_.Destroy(node);
    rt_.FlushPendingDestroys();
  }
}

// The body moves in world coordinates while the node stores its pose relative to the parent, so
// each step has to be converted back through the parent's rotation and scale.
TEST_F(RigidBody2DTest, ANodeUnderATransformedParentIsDrivenInWorldSpace) {
  Node& root = rt_.CreateNode("grid");
  root.SetPosition({3.0f, 2.0f, 0.0f});
  root.SetRotation(90.0f);
  root.SetLocalScale({2.0f, 2.0f, 1.0f});
  Node& node = rt_.CreateNode("bubble", &root);
  node.SetLocalPosition({1.0f, 0.0f, 0.0f});
  node.SetLocalRotation(10.0f);
  const Vec2 start = node.Position().XY();
  ExpectNear(start, {3.0f, 4.0f});  // (2, 0) turned a quarter, plus the root's place

  RigidBody2D& rb = Body(node);
  Launch(rb);
  // The impulse is given in world axes: it pushes along world x although the parent is turned by a
  // quarter.
  rb.AddImpulse({0.5f, 0.0f});
  Substeps(30);

  Motion m{.p = start, .v = {0.5f, 0.0f}};
  m = Advance(m, world_.Gravity(), {}, 30);
  // The parent's rotation and scale round the way back to the world pose.
  ExpectNear(node.Position().XY(), m.p, 1e-4f);
  EXPECT_NEAR(node.Rotation(), 100.0f, 1e-4f);
  EXPECT_NEAR(node.LocalRotation(), 10.0f, 1e-4f);
  // The world position ends near (3.25, 2.733). Taking off the root's place leaves (0.25, 0.733),
  // turning back a quarter gives (0.733, -0.25), and halving for the scale gives a local position
  // of about (0.366, -0.125).
  ExpectNear(node.LocalPosition().XY(), root.InverseTransformPoint(m.p), 1e-4f);
  EXPECT_EQ(root.Position(), Vec3(3.0f, 2.0f, 0.0f));  // the parent is not the body
}

// Setting the node's pose in mid-flight moves the body too but keeps its velocity. Five substeps
// at 1.2 units per second add 0.1, so x ends at 10.1; a step that ignored the move would pull the
// node back to its old path.
TEST_F(RigidBody2DTest, MovingTheNodeOfAFlyingBodyCarriesTheBodyAlong) {
  world_.SetGravity({0.0f, 0.0f});
  Node& node = rt_.CreateNode("bubble");
  RigidBody2D& rb = Body(node);
  Launch(rb);
  rb.SetVelocity({1.2f, 0.0f});
  Substeps(5);
  node.SetPosition({10.0f, -3.0f, 0.0f});
  node.SetRotation(45.0f);
  Substeps(5);
  ExpectNear(node.Position().XY(), Advance({.p = {10.0f, -3.0f}, .v = {1.2f, 0.0f}}, {}, {}, 5).p);
  EXPECT_NEAR(node.Rotation(), 45.0f, 1e-4f);
  ExpectNear(rb.Velocity(), {1.2f, 0.0f}, 1e-6f);
}

// Whichever way the component becomes disabled, both flags and the velocity are cleared, and
// enabling it again does not restore them. The game has to launch the body anew.
TEST_F(RigidBody2DTest, DisablingMakesTheBodyStaticAndNotSimulated) {
  struct Case {
    const char* name;
    void (*disable)(Node& parent, RigidBody2D& rb);
    void (*enable)(Node& parent, RigidBody2D& rb);
  };
  const std::vector<Case> cases = {
      {"node deactivated", [](Node&, RigidBody2D& rb) { rb.GetNode().SetActive(false); },
       [](Node&, RigidBody2D& rb) { rb.GetNode().SetActive(true); }},
      {"parent deactivated", [](Node& parent, RigidBody2D&) { parent.SetActive(false); },
       [](Node& parent, RigidBody2D&) { parent.SetActive(true); }},
      {"component disabled", [](Node&, RigidBody2D& rb) { rb.SetEnabled(false); },
       [](Node&, RigidBody2D& rb) { rb.SetEnabled(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node& parent = rt_.CreateNode("pool");
    Node& node = rt_.CreateNode("bubble", &parent);
    RigidBody2D& rb = Body(node);
    Launch(rb);
    rb.AddImpulse({0.3f, 0.3f});
    Substeps(10);
    const Vec3 at = node.Position();

    c.disable(parent, rb);
    EXPECT_FALSE(rb.IsDynamic());
    EXPECT_FALSE(rb.IsSimulated());
    EXPECT_EQ(rb.Velocity(), Vec2(0.0f, 0.0f));
    Substeps(10);
    EXPECT_EQ(node.Position(), at);

    // Coming back does not resume the flight.
    c.enable(parent, rb);
    EXPECT_FALSE(rb.IsDynamic());
    EXPECT_FALSE(rb.IsSimulated());
    Substeps(10);
    EXPECT_EQ(node.Position(), at);
    // Destroying the parent takes the bubble and its body along, so one call cleans up both nodes.
    rt_.Destroy(parent);
    rt_.FlushPendingDestroys();
  }
}

// Unlike flags cleared by a deactivation, flags set while the node is inactive are remembered and
// take effect when it becomes active. The flight then starts from the node's pose at that moment,
// (2, 2), and not from the origin where the component was added.
TEST_F(RigidBody2DTest, ALaunchAskedForWhileInactiveStartsOnActivationFromTheNode) {
  Node& node = rt_.CreateNode("bubble");
  node.SetActive(false);
  RigidBody2D& rb = Body(node);  // its node has not come to life yet
  Launch(rb);
  Substeps(10);
  EXPECT_EQ(node.Position(), Vec3());

  node.SetPosition({2.0f, 2.0f, 0.0f});
  node.SetActive(true);
  EXPECT_TRUE(rb.IsDynamic());
  EXPECT_TRUE(rb.IsSimulated());
  Substeps(10);
  ExpectNear(node.Position().XY(), Advance({.p = {2.0f, 2.0f}}, world_.Gravity(), {}, 10).p);
}

TEST_F(RigidBody2DTest, DestroyingNodesFreesTheirBodies) {
  EXPECT_EQ(world_.BodyCount(), 0);
  Node& pool = rt_.CreateNode("pool");
  Node& a = rt_.CreateNode("a", &pool);
  Node& b = rt_.CreateNode("b", &pool);
  Node& c = rt_.CreateNode("c");
  // Three flying bodies plus the parked one on the pool make four: the count covers bodies whether
  // or not they are simulated.
  for (Node* n : {&a, &b, &c}) Launch(Body(*n));
  Body(pool);  // a parked one
  EXPECT_EQ(world_.BodyCount(), 4);
  Substeps(3);

  // a and b are children of pool, so three bodies go with it and only c's is left after the flush.
  rt_.Destroy(pool);
  EXPECT_EQ(world_.BodyCount(), 4);  // nodes go at the end of the frame
  rt_.FlushPendingDestroys();
  EXPECT_EQ(world_.BodyCount(), 1);
  Substeps(3);  // stepping must not reach the freed ones (the sanitizer build checks)
  // Kept so that the end of the test can show c still falling after another body was created.
  const float y = c.Position().y;
  EXPECT_LT(y, 0.0f);

  // Freed ids are reused: a new body works where an old one was.
  Node& d = rt_.CreateNode("d");
  Launch(Body(d));
  EXPECT_EQ(world_.BodyCount(), 2);
  Substeps(3);
  EXPECT_LT(d.Position().y, 0.0f);
  EXPECT_LT(c.Position().y, y);

  rt_.Destroy(c);
  rt_.Destroy(d);
  rt_.FlushPendingDestroys();
  EXPECT_EQ(world_.BodyCount(), 0);
}

// Does without the fixture because the world has to die before the runtime. Holding it by
// unique_ptr lets reset() end its life while the node and component still exist.
TEST(RigidBody2DWorldGone, ABodyThatOutlivesItsWorldIsInertAndSafe) {
  Runtime rt;
  auto world = std::make_unique<PhysicsWorld>();
  Node& node = rt.CreateNode("bubble");
  RigidBody2D& rb = node.AddComponent<RigidBody2D>(*world);
  rb.SetSimulated(true);
  rb.SetDynamic(true);
  rb.AddImpulse({1.0f, 1.0f});
  world.reset();

  rb.AddImpulse({1.0f, 1.0f});
  rb.AddTorqueImpulse(1.0f);
  rb.SetVelocity({1.0f, 0.0f});
  rb.SetMass(2.0f);
  rb.SetDynamic(false);
  // The impulse given before the reset had set a velocity of (1, 1); with the world gone the
  // getters report zero.
  EXPECT_EQ(rb.Velocity(), Vec2(0.0f, 0.0f));
  EXPECT_EQ(rb.AngularVelocity(), 0.0f);
  // Deactivation and destruction also reach the component, so both must finish without touching
  // the world that no longer exists.
  node.SetActive(false);
  rt.Destroy(node);
  rt.FlushPendingDestroys();
  EXPECT_EQ(rt.RootCount(), 0u);
}

// A refused setting must leave a message, keep the old value and not disturb the body's flight.
TEST_F(RigidBody2DTest, BadSettingsAreLoggedAndIgnored) {
  struct Case {
    const char* name;
    void (*set)(RigidBody2D&);
    const char* message;
  };
  // NaN fails every ordered comparison, so a test like mass <= 0 would let it through, and
  // infinity passes a plain check for zero or more. These cases pin down that both are refused.
  const std::vector<Case> cases = {
      {"zero mass", [](RigidBody2D& rb) { rb.SetMass(0.0f); }, "mass must be positive"},
      {"negative mass", [](RigidBody2D& rb) { rb.SetMass(-1.0f); }, "mass must be positive"},
      {"mass not a number", [](RigidBody2D& rb) { rb.SetMass(std::numeric_limits<float>::quiet_NaN()); },
       "mass must be positive"},
      {"negative radius", [](RigidBody2D& rb) { rb.SetRadius(-0.1f); }, "radius must be zero or more"},
      {"negative drag", [](RigidBody2D& rb) { rb.SetLinearDrag(-0.5f); }, "linear drag must be zero or more"},
      {"infinite angular drag", [](RigidBody2D& rb) { rb.SetAngularDrag(std::numeric_limits<float>::infinity()); },
       "angular drag must be zero or more"},
      {"gravity scale not a number",
       [](RigidBody2D& rb) { rb.SetGravityScale(std::numeric_limits<float>::quiet_NaN()); },
       "gravity scale must be finite"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node& node = rt_.CreateNode("bubble");
    RigidBody2D& rb =
        Body(node, {.mass = 2.0f, .radius = 0.2f, .gravityScale = 0.5f, .linearDrag = 0.1f, .angularDrag = 0.3f});
    Launch(rb);
    // Created after the valid settings and the launch, so what it captures comes from the bad
    // call.
    LogCapture log;
    c.set(rb);
    EXPECT_TRUE(log.Contains(c.message));
    EXPECT_EQ(rb.Mass(), 2.0f);
    EXPECT_EQ(rb.Radius(), 0.2f);
    EXPECT_EQ(rb.GravityScale(), 0.5f);
    EXPECT_EQ(rb.LinearDrag(), 0.1f);
    EXPECT_EQ(rb.AngularDrag(), 0.3f);
    // And the body still flies with its old settings.
    Substeps(10);
    ExpectNear(node.Position().XY(), Advance({}, world_.Gravity(), {.gravityScale = 0.5f, .linearDrag = 0.1f}, 10).p);
    rt_.Destroy(node);
    rt_.FlushPendingDestroys();
  }
}

// Adds the component directly instead of through Body(), whose setters would overwrite the
// defaults being checked.
TEST_F(RigidBody2DTest, ANewBodyIsParkedWithUnitMass) {
  Node& node = rt_.CreateNode("bubble");
  const RigidBody2D& rb = node.AddComponent<RigidBody2D>(world_);
  EXPECT_FALSE(rb.IsDynamic());
  EXPECT_FALSE(rb.IsSimulated());
  EXPECT_EQ(rb.Mass(), 1.0f);
  EXPECT_EQ(rb.Radius(), RigidBody2D::kDefaultRadius);
  EXPECT_EQ(rb.GravityScale(), 1.0f);
  EXPECT_EQ(rb.LinearDrag(), 0.0f);
  EXPECT_EQ(rb.AngularDrag(), 0.0f);
}

TEST_F(RigidBody2DTest, AFallDrivenByTheFrameLoopIsSeenByTheGameEachFrame) {
  // How the game uses it: the world steps with the frame, a routine polls the
  // y each frame and parks the body once it passes the bottom wall.
  rt_.AddFrameHook(Runtime::Phase::BeforeUpdate, [this] { world_.Step(rt_.GetClock().DeltaTime()); });
  Node& node = rt_.CreateNode("bubble");
  node.SetPosition({0.0f, 1.0f, 0.0f});
  RigidBody2D& rb = Body(node, {.radius = 0.2f});
  Launch(rb);
  rb.AddImpulse({-0.3f, 0.5f});
  rb.AddTorqueImpulse(0.015f);
  const float bottom = -2.0f;
  int frames = 0;
  // Inertia is 0.5 * 1 * 0.2 * 0.2 = 0.02, so the torque impulse of 0.015 starts a spin of 0.75
  // rad/s.
  Motion expected{.p = {0.0f, 1.0f}, .v = {-0.3f, 0.5f}, .spin = 0.015f / rb.Inertia()};
  // The frame limit ends the loop even if the body never reaches the bottom; the frame count
  // checked below would then fail.
  while (node.Position().y > bottom && frames < 600) {
    rt_.Step();
    ++frames;
    expected = Advance(expected, world_.Gravity(), {.radius = 0.2f}, 1);
    // The replica advances one substep per frame, so the comparison makes sense only while the
    // world does the same.
    ASSERT_EQ(world_.LastSubsteps(), 1);
    ExpectNear(node.Position().XY(), expected.p);
  }
  EXPECT_GT(node.Rotation(), 0.0f);  // a positive torque turns counter-clockwise
  rb.SetDynamic(false);
  rb.SetSimulated(false);
  node.SetRotation(0.0f);
  // y(n) = 1 + h (0.5 n - 9.81 h n (n + 1) / 2) first reaches -2 at n = 50.
  EXPECT_EQ(frames, 50);
  // At n = 49 the body is still at about -1.93 and at n = 50 it is at about -2.06, so it parks
  // slightly below the wall and must stay exactly there.
  const Vec3 parked = node.Position();
  rt_.RunFrames(10);
  EXPECT_EQ(node.Position(), parked);
  EXPECT_EQ(node.Rotation(), 0.0f);
}

}  // namespace
