/*
 * Walks a canvas's node tree depth first, carrying down the transform to canvas units and the
 * product of the group alphas, and lets each enabled graphic add itself to a draw list. Rendering
 * wraps that walk: it refills the list, swaps in the canvas's view, submits, and puts the earlier
 * view back.
 */
#include "engine/ui/UiDrawer.h"

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void Walk(const Node& node, const Affine2& toCanvas, float alpha, int order, DrawList& list) {
  if (!node.ActiveSelf() || node.IsDestroyed()) return;
  if (const CanvasGroup* g = node.GetComponent<CanvasGroup>(); g != nullptr && g->Enabled()) alpha *= g->Alpha();
  // Group alphas multiply, so 0.5 inside 0.5 draws at 0.25. Once the product is zero it stays zero
  // further down, so the branch can end here.
  if (alpha <= 0.0f) return;
  if (const Graphic* graphic = node.GetComponent<Graphic>(); graphic != nullptr && graphic->Enabled()) {
    graphic->Draw(list, UiDrawContext{toCanvas, alpha, order});
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    const Node& child = node.Child(i);
    Walk(child, toCanvas * RectTransform::LocalPose(child), alpha, order, list);
  }
}

}  // namespace

void UiDrawer::Collect(const Canvas& canvas, DrawList& list) {
  if (!canvas.IsActiveAndEnabled() || canvas.GetNode().IsDestroyed()) return;
  Walk(canvas.GetNode(), Affine2{}, 1.0f, canvas.SortingOrder(), list);
}

void UiDrawer::Render(const Canvas& canvas, DrawList& list, Renderer& renderer) {
  list.Clear();
  if (canvas.Atlas() != nullptr) list.SetAtlas(canvas.Atlas());
  Collect(canvas, list);
  const RenderView before = renderer.View();
  renderer.ChangeView(canvas.View(renderer.Width(), renderer.Height()));
  list.Submit(renderer);
  renderer.ChangeView(before);
}

}  // namespace engine
