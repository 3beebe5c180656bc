#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

// An orthographic camera looking down the z axis from its node's position.
// The screen is the runtime's, in pixels with y down.
class Camera : public Component {
 public:
  // The camera the game draws with; the first one made unless set.
  static Camera* Main() { return main_; }
  static void SetMain(Camera* camera) { main_ = camera; }

  float orthographicSize = 5.0f;  // half of the height it shows, in world units

  // Width over height of the screen it shows.
  float Aspect() const;
  // Half the world width it shows.
  float HalfWidth() const { return orthographicSize * Aspect(); }
  Vec3 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec3 world) const;
  // What a renderer should show for this camera; the backend adds its pixels.
  RenderView View() const { return {GetNode().Position().XY(), orthographicSize, 0, 0}; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static Camera* main_;
};

}  // namespace engine
