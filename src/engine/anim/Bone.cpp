#include "engine/anim/Bone.h"

#include <cmath>

namespace engine {

void Bone::SetToSetupPose() {
  x_ = data_->x;
  y_ = data_->y;
  rotation_ = data_->rotation;
  scaleX_ = data_->scaleX;
  scaleY_ = data_->scaleY;
}

void Bone::UpdateWorldTransform() {
  const Affine2 local = Affine2::FromPose(x_, y_, rotation_, scaleX_, scaleY_);
  // Reads the parent's stored world transform, so the parent must be updated first in each pass.
  world_ = parent_ != nullptr ? parent_->world_ * local : local;
}

Affine2 Bone::PoseWorld() const {
  const Affine2 local = Affine2::FromPose(x_, y_, rotation_, scaleX_, scaleY_);
  return parent_ != nullptr ? parent_->PoseWorld() * local : local;
}

float Bone::WorldToLocalRotation(float worldDegrees) const {
  const float r = worldDegrees * Affine2::kDegToRad;
  Vec2 dir{std::cos(r), std::sin(r)};
  // From the parents' poses as they stand now: their world transforms are
  // those of the last update, a frame behind while animations pose them.
  if (parent_ != nullptr) dir = parent_->PoseWorld().Inverse().ApplyVector(dir);
  float local = std::atan2(dir.y, dir.x) * Affine2::kRadToDeg;
  // A mirrored bone points its x axis the other way.
  if (scaleX_ < 0.0f) local += 180.0f;
  return local;
}

}  // namespace engine
