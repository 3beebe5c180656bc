#include "game/shooting/CannonDog.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace game {
namespace {

constexpr float kRadToDeg = 57.29578f;
// How far above the head the look rests: far enough that the head stays upright.
constexpr float kRestLookHeight = 100.0f;

}  // namespace

void CannonDog::SetUp() {
  if (figure == nullptr) return;
  // After the animations, so they do not undo the lean and the look.
  figure->SetPoseHook([this](engine::Skeleton& skeleton) { Pose(skeleton); });
  const engine::Bone* head = figure->GetSkeleton().FindBone(headBone);
  if (headLook != nullptr && head != nullptr) headLook->SetLocalPosition(engine::Vec3(head->WorldPosition()));
  Look(RestLook());
}

void CannonDog::Pose(engine::Skeleton& skeleton) {
  if (engine::Bone* bone = skeleton.FindBone(leanBone)) bone->SetRotation(bone->WorldToLocalRotation(leanAngle));
  if (headLook == nullptr) return;
  if (engine::Bone* head = skeleton.FindBone(headBone)) {
    // The look stands where the head was last drawn, and turns it on top of
    // its animation's nod.
    headLook->SetLocalPosition(engine::Vec3(head->WorldPosition()));
    float nod = head->Rotation();
    // An animation that does not key the head leaves the last turn on it.
    if (nod == headPosed) nod -= headTurned;
    headTurned = headLook->LocalRotation();
    headPosed = nod + headTurned;
    head->SetRotation(headPosed);
  }
}

engine::Vec3 CannonDog::RestLook() const {
  const engine::Vec3 from = headLook != nullptr ? headLook->Position() : engine::Vec3{};
  return from + engine::Vec3{0.0f, kRestLookHeight, 0.0f};
}

void CannonDog::Look(engine::Vec3 world) {
  lookAt = world;
  if (lookTarget != nullptr) lookTarget->SetPosition(world);
}

void CannonDog::Play(AnimationDogState state) {
  const std::string* animation = &idleAnim;
  switch (state) {
    case AnimationDogState::Idle: animation = &idleAnim; break;
    case AnimationDogState::Aim: animation = &aimAnim; break;
    case AnimationDogState::Happy: animation = &happyAnim; break;
    case AnimationDogState::Sad: animation = &sadAnim; break;
    case AnimationDogState::Shoot: animation = &shootAnim; break;
    case AnimationDogState::Sad2: animation = &sad2Anim; break;
  }
  if (figure != nullptr) figure->GetState().SetAnimation(0, *animation, true);
  animationDogState = state;
}

bool CannonDog::PlayShoot() {
  animationDogState = AnimationDogState::Shoot;
  if (figure == nullptr) return false;
  figure->GetState().SetAnimation(1, shootAnim, false);
  return true;
}

void CannonDog::EndShoot() {
  if (figure != nullptr) figure->GetState().ClearTrack(1);
}

void CannonDog::LeanToward(engine::Vec3 world) {
  if (figure == nullptr) return;
  engine::Bone* bone = figure->GetSkeleton().FindBone(leanBone);
  const engine::Vec3 b = bone != nullptr ? engine::Vec3(figure->GetNode().TransformPoint(bone->WorldPosition()))
                                         : figure->GetNode().Position();
  // The dog leans a sixth of the way the aim goes sideways.
  lookPosition = {(world.x - b.x) / 6.0f, world.y - b.y, -b.z};
  leanAngle = std::atan2(lookPosition.y, lookPosition.x) * kRadToDeg;
  Look(world);
}

void CannonDog::StartBoneReturn(std::function<bool()> aimShown) {
  if (boneReturn != 0) owner_.StopRoutine(boneReturn);
  const engine::RoutineId id = owner_.StartRoutine(BoneReturn(std::move(aimShown)));
  boneReturn = owner_.GetRuntime().Routines().IsRunning(id) ? id : 0;
}

engine::Routine CannonDog::BoneReturn(std::function<bool()> aimShown) {
  float clock = 0.0f;
  for (;;) {
    clock += owner_.GetRuntime().GetClock().DeltaTime();
    // Ease the lean back toward upright.
    const float fraction = std::clamp(clock * 4.0f, 0.0f, 1.0f);
    leanAngle += (90.0f - leanAngle) * fraction;
    Look(lookAt + (RestLook() - lookAt) * fraction);
    if (clock >= 0.25f) break;
    co_await engine::NextFrame{};
    // A new aim takes the bone over. Looked at only after a frame: the line
    // is taken away only after the return starts.
    if (aimShown()) {
      boneReturn = 0;
      co_return;
    }
  }
  leanAngle = 90.0f;
  Look(RestLook());
  boneReturn = 0;
}

}  // namespace game
