#pragma once

#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class SkeletonGraphic;
}

namespace game {

// A rescued dog hopping about on the win popup: it hops to a random point
// of its rectangle, one hop per event of its hop animation, idles once, and
// picks the next point. Positions are in its parent's local units.
class SmallDog : public engine::Component {
 public:
  enum class AnimationState { Idle = 0, Move = 1 };

  // Set by the layout.
  std::string idleAnim = "idle";
  std::string moveAnim = "move";
  engine::SkeletonGraphic* skeletonGraphic = nullptr;
  // Length of one hop, in its parent's units.
  float moveSpeed = 0.5f;
  // Seconds one hop takes.
  static constexpr float kHopTime = 0.7f;

  // Starts wandering inside the rectangle; a dog that is not active stays still.
  void DoMoveAroundOnLevelCompletePopup(engine::Vec3 botLeft, engine::Vec3 topRight);

  AnimationState State() const { return animationState; }
  engine::Vec3 TargetPosition() const { return targetPosition; }
  int JumpTime() const { return jumpTime; }
  int JumpTimeMax() const { return jumpTimeMax; }
  // How many handlers it has on its figure (one of each kind once it wandered).
  int HandlerCount() const { return (completeListener_ != 0 ? 1 : 0) + (eventListener_ != 0 ? 1 : 0); }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Vec3 RandomPoint();
  void StartHops();
  void OnAnimationEvent();
  void OnAnimationComplete();
  void Unsubscribe();

  engine::Vec3 botLeft{};
  engine::Vec3 topRight{};
  engine::Tween tweenerMove{};
  AnimationState animationState = AnimationState::Idle;
  engine::Vec3 targetPosition{};
  int jumpTimeMax = 0;
  int jumpTime = 0;
  engine::Vec3 jumpDirection{};
  engine::AnimationState::ListenerId completeListener_ = 0;
  engine::AnimationState::ListenerId eventListener_ = 0;
};

}  // namespace game
