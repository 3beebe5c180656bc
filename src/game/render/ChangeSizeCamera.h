#pragma once

#include <any>
#include <functional>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace game {

// Sits on the main camera of the main scene: sizes it so the play field laid
// out for a 720 x 1280 canvas fits any screen, remembers where the camera
// started, and plays the sweep down from the top of a level that opens it.
class ChangeSizeCamera : public engine::Component {
 public:
  // The camera of the live instance, or null.
  static engine::Camera* MainCamera() { return mainCamera_; }
  // The camera's world position when the instance was made.
  static engine::Vec3 OriginPosition() { return originPosition_; }
  static ChangeSizeCamera* Instance() { return instance_; }

  // Half the view height the layout was designed for, in world units.
  float defaultCameraWidthSize = 5.0f;
  engine::Vec2 uiCanvasResolution{720.0f, 1280.0f};

  // The orthographic size for a screen of this aspect (width / height):
  // narrower screens keep the design's width and see more height, wider
  // ones keep its height.
  static float FitSize(float defaultSize, engine::Vec2 canvas, float aspect);
  // Seconds the opening sweep takes for a grid root starting at this height
  // with this orthographic size.
  static float SweepSeconds(float startY, float orthographicSize);

  // Puts the camera high enough to see a grid root at positionStart and
  // slides it down to y = 0; moveDoneCB (if any) runs when it arrives.
  void MoveStartGame(engine::Vec3 positionStart, std::function<void()> moveDoneCB);
  void ResetCameraPositionToOrigin();
  // Sizes the camera for the screen as it is now.
  void Fit();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  static engine::Camera* mainCamera_;
  static engine::Vec3 originPosition_;
  static ChangeSizeCamera* instance_;
  engine::Camera* camera_ = nullptr;
  float fittedAspect_ = 0.0f;
  // The grid's request for the opening sweep, on the bus.
  void OnStartOpening(const std::any& param);
};

}  // namespace game
