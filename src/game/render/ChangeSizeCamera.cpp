/*
 * Keeps the play field in view on screens of different shapes and moves the camera for a level's
 * opening. The instance created last publishes itself, its camera and its starting position
 * through statics. The view size is worked out again when the aspect changes, while the opening
 * arrives as an event and is answered with a tween down to y = 0.
 */
#include "game/render/ChangeSizeCamera.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/OpeningRequest.h"

namespace game {

engine::Camera* ChangeSizeCamera::mainCamera_ = nullptr;
engine::Vec3 ChangeSizeCamera::originPosition_{};
ChangeSizeCamera* ChangeSizeCamera::instance_ = nullptr;

float ChangeSizeCamera::FitSize(float defaultSize, engine::Vec2 canvas, float aspect) {
  if (aspect <= 0.0f || canvas.y <= 0.0f) return defaultSize;
  // Keeps the design's half width, 5 * 720 / 1280 = 2.8125: an aspect of 0.5 needs a size of
  // 5.625. An aspect of 0.75 gives 3.75, which the max raises back to 5.
  const float size = defaultSize * canvas.x / canvas.y / aspect;
  return std::max(size, defaultSize);
}

float ChangeSizeCamera::SweepSeconds(float startY, float orthographicSize) {
  const float y = startY + orthographicSize - 1.0f;
  // A start at 0 with size 5 has 4 units to travel and takes 1.33 seconds; from 6 units up the
  // time stays at 2.
  return std::clamp(y / 3.0f, 0.0f, 2.0f);
}

void ChangeSizeCamera::OnCreate() {
  camera_ = GetNode().GetComponent<engine::Camera>();
  if (camera_ == nullptr) {
    engine::Log::Warning("Camera", "the camera fit sits on \"" + GetNode().Name() + "\", which has no camera");
  }
  instance_ = this;
  mainCamera_ = camera_;
  originPosition_ = GetNode().Position();
  Fit();
  EventDispatcherExtension::AddListener(EventID::Start_Opening,
                                        ActionCallback::Bind<&ChangeSizeCamera::OnStartOpening>(this));
}

void ChangeSizeCamera::OnStartOpening(const std::any& param) {
  // When two instances listen at once, only the latest may answer, because the request's callback
  // is moved out and can be handed on just once.
  if (instance_ != this) return;
  auto* const* found = std::any_cast<OpeningRequest*>(&param);
  if (found == nullptr || *found == nullptr) return;
  (*found)->taken = true;
  MoveStartGame((*found)->gridPosition, std::move((*found)->done));
}

void ChangeSizeCamera::OnUpdate() {
  // A window can change shape at any time; a phone's screen does not.
  if (camera_ != nullptr && camera_->Aspect() != fittedAspect_) Fit();
}

void ChangeSizeCamera::OnDestroy() {
  EventDispatcherExtension::RemoveListener(EventID::Start_Opening,
                                           ActionCallback::Bind<&ChangeSizeCamera::OnStartOpening>(this));
  // A newer instance may already hold the statics, so an older one must leave them alone as it
  // goes.
  if (instance_ != this) return;
  instance_ = nullptr;
  mainCamera_ = nullptr;
}

void ChangeSizeCamera::Fit() {
  if (camera_ == nullptr) return;
  fittedAspect_ = camera_->Aspect();
  camera_->orthographicSize = FitSize(defaultCameraWidthSize, uiCanvasResolution, fittedAspect_);
}

void ChangeSizeCamera::MoveStartGame(engine::Vec3 positionStart, std::function<void()> moveDoneCB) {
  engine::Node& node = GetNode();
  const float size = camera_ != nullptr ? camera_->orthographicSize : defaultCameraWidthSize;
  const float y = positionStart.y + size - 1.0f;
  auto& tweens = GetRuntime().Tweens();
  // A sweep still running would fight the new one over the node's height.
  tweens.KillTarget(&node);
  node.SetPosition({0.0f, y, node.Position().z});
  tweens.MoveY(node, 0.0f, SweepSeconds(positionStart.y, size)).OnComplete([cb = std::move(moveDoneCB)] {
    if (cb) cb();
  });
}

void ChangeSizeCamera::ResetCameraPositionToOrigin() { GetNode().SetPosition(originPosition_); }

}  // namespace game
