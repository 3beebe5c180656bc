/*
 * Converts between screen pixels and world positions for an orthographic view centred on the
 * camera's node, with orthographicSize as half the view height. The first camera created becomes
 * main_ and stays so until destroyed.
 */
#include "engine/render/Camera.h"

#include "engine/runtime/Runtime.h"

namespace engine {

Camera* Camera::main_ = nullptr;

void Camera::OnCreate() {
  if (main_ == nullptr) main_ = this;
}

void Camera::OnDestroy() {
  if (main_ == this) main_ = nullptr;
}

float Camera::Aspect() const {
  const Vec2 size = GetRuntime().ScreenSize();
  return size.y > 0.0f ? size.x / size.y : 1.0f;
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
  const Vec2 size = GetRuntime().ScreenSize();
  const Vec3 centre = GetNode().Position();
  const float halfHeight = orthographicSize;
  const float halfWidth = orthographicSize * Aspect();
  const float x = centre.x + (screen.x / size.x * 2.0f - 1.0f) * halfWidth;
  // Screen y runs down and world y up: with size 5 and height 960, y = 240 lands 2.5 above the
  // centre.
  const float y = centre.y + (1.0f - screen.y / size.y * 2.0f) * halfHeight;
  return {x, y, 0.0f};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  const Vec2 size = GetRuntime().ScreenSize();
  const Vec3 centre = GetNode().Position();
  const float halfWidth = orthographicSize * Aspect();
  return {((world.x - centre.x) / halfWidth + 1.0f) * 0.5f * size.x,
          (1.0f - (world.y - centre.y) / orthographicSize) * 0.5f * size.y};
}

}  // namespace engine
