#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Affine2.h"
#include "engine/anim/SkeletonRig.h"
#include "engine/anim/SlotDrawItem.h"
#include "engine/scene/Component.h"

namespace engine {

// A skeleton and its animation state on a scene node. Each frame it advances
// the state by the clock's scaled delta times its own time scale, applies it
// and computes the bones' world transforms. The skeleton's space is the node's
// local space. Drawing belongs to the renderer, which reads DrawItems.
class SkeletonAnimation : public Component {
 public:
  SkeletonAnimation() = default;
  // Built at once, so the skeleton can be skinned before the node is active.
  explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);

  // ---- data
  // Takes effect at the next Initialize.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data) { rig_.SetData(std::move(data)); }
  const std::shared_ptr<const SkeletonData>& SkeletonDataAsset() const { return rig_.Data(); }
  // Skin and looping-or-not animation on track 0 that Initialize sets up;
  // empty names set nothing.
  void SetInitialSkin(std::string name) { initialSkin_ = std::move(name); }
  void SetInitialAnimation(std::string name, bool loop) {
    initialAnimation_ = std::move(name);
    initialLoop_ = loop;
  }
  // Builds skeleton and state from the data: setup pose, initial skin and
  // animation, pose applied. Without overwrite, one already built from this
  // very data is left as it is. The state keeps its listeners.
  void Initialize(bool overwrite);
  // Built from data.
  bool IsValid() const { return rig_.IsValid(); }

  Skeleton& GetSkeleton() { return rig_.GetSkeleton(); }
  const Skeleton& GetSkeleton() const { return rig_.GetSkeleton(); }
  AnimationState& GetState() { return rig_.GetState(); }
  const AnimationState& GetState() const { return rig_.GetState(); }

  // On top of the state's own; 0 freezes the figure.
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

  // Whether the renderer draws it; hidden figures still animate.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // Where the whole figure sits among other drawn things; higher is in front.
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Runs after the animations are applied and before world transforms are
  // computed: the place for the game to set a bone itself (a lean toward the
  // aim) without an animation undoing it.
  void SetPoseHook(std::function<void(Skeleton&)> hook) { poseHook_ = std::move(hook); }

  // What each frame does, for the given seconds of animation time: advance
  // (times TimeScale), apply, hook, world transforms. 0 just refreshes the pose.
  void Advance(float seconds);

  // ---- for the renderer
  // The node's transform: skeleton space -> world.
  Affine2 SkeletonToWorld() const;
  // Every slot with something to show, in draw order. Reuses out's storage.
  void DrawItems(std::vector<SlotDrawItem>& out) const;

 protected:
  void OnUpdate() override;

 private:
  void Pose();

  SkeletonRig rig_;
  std::string initialSkin_;
  std::string initialAnimation_;
  bool initialLoop_ = true;
  float timeScale_ = 1.0f;
  bool visible_ = true;
  int sortingOrder_ = 0;
  std::function<void(Skeleton&)> poseHook_;
};

}  // namespace engine
