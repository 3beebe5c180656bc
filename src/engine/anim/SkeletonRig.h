#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

// A skeleton built from its data and the animation state that moves it:
// what a figure in the world (SkeletonAnimation) and one in the UI
// (SkeletonGraphic) each hold, built the same way.
class SkeletonRig {
 public:
  // Takes effect at the next Build.
  void SetData(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }
  const std::shared_ptr<const SkeletonData>& Data() const { return data_; }
  // Builds state and skeleton from the data: the skeleton in its setup pose,
  // wearing `skin` unless that is empty; the state keeps its listeners.
  // Without overwrite, one already built from this very data is left as it
  // is; without data, both are emptied. True when it built them afresh.
  bool Build(bool overwrite, const std::string& skin);
  // Built from data.
  bool IsValid() const { return !skeleton_.IsEmpty(); }

  Skeleton& GetSkeleton() { return skeleton_; }
  const Skeleton& GetSkeleton() const { return skeleton_; }
  AnimationState& GetState() { return state_; }
  const AnimationState& GetState() const { return state_; }

 private:
  std::shared_ptr<const SkeletonData> data_;
  Skeleton skeleton_;
  AnimationState state_;
};

}  // namespace engine
