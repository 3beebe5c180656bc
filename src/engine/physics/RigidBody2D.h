#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

// A rigid body on a node: node.AddComponent<RigidBody2D>(world). It starts
// static and not simulated, which is how pooled objects wait. While simulated
// and dynamic the world drives the node's world position and rotation; in any
// other state the node leads and the body follows it, so a node moved by the
// game or a tween while parked starts its next flight from where it was put.
// Disabling the component (or deactivating its node) makes the body static and
// not simulated.
//
// The body is a uniform disc of Radius(): its mass sits at the node's origin
// and its rotational inertia is Mass() * Radius()^2 / 2. It has no collision
// shape. Rotations are degrees about z, counter-clockwise for positive values.
class RigidBody2D : public Component {
 public:
  static constexpr float kDefaultRadius = 0.5f;

  explicit RigidBody2D(PhysicsWorld& world);
  ~RigidBody2D() override;

  // Dynamic bodies respond to gravity, impulses and velocity; static ones do
  // not move and lose their velocity.
  void SetDynamic(bool dynamic);
  bool IsDynamic() const { return dynamic_; }
  // A body that is not simulated is left alone by the world.
  void SetSimulated(bool simulated);
  bool IsSimulated() const { return simulated_; }

  // Impulses act on dynamic bodies only: velocity changes by impulse / Mass(),
  // angular velocity by impulse / Inertia() radians per second.
  void AddImpulse(Vec2 impulse);
  void AddTorqueImpulse(float impulse);

  // World units per second; zero for a static body, whose velocity cannot be set.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise positive.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // Bad values (not positive, not finite) are logged and ignored.
  float Mass() const { return mass_; }
  void SetMass(float mass);
  float Radius() const { return radius_; }
  void SetRadius(float radius);  // zero is allowed: a body that does not turn
  float Inertia() const { return 0.5f * mass_ * radius_ * radius_; }
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // Damping of linear and angular velocity, per second (0: none).
  float LinearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  void Update();
  // The world went first; the body went with it.
  void Orphan();

  PhysicsWorld* world_;
  int id_;
  bool dynamic_ = false;
  bool simulated_ = false;
  float mass_ = 1.0f;
  float radius_ = kDefaultRadius;
  float gravityScale_ = 1.0f;
  float linearDrag_ = 0.0f;
  float angularDrag_ = 0.0f;
};

}  // namespace engine
