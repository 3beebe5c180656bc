#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {

// An orthographic camera looking down the z axis from its node's position.
// The screen is the runtime's, in pixels with y down.
class Camera : public Component {
 public:
  // The camera the game draws with; the first one made unless set.
  static Camera* Main() { return main_; }
  static void SetMain(Camera* camera) { main_ = camera; }

  float orthographicSize = 5.0f;  // half of the height it shows, in world units

  float Aspect() const;
  Vec3 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec3 world) const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static Camera* main_;
};

}  // namespace engine
