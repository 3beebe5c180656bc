/*
 * Holds one body's settings and hands them to the physics world under the id received at
 * construction. Most setters store a value and then call Update, which makes the world read the
 * component again; impulses and velocities go straight to the body and are not kept here. Once the
 * world is destroyed, world_ is null: settings are still stored, velocities read as zero and the
 * rest does nothing.
 */
#include "engine/physics/RigidBody2D.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Logs and refuses a bad setting; true when the value may be used.
bool Accept(const char* what, float value, bool positive) {
  // Infinity would pass either comparison, so finiteness is tested separately.
  const bool ok = std::isfinite(value) && (positive ? value > 0.0f : value >= 0.0f);
  if (!ok) {
    Log::Error("Physics", std::string(what) + " must be " + (positive ? "positive" : "zero or more") +
                              " and finite; got " + std::to_string(value) + ", keeping the old value");
  }
  return ok;
}

}  // namespace

// AddBody creates a static, disabled body, which matches the initial flags, so no Update is needed
// yet.
RigidBody2D::RigidBody2D(PhysicsWorld& world) : world_(&world), id_(world.AddBody(*this)) {}

RigidBody2D::~RigidBody2D() {
  if (world_ != nullptr) world_->RemoveBody(id_);
}

// Called from the world's destructor, so that ours does not call RemoveBody on a world that is
// gone.
void RigidBody2D::Orphan() { world_ = nullptr; }

void RigidBody2D::Update() {
  if (world_ != nullptr) world_->UpdateBody(id_);
}

// UpdateBody simulates only an active component, so flags set while it was inactive take effect
// here.
void RigidBody2D::OnEnable() { Update(); }

void RigidBody2D::OnDisable() {
  // A pooled object put away must not keep flying when it comes back.
  dynamic_ = false;
  simulated_ = false;
  Update();
}

void RigidBody2D::SetDynamic(bool dynamic) {
  dynamic_ = dynamic;
  Update();
}

void RigidBody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  Update();
}

void RigidBody2D::AddImpulse(Vec2 impulse) {
  if (world_ != nullptr) world_->ApplyImpulse(id_, impulse);
}

void RigidBody2D::AddTorqueImpulse(float impulse) {
  if (world_ != nullptr) world_->ApplyAngularImpulse(id_, impulse);
}

Vec2 RigidBody2D::Velocity() const { return world_ != nullptr ? world_->BodyVelocity(id_) : Vec2{}; }

void RigidBody2D::SetVelocity(Vec2 velocity) {
  if (world_ != nullptr) world_->SetBodyVelocity(id_, velocity);
}

float RigidBody2D::AngularVelocity() const { return world_ != nullptr ? world_->BodyAngularVelocity(id_) : 0.0f; }

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
  if (world_ != nullptr) world_->SetBodyAngularVelocity(id_, degreesPerSecond);
}

void RigidBody2D::SetMass(float mass) {
  if (!Accept("mass", mass, true)) return;
  mass_ = mass;
  Update();
}

void RigidBody2D::SetRadius(float radius) {
  if (!Accept("radius", radius, false)) return;
  radius_ = radius;
  // The radius acts through Inertia(): mass 2 and radius 0.5 give 0.25.
  Update();
}

void RigidBody2D::SetGravityScale(float scale) {
  // Accept does not fit here, because a negative scale is allowed and reverses gravity for this
  // body.
  if (!std::isfinite(scale)) {
    Log::Error("Physics", "gravity scale must be finite; keeping the old value");
    return;
  }
  gravityScale_ = scale;
  Update();
}

void RigidBody2D::SetLinearDrag(float drag) {
  if (!Accept("linear drag", drag, false)) return;
  linearDrag_ = drag;
  Update();
}

void RigidBody2D::SetAngularDrag(float drag) {
  if (!Accept("angular drag", drag, false)) return;
  angularDrag_ = drag;
  Update();
}

}  // namespace engine
