#pragma once

#include <string>

#include "engine/anim/Affine2.h"
#include "engine/anim/BoneData.h"
#include "engine/core/Vec2.h"

namespace engine {

// A bone of one skeleton: its current local pose (set by animations, or by the
// game, e.g. to lean toward the aim) and the world transform computed from it.
// "World" here is the skeleton's own space; the scene node places that.
class Bone {
 public:
  Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { SetToSetupPose(); }

  const BoneData& Data() const { return *data_; }
  const std::string& Name() const { return data_->name; }
  int Index() const { return data_->index; }
  Bone* Parent() const { return parent_; }

  // ---- local pose, relative to the parent
  float X() const { return x_; }
  float Y() const { return y_; }
  float Rotation() const { return rotation_; }
  float ScaleX() const { return scaleX_; }
  float ScaleY() const { return scaleY_; }
  void SetPosition(float x, float y) {
    x_ = x;
    y_ = y;
  }
  void SetRotation(float degrees) { rotation_ = degrees; }
  void SetScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
  }
  void SetToSetupPose();

  // ---- world transform; valid after Skeleton::UpdateWorldTransform
  void UpdateWorldTransform();
  const Affine2& World() const { return world_; }
  Vec2 WorldPosition() const { return world_.Translation(); }
  float WorldRotation() const { return world_.Rotation(); }
  float WorldScaleX() const { return world_.ScaleX(); }
  float WorldScaleY() const { return world_.ScaleY(); }
  Vec2 LocalToWorld(Vec2 local) const { return world_.Apply(local); }
  Vec2 WorldToLocal(Vec2 world) const { return world_.Inverse().Apply(world); }
  // The local rotation that turns this bone's x axis to the given world
  // direction (degrees), through its parents' current poses.
  float WorldToLocalRotation(float worldDegrees) const;

 private:
  // The world transform of the current poses up the chain, without waiting
  // for the next update.
  Affine2 PoseWorld() const;

  const BoneData* data_;
  Bone* parent_;
  float x_ = 0.0f;
  float y_ = 0.0f;
  float rotation_ = 0.0f;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  Affine2 world_{};
};

}  // namespace engine
