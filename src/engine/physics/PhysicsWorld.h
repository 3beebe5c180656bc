#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Vec2.h"

namespace engine {

class RigidBody2D;

// The 2D physics world. It advances in fixed 1/60 s substeps whatever the frame
// rate, so a fall takes the same path at 30 fps as at 60, and writes each moving
// body's pose back to its node after the last substep: between two calls of Step
// the nodes and the bodies agree. It does not depend on the runtime; whoever
// owns it calls Step once a frame with the frame's game time.
//
// Bodies carry no shape, so they never collide: the game only needs them to
// fly and fall. Box2D caps a body's move at 2 world units and half a turn per
// substep, i.e. 120 units/s and 2700 degrees/s.
class PhysicsWorld {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;
  // A frame longer than this many substeps (a stall) loses the rest instead of
  // piling up work for the next frames. Six covers the clock's longest frame
  // (0.1 s), so the world keeps pace with game time whenever the clock does.
  static constexpr int kMaxSubsteps = 6;

  explicit PhysicsWorld(Vec2 gravity = {0.0f, -9.81f});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // World units per second squared; a body's gravity scale multiplies it.
  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);

  // Adds dt seconds to the accumulator and runs the whole substeps it holds
  // (at most kMaxSubsteps). A zero, negative or non-finite dt does nothing.
  void Step(float dt);

  // Substeps run by the last Step, and since the world was made.
  int LastSubsteps() const { return lastSubsteps_; }
  std::uint64_t SubstepCount() const { return substepCount_; }
  // Bodies alive in the world, simulated or not.
  int BodyCount() const;

 private:
  friend class RigidBody2D;
  struct Impl;

  // Body operations for RigidBody2D, by the id AddBody gave. Keeping them here
  // leaves this file's .cpp the one place that talks to Box2D.
  int AddBody(RigidBody2D& owner);
  void RemoveBody(int id);
  // Brings the body in line with its owner: type, simulation, mass, gravity
  // scale and drag.
  void UpdateBody(int id);
  Vec2 BodyVelocity(int id) const;
  void SetBodyVelocity(int id, Vec2 velocity);
  float BodyAngularVelocity(int id) const;  // degrees per second
  void SetBodyAngularVelocity(int id, float degreesPerSecond);
  void ApplyImpulse(int id, Vec2 impulse);
  void ApplyAngularImpulse(int id, float impulse);

  // Before the substeps: a node moved by the game carries its body along.
  void PullFromNodes();
  // After them: moving bodies drive their nodes.
  void PushToNodes();

  std::unique_ptr<Impl> impl_;
  double accumulator_ = 0.0;
  int lastSubsteps_ = 0;
  std::uint64_t substepCount_ = 0;
};

}  // namespace engine
