/*
 * Moves a dog about a rectangle in a loop driven by its skeleton's animation. An event in the move
 * animation starts one tweened hop, and the end of an animation pass decides whether to keep
 * hopping, idle or pick a new point. StartHops works out the step and hop count that both handlers
 * rely on.
 */
#include "game/fx/SmallDog.h"

#include <cmath>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/SkeletonGraphic.h"

namespace game {

engine::Vec3 SmallDog::RandomPoint() {
  engine::Random& random = GetRuntime().GetLookRandom();
  const float x = random.Range(botLeft.x, topRight.x);
  const float y = random.Range(botLeft.y, topRight.y);
  // A lower dog stands nearer the viewer too.
  return {x, y, y};
}

void SmallDog::DoMoveAroundOnLevelCompletePopup(engine::Vec3 from, engine::Vec3 to) {
  if (!GetNode().ActiveInHierarchy()) return;
  // Drops the handlers of an earlier call first, so that a second call does not leave two of each.
  Unsubscribe();
  if (skeletonGraphic != nullptr) {
    engine::AnimationState& state = skeletonGraphic->GetState();
    completeListener_ = state.AddCompleteListener([this](engine::TrackEntry&) { OnAnimationComplete(); });
    eventListener_ =
        state.AddEventListener([this](engine::TrackEntry&, const engine::AnimationEvent&) { OnAnimationEvent(); });
  }
  botLeft = from;
  topRight = to;
  GetNode().SetLocalPosition(RandomPoint());
  StartHops();
}

void SmallDog::StartHops() {
  jumpTime = 0;
  animationState = AnimationState::Move;
  targetPosition = RandomPoint();
  const engine::Vec3 way = targetPosition - GetNode().LocalPosition();
  const float distance = way.Length();
  // Rounds down: with moveSpeed 0.5 and 3.2 units to go, jumpTimeMax is 6, and six hops cover 3.0
  // of them. A point nearer than one hop gives a count of 0 and a step of the whole way.
  jumpTimeMax = moveSpeed > 0.0f ? static_cast<int>(std::floor(distance / moveSpeed)) : 0;
  jumpDirection = distance > moveSpeed && distance > 0.0f ? way * (moveSpeed / distance) : way;
  if (skeletonGraphic != nullptr) skeletonGraphic->GetState().SetAnimation(0, moveAnim, true);
}

void SmallDog::OnAnimationEvent() {
  if (animationState != AnimationState::Move) return;
  tweenerMove.Kill();
  engine::Node& node = GetNode();
  tweenerMove = GetRuntime()
                    .Tweens()
                    .MoveLocal(node, node.LocalPosition() + jumpDirection, kHopTime)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([this] {
                      tweenerMove = {};
                      // Counted on landing, not on take-off, so OnAnimationComplete compares
                      // finished hops.
                      ++jumpTime;
                    });
}

void SmallDog::OnAnimationComplete() {
  if (animationState == AnimationState::Idle) {
    StartHops();
    return;
  }
  // The move animation loops, so until enough hops have landed it simply plays on.
  if (jumpTime >= jumpTimeMax) {
    animationState = AnimationState::Idle;
    if (skeletonGraphic != nullptr) skeletonGraphic->GetState().SetAnimation(0, idleAnim, false);
  }
}

void SmallDog::Unsubscribe() {
  if (skeletonGraphic == nullptr) return;
  engine::AnimationState& state = skeletonGraphic->GetState();
  if (completeListener_ != 0) state.RemoveListener(completeListener_);
  if (eventListener_ != 0) state.RemoveListener(eventListener_);
  completeListener_ = 0;
  eventListener_ = 0;
}

void SmallDog::OnDisable() {
  tweenerMove.Kill();
  tweenerMove = {};
}

void SmallDog::OnDestroy() { Unsubscribe(); }

}  // namespace game
