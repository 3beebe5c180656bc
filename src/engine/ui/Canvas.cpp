/*
 * Converts between layout units, screen pixels and world positions for one UI root. The
 * conversions start from the current screen size and one uniform scale factor, worked out again on
 * each call, so a resized screen needs no notification. World conversions go by way of screen
 * pixels and a camera.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace engine {

Canvas* Canvas::Of(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    if (auto* canvas = n->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

Vec2 Canvas::ScreenSize() const { return GetRuntime().ScreenSize(); }

float Canvas::ScaleFactor() const {
  const Vec2 screen = ScreenSize();
  // The smaller ratio keeps the whole reference visible: 1080 x 2400 gives min(1.5, 1.875) = 1.5,
  // and Size is then 720 x 1600.
  return std::min(screen.x / kReferenceResolution.x, screen.y / kReferenceResolution.y);
}

Vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

UiRect Canvas::Rect() const {
  const Vec2 size = Size();
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
  const Vec2 screen = ScreenSize();
  const float scale = ScaleFactor();
  // On that 1080 x 2400 screen, canvas (0, 200) lands at (540, 1200 - 300) = (540, 900).
  return {screen.x * 0.5f + canvas.x * scale, screen.y * 0.5f - canvas.y * scale};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  const Vec2 size = ScreenSize();
  const float scale = ScaleFactor();
  return {(screen.x - size.x * 0.5f) / scale, (size.y * 0.5f - screen.y) / scale};
}

const Camera* Canvas::CameraOrMain(const Camera* camera) const {
  if (camera == nullptr) camera = Camera::Main();
  // The flag is per canvas and is not reset, so conversions repeated each frame log once.
  if (camera == nullptr && !cameraWarned_) {
    cameraWarned_ = true;
    Log::Warning("Ui",
                 "canvas \"" + GetNode().Name() + "\" has no camera to reach the world: points are kept as they are");
  }
  return camera;
}

Vec3 Canvas::CanvasToWorld(Vec2 canvas, const Camera* camera) const {
  camera = CameraOrMain(camera);
  if (camera == nullptr) return {canvas, 0.0f};
  return camera->ScreenToWorld(CanvasToScreen(canvas));
}

Vec2 Canvas::WorldToCanvas(Vec3 world, const Camera* camera) const {
  camera = CameraOrMain(camera);
  if (camera == nullptr) return world.XY();
  return ScreenToCanvas(camera->WorldToScreen(world));
}

RenderView Canvas::View(int pixelWidth, int pixelHeight) const {
  RenderView view;
  view.centre = Rect().Centre();
  view.halfHeight = Size().y * 0.5f;
  view.width = pixelWidth;
  view.height = pixelHeight;
  return view;
}

void Canvas::SetArtPixelsPerUnit(float pixels) {
  // Written as a negation so that NaN is refused too.
  if (!(pixels > 0.0f)) {
    Log::Warning("Ui", "canvas \"" + GetNode().Name() + "\": art pixels per unit must be above 0, not " +
                           std::to_string(pixels) + "; kept at " + std::to_string(artPixelsPerUnit_));
    return;
  }
  artPixelsPerUnit_ = pixels;
}

}  // namespace engine
