#pragma once

#include <memory>
#include <string>

#include "engine/anim/SkeletonRig.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A skeleton drawn inside the UI, in its node's rectangle: the skeleton's
// origin at the rectangle's centre, unitScale layout units to one skeleton
// unit. It animates itself each frame on the scaled clock, as a
// SkeletonAnimation does in the world, and is tinted by its colour and the
// groups above it.
class SkeletonGraphic : public Graphic {
 public:
  SkeletonGraphic() = default;
  // Built at once, so it can be skinned before the node is active.
  explicit SkeletonGraphic(std::shared_ptr<const SkeletonData> data, float unitScale = 128.0f);

  void SetSkeletonData(std::shared_ptr<const SkeletonData> data) { rig_.SetData(std::move(data)); }
  const std::shared_ptr<const SkeletonData>& SkeletonDataAsset() const { return rig_.Data(); }
  // Skeleton and state from the data: setup pose applied. Without
  // overwrite, one already built from this very data is left as it is.
  void Initialize(bool overwrite);
  bool IsValid() const { return rig_.IsValid(); }

  Skeleton& GetSkeleton() { return rig_.GetSkeleton(); }
  const Skeleton& GetSkeleton() const { return rig_.GetSkeleton(); }
  AnimationState& GetState() { return rig_.GetState(); }
  const AnimationState& GetState() const { return rig_.GetState(); }

  float UnitScale() const { return unitScale_; }
  void SetUnitScale(float scale) { unitScale_ = scale; }

  // Advances, applies and poses, for the given seconds; 0 just poses.
  void Advance(float seconds);

  void Draw(DrawList& list, const UiDrawContext& context) const override;

 protected:
  void OnUpdate() override;

 private:
  SkeletonRig rig_;
  float unitScale_ = 128.0f;
};

}  // namespace engine
