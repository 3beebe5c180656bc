/*
 * Searches a canvas's tree in the reverse of drawing order, so the first graphic that accepts the
 * point is the one on top and ends the search. The screen point is turned into canvas units once;
 * each candidate then inverts its accumulated transform to test that point in its own units.
 */
#include "engine/ui/UiRaycaster.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Graphic* Walk(const Node& node, const Affine2& toCanvas, Vec2 point) {
  if (!node.ActiveSelf() || node.IsDestroyed()) return nullptr;
  if (const CanvasGroup* g = node.GetComponent<CanvasGroup>(); g != nullptr && g->Enabled() && !g->BlocksRaycasts()) {
    return nullptr;
  }
  // Top-most first: children from the last, then the node under them.
  for (std::size_t i = node.ChildCount(); i-- > 0;) {
    const Node& child = node.Child(i);
    if (Graphic* hit = Walk(child, toCanvas * RectTransform::LocalPose(child), point)) return hit;
  }
  Graphic* graphic = node.GetComponent<Graphic>();
  if (graphic == nullptr || !graphic->Enabled() || !graphic->RaycastTarget()) return nullptr;
  // A node flattened by its scale has no usable inverse.
  if (std::fabs(toCanvas.Determinant()) < 1e-12f) return nullptr;
  return graphic->HitTest(toCanvas.Inverse().Apply(point)) ? graphic : nullptr;
}

}  // namespace

Graphic* UiRaycaster::TopMost(const Canvas& canvas, Vec2 screen) {
  if (!canvas.IsActiveAndEnabled() || canvas.GetNode().IsDestroyed()) return nullptr;
  return Walk(canvas.GetNode(), Affine2{}, canvas.ScreenToCanvas(screen));
}

}  // namespace engine
