#pragma once

#include <functional>
#include <limits>
#include <string>

#include "engine/core/Vec3.h"
#include "engine/routine/Routine.h"
#include "game/shooting/AnimationDogState.h"

namespace engine {
class Component;
class Node;
class Skeleton;
class SkeletonAnimation;
}  // namespace engine

namespace game {

// The dog that carries the cannon: its moods (one looping animation each,
// the shot played over them once), the bone that leans the barrel toward
// the aim and eases back upright, and its head, which turns a little toward
// where the player aims. The cannon owns it and says when.
class CannonDog {
 public:
  // The cannon it belongs to, which runs its routines.
  explicit CannonDog(engine::Component& owner) : owner_(owner) {}

  // ---- set when the scene is built
  engine::SkeletonAnimation* figure = nullptr;
  std::string leanBone = "cannon";  // the dog's bone that leans toward the aim
  std::string headBone = "head";    // the bone that looks at the aim
  // The head's look: a look-at component turns headLook toward lookTarget,
  // which this puts where the player aims; the head bone turns by as much
  // as headLook does, over its animation. headLook stands on the head bone
  // and is a child of the dog figure's node.
  engine::Node* headLook = nullptr;
  engine::Node* lookTarget = nullptr;
  std::string idleAnim = "idle", aimAnim = "aim", happyAnim = "happy", sadAnim = "sad", shootAnim = "shoot",
              sad2Anim = "sad2";

  // Once the scene is set: the lean goes on after the animations, so they do not undo it.
  void SetUp();

  // The mood's looping animation, on the dog's first track.
  void Play(AnimationDogState state);
  // The shot, once, over the mood; false when there is no dog to play it and
  // the bubble must leave at once.
  bool PlayShoot();
  // The shot's animation is over: its track is let go.
  void EndShoot();
  AnimationDogState State() const { return animationDogState; }

  // Leans toward a world point, a sixth of the way it lies sideways, and
  // looks at it.
  void LeanToward(engine::Vec3 world);
  // Eases the lean back upright and the look back ahead, unless `aimShown`
  // says an aim took them over.
  void StartBoneReturn(std::function<bool()> aimShown);
  // World direction of the lean bone's x axis.
  float LeanAngle() const { return leanAngle; }

 private:
  engine::Routine BoneReturn(std::function<bool()> aimShown);
  void Pose(engine::Skeleton& skeleton);
  // Straight up from the head, far enough that the look is upright.
  engine::Vec3 RestLook() const;
  void Look(engine::Vec3 world);

  engine::Component& owner_;
  AnimationDogState animationDogState = AnimationDogState::Idle;
  engine::Vec3 lookPosition{};
  float leanAngle = 90.0f;
  engine::Vec3 lookAt{};
  // The head's rotation as last posed, and the turn it carried.
  float headPosed = std::numeric_limits<float>::quiet_NaN();
  float headTurned = 0.0f;
  engine::RoutineId boneReturn = 0;
};

}  // namespace game
