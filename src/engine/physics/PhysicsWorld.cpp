#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
// Box2D's recommended iteration counts; without contacts they cost nothing.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Frame times that add up to a whole substep only up to rounding still count.
constexpr double kSubstepSlack = 1e-4;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace

struct PhysicsWorld::Impl {
  struct Slot {
    b2Body* body = nullptr;
    RigidBody2D* owner = nullptr;  // null: a free slot
    // The node's world pose as the world last read or wrote it: anything else
    // found there means the game moved the node.
    Vec2 nodePosition;
    float nodeRotation = 0.0f;
  };

  explicit Impl(Vec2 gravity) : world(ToB2(gravity)) {}

  // The node leads: the body jumps to the node's world pose.
  void PlaceAtNode(Slot& s) {
    const Node& node = s.owner->GetNode();
    s.nodePosition = node.Position().XY();
    s.nodeRotation = node.Rotation();
    s.body->SetTransform(ToB2(s.nodePosition), s.nodeRotation * kDegToRad);
  }

  b2World world;
  std::vector<Slot> slots;
  std::vector<int> freeIds;
};

PhysicsWorld::PhysicsWorld(Vec2 gravity) : impl_(std::make_unique<Impl>(gravity)) {}

PhysicsWorld::~PhysicsWorld() {
  // Bodies still on nodes lose their world with it; b2World frees them.
  for (auto& s : impl_->slots) {
    if (s.owner != nullptr) s.owner->Orphan();
  }
}

Vec2 PhysicsWorld::Gravity() const { return FromB2(impl_->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) { impl_->world.SetGravity(ToB2(gravity)); }

int PhysicsWorld::BodyCount() const { return impl_->world.GetBodyCount(); }

void PhysicsWorld::Step(float dt) {
  lastSubsteps_ = 0;
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  const double h = kFixedStep;
  accumulator_ += dt;
  const double whole = std::floor(accumulator_ / h + kSubstepSlack);
  int substeps = kMaxSubsteps;
  if (whole > kMaxSubsteps) {
    accumulator_ = 0.0;
  } else {
    substeps = static_cast<int>(whole);
    accumulator_ -= substeps * h;
  }
  if (substeps == 0) return;

  PullFromNodes();
  for (int i = 0; i < substeps; ++i) impl_->world.Step(kFixedStep, kVelocityIterations, kPositionIterations);
  PushToNodes();
  lastSubsteps_ = substeps;
  substepCount_ += static_cast<std::uint64_t>(substeps);
}

void PhysicsWorld::PullFromNodes() {
  for (auto& s : impl_->slots) {
    if (s.owner == nullptr || !s.body->IsEnabled()) continue;
    const Node& node = s.owner->GetNode();
    if (node.Position().XY() != s.nodePosition || node.Rotation() != s.nodeRotation) impl_->PlaceAtNode(s);
  }
}

void PhysicsWorld::PushToNodes() {
  for (auto& s : impl_->slots) {
    if (s.owner == nullptr || !s.body->IsEnabled() || s.body->GetType() != b2_dynamicBody) continue;
    Node& node = s.owner->GetNode();
    const b2Vec2& p = s.body->GetPosition();
    node.SetPosition({p.x, p.y, node.Position().z});
    node.SetRotation(s.body->GetAngle() * kRadToDeg);
    // What the node gives back, which under a parent may differ from what was
    // written by rounding; the body keeps its own exact pose.
    s.nodePosition = node.Position().XY();
    s.nodeRotation = node.Rotation();
  }
}

int PhysicsWorld::AddBody(RigidBody2D& owner) {
  b2BodyDef def;
  def.type = b2_staticBody;
  def.enabled = false;
  // The few bodies in flight are cheap; sleeping would only add ways to stall
  // one (a gravity scale raised from zero does not wake a body).
  def.allowSleep = false;
  Impl::Slot slot;
  slot.body = impl_->world.CreateBody(&def);
  slot.owner = &owner;
  if (!impl_->freeIds.empty()) {
    const int id = impl_->freeIds.back();
    impl_->freeIds.pop_back();
    impl_->slots[static_cast<std::size_t>(id)] = slot;
    return id;
  }
  impl_->slots.push_back(slot);
  return static_cast<int>(impl_->slots.size() - 1);
}

void PhysicsWorld::RemoveBody(int id) {
  Impl::Slot& s = impl_->slots[static_cast<std::size_t>(id)];
  impl_->world.DestroyBody(s.body);
  s = Impl::Slot{};
  impl_->freeIds.push_back(id);
}

void PhysicsWorld::UpdateBody(int id) {
  Impl::Slot& s = impl_->slots[static_cast<std::size_t>(id)];
  const RigidBody2D& o = *s.owner;
  b2Body* b = s.body;

  const b2BodyType type = o.IsDynamic() ? b2_dynamicBody : b2_staticBody;
  if (b->GetType() != type) b->SetType(type);  // to static: velocity goes
  if (type == b2_dynamicBody) {
    // Box2D recomputes mass from shapes on a change of type; ours has none.
    b2MassData mass;
    mass.mass = o.Mass();
    mass.center.SetZero();
    mass.I = o.Inertia();
    b->SetMassData(&mass);
    b->SetAwake(true);
  }
  b->SetGravityScale(o.GravityScale());
  b->SetLinearDamping(o.LinearDrag());
  b->SetAngularDamping(o.AngularDrag());

  // A body starting to move starts from its node: the next Step finds the
  // node away from where the world left it and places the body there.
  const bool simulate = o.IsSimulated() && o.IsActiveAndEnabled();
  if (b->IsEnabled() != simulate) b->SetEnabled(simulate);
}

Vec2 PhysicsWorld::BodyVelocity(int id) const {
  return FromB2(impl_->slots[static_cast<std::size_t>(id)].body->GetLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(int id, Vec2 velocity) {
  impl_->slots[static_cast<std::size_t>(id)].body->SetLinearVelocity(ToB2(velocity));
}

float PhysicsWorld::BodyAngularVelocity(int id) const {
  return impl_->slots[static_cast<std::size_t>(id)].body->GetAngularVelocity() * kRadToDeg;
}

void PhysicsWorld::SetBodyAngularVelocity(int id, float degreesPerSecond) {
  impl_->slots[static_cast<std::size_t>(id)].body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void PhysicsWorld::ApplyImpulse(int id, Vec2 impulse) {
  impl_->slots[static_cast<std::size_t>(id)].body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void PhysicsWorld::ApplyAngularImpulse(int id, float impulse) {
  impl_->slots[static_cast<std::size_t>(id)].body->ApplyAngularImpulse(impulse, true);
}

}  // namespace engine
