#pragma once

namespace engine {

class Canvas;
class DrawList;
class Renderer;

// Draws a canvas: its active tree in tree order (a node before its
// children, siblings in order, so later ones cover earlier ones), in canvas
// units, at the canvas's sorting order. The UI is its own pass over the
// world: a list of its own, drawn through the canvas's view after the
// world's list, so no sorting order of the world can come in front of it.
//
//   renderer.BeginFrame(worldView, sky);
//   worldList.Submit(renderer);
//   UiDrawer::Render(canvas, uiList, renderer);
//   renderer.EndFrame();
class UiDrawer {
 public:
  // Adds the canvas's graphics to the list (nothing when the canvas is not
  // active and enabled). Invisible subtrees (group alpha 0) are skipped.
  static void Collect(const Canvas& canvas, DrawList& list);
  // Into a frame already begun: clears the list, gives it the canvas's atlas
  // when the canvas has one, collects the canvas into it and draws it
  // through Canvas::View; the renderer then gets its view back.
  static void Render(const Canvas& canvas, DrawList& list, Renderer& renderer);
};

}  // namespace engine
