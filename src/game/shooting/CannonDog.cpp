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

}  // namespace

void CannonDog::SetUp() {
  if (figure == nullptr) return;
  figure->SetPoseHook([this](engine::Skeleton& skeleton) {
    if (engine::Bone* bone = skeleton.FindBone(leanBone)) bone->SetRotation(bone->WorldToLocalRotation(leanAngle));
  });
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
  boneReturn = 0;
}

}  // namespace game
