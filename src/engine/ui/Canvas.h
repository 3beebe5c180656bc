#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Camera;
class Node;
class TextureAtlas;

// The root of a UI: the node it sits on spans the whole screen in layout
// units, with the origin at the screen's centre and y up. Everything under
// it is laid out by RectTransforms in those units ("canvas units" below are
// the canvas node's own local units).
//
// The layout was designed on a 720 x 1280 screen. On any other screen the
// whole of that reference stays visible: on a screen taller than 9:16 the
// width is matched (the canvas is 720 wide and taller than 1280), on a wider
// one the height (1280 high and wider than 720). Anchors take up the rest.
//
// A screen is built from it like this:
//
//   Node& ui = runtime.CreateNode("MainCanvas");
//   ui.AddComponent<Canvas>().SetAtlas(&atlas);
//   ui.AddComponent<UiEventSystem>();                 // buttons, over-UI test
//   RectTransform& play = RectTransform::Create(ui, "Play");
//   play.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});      // bottom middle
//   play.SetAnchoredPosition({0.0f, 200.0f});
//   play.SetSizeDelta({300.0f, 120.0f});
//   play.GetNode().AddComponent<UiImage>().SetSprite("ui/button");
//   play.GetNode().AddComponent<Button>().AddOnClick([] { ... });
//
// and drawn each frame by UiDrawer::Render after the world.
class Canvas : public Component {
 public:
  static constexpr Vec2 kReferenceResolution{720.0f, 1280.0f};

  // The canvas on the node or the nearest one above it; null when none.
  static Canvas* Of(const Node& node);

  // The screen in pixels, as Input and the camera see it.
  Vec2 ScreenSize() const;
  // Screen pixels per layout unit.
  float ScaleFactor() const;
  // The whole screen in layout units.
  Vec2 Size() const;
  // The canvas node's rectangle, centred on the node.
  UiRect Rect() const;

  // Canvas units (y up) <-> screen pixels (y down, origin top left).
  Vec2 CanvasToScreen(Vec2 canvas) const;
  Vec2 ScreenToCanvas(Vec2 screen) const;
  // Through a camera (the main one when null), for things that travel
  // between the play field and the UI. Without any camera the point comes
  // back as it was, with a log line.
  Vec3 CanvasToWorld(Vec2 canvas, const Camera* camera = nullptr) const;
  Vec2 WorldToCanvas(Vec3 world, const Camera* camera = nullptr) const;

  // The view that draws canvas units onto a picture of this many pixels.
  RenderView View(int pixelWidth, int pixelHeight) const;

  // The art the UI's images name. Native sizes and nine-slice borders are
  // measured in it, at this many atlas pixels to a layout unit.
  void SetAtlas(const TextureAtlas* atlas) { atlas_ = atlas; }
  const TextureAtlas* Atlas() const { return atlas_; }
  float ArtPixelsPerUnit() const { return artPixelsPerUnit_; }
  // Zero and below are refused with a log line.
  void SetArtPixelsPerUnit(float pixels);

  // Sorting order of this canvas's draw commands in the draw list.
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  const Camera* CameraOrMain(const Camera* camera) const;

  const TextureAtlas* atlas_ = nullptr;
  float artPixelsPerUnit_ = 1.0f;
  int sortingOrder_ = 0;
  mutable bool cameraWarned_ = false;
};

}  // namespace engine
