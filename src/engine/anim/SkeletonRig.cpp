#include "engine/anim/SkeletonRig.h"

namespace engine {

bool SkeletonRig::Build(bool overwrite, const std::string& skin) {
  if (data_ == nullptr) {
    state_.SetData(nullptr);
    skeleton_.Reset(nullptr);
    return false;
  }
  if (!overwrite && skeleton_.Data() == data_.get()) return false;
  // The state first: its end notices may still look at the old skeleton.
  state_.SetData(data_);
  skeleton_.Reset(data_);
  if (!skin.empty()) skeleton_.SetSkin(skin);
  skeleton_.SetSlotsToSetupPose();
  return true;
}

}  // namespace engine
