// How a bubble shows its kind: the skeleton of the plain kinds or the dog
// skeleton of its skin set, the kind's skin, and its idle animation.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"

namespace game {
namespace {

void Show(engine::SkeletonAnimation* skeleton, bool visible) {
  if (skeleton != nullptr) skeleton->GetNode().SetActive(visible);
}

void Dress(engine::SkeletonAnimation& skeleton, const engine::Skin* skin) {
  engine::Skeleton& s = skeleton.GetSkeleton();
  s.SetSkin(skin);
  s.SetSlotsToSetupPose();
  skeleton.GetState().Apply(s);
}

}  // namespace

void Bubble::SetSkeletonTimeScale(float scale) {
  if (normalSkeleton != nullptr) normalSkeleton->SetTimeScale(scale);
  if (specialsSkeleton != nullptr) specialsSkeleton->SetTimeScale(scale);
}

void Bubble::ShowSpecialSkeleton() {
  Show(normalSkeleton, false);
  Show(specialsSkeleton, true);
  if (specialsSkeleton == nullptr) return;
  if (indexDogSprite_ >= 0 && indexDogSprite_ < static_cast<int>(specialsDataAsset.size())) {
    specialsSkeleton->SetSkeletonData(specialsDataAsset[static_cast<std::size_t>(indexDogSprite_)]);
  }
  specialsSkeleton->Initialize(true);
  const engine::Skin* skin =
      behaviourDictionary_ != nullptr ? behaviourDictionary_->GetSkinBubble(indexDogSprite_, behaviourId_) : nullptr;
  Dress(*specialsSkeleton, skin);
}

void Bubble::ShowOnNormalSkeleton() {
  Show(specialsSkeleton, false);
  Show(normalSkeleton, true);
  SetNormalSkin(behaviourId_);
}

void Bubble::SetNormalSkin(int id) {
  if (normalSkeleton == nullptr) return;
  const engine::Skin* skin = behaviourDictionary_ != nullptr ? behaviourDictionary_->GetSkinBubble(0, id) : nullptr;
  Dress(*normalSkeleton, skin);
}

void Bubble::SetIdle(const std::string& animation) {
  if (normalSkeleton == nullptr) return;
  if (animation.empty()) {
    // Kinds without an idle rest in their skin's setup pose.
    normalSkeleton->GetState().ClearTrack(0);
    normalSkeleton->GetSkeleton().SetToSetupPose();
    return;
  }
  normalSkeleton->GetState().SetAnimation(0, animation, true);
}

}  // namespace game
