/*
 * Drives a skeleton rig on a scene node: each frame it advances the animation state, poses the
 * skeleton and recomputes world transforms; on request it turns slots into draw items. DrawItems
 * poses nothing itself, so Initialize or Advance must have run first.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data) {
  rig_.SetData(std::move(data));
  Initialize(true);
}

void SkeletonAnimation::Initialize(bool overwrite) {
  if (rig_.Data() == nullptr) Log::Error("Anim", "skeleton animation has no skeleton data to initialise from");
  // Returning here keeps the initial animation from being set again on track 0.
  if (!rig_.Build(overwrite, initialSkin_)) return;
  if (!initialAnimation_.empty()) GetState().SetAnimation(0, initialAnimation_, initialLoop_);
  Pose();
}

void SkeletonAnimation::Pose() {
  Skeleton& skeleton = GetSkeleton();
  GetState().Apply(skeleton);
  if (poseHook_) poseHook_(skeleton);
  skeleton.UpdateWorldTransform();
}

void SkeletonAnimation::Advance(float seconds) {
  if (!IsValid()) return;
  GetState().Update(seconds * timeScale_);
  Pose();
}

void SkeletonAnimation::OnUpdate() { Advance(GetRuntime().GetClock().DeltaTime()); }

Affine2 SkeletonAnimation::SkeletonToWorld() const {
  const Node& node = GetNode();
  // Read off the node's mapping of the unit axes: exact for any parent chain.
  const Vec2 o = node.TransformPoint({0.0f, 0.0f});
  const Vec2 x = node.TransformPoint({1.0f, 0.0f}) - o;
  const Vec2 y = node.TransformPoint({0.0f, 1.0f}) - o;
  // For an unrotated node at (5, 2) scaled by 2, o is (5, 2), x is (2, 0) and y is (0, 2), giving
  // {2, 0, 0, 2, 5, 2}.
  return {x.x, y.x, x.y, y.y, o.x, o.y};
}

void SkeletonAnimation::DrawItems(std::vector<SlotDrawItem>& out) const {
  out.clear();
  if (!IsValid()) return;
  const Affine2 toWorld = SkeletonToWorld();
  const Rgba tint = GetSkeleton().Color();
  int order = 0;
  for (const Slot* slot : GetSkeleton().DrawOrder()) {
    const Attachment* a = slot->GetAttachment();
    // Empty slots still use up a number: with the middle of three slots empty, the items carry 0
    // and 2.
    const int at = order++;
    if (a == nullptr) continue;
    const Rgba c = slot->Color();
    out.push_back({slot, a->region, toWorld * slot->AttachmentTransform(), a->width, a->height,
                   Rgba{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}, at});
  }
}

}  // namespace engine
