/*
 * Walks the node tree under each live root canvas and lists the buttons that the canvas's own
 * event system finds at their centre. Find picks the roots, Collect descends depth first and adds
 * a parent before its children, and LabelOf supplies the text. The entries hold plain pointers, so
 * use them only while those buttons exist.
 */
#include "app/ReachableButtons.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiText.h"

namespace app {
namespace {

// Depth first, and the first active text wins. The search does not enter a nested button, so an
// outer button never takes an inner one's label.
const engine::UiText* LabelOf(const engine::Node& node) {
  if (const auto* text = node.GetComponent<engine::UiText>(); text != nullptr && node.ActiveInHierarchy()) return text;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    const engine::Node& child = node.Child(i);
    if (!child.ActiveSelf() || child.GetComponent<engine::Button>() != nullptr) continue;
    if (const auto* text = LabelOf(child)) return text;
  }
  return nullptr;
}

void Collect(const engine::Node& node, const engine::UiEventSystem& events, std::vector<ReachableButtons::Entry>& out) {
  if (!node.ActiveSelf() || node.IsDestroyed()) return;
  auto* button = node.GetComponent<engine::Button>();
  const auto* rect = engine::RectTransform::Of(node);
  if (button != nullptr && rect != nullptr && button->IsInteractable()) {
    const engine::UiRect screen = rect->ScreenRect();
    const engine::Vec2 centre = rect->ScreenCentre();
    // A button covered at its centre is left out even if its edges still show; its children are
    // visited all the same.
    if (events.ButtonAt(centre) == button) {
      const engine::UiText* label = LabelOf(node);
      out.push_back({button,
                     node.Name(),
                     label != nullptr ? label->Text() : std::string(),
                     centre,
                     {screen.width, screen.height}});
    }
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) Collect(node.Child(i), events, out);
}

}  // namespace

std::vector<ReachableButtons::Entry> ReachableButtons::Find(const engine::Runtime& runtime) {
  std::vector<Entry> out;
  for (std::size_t i = 0; i < runtime.RootCount(); ++i) {
    const engine::Node& root = runtime.Root(i);
    if (root.IsDestroyed() || !root.ActiveSelf()) continue;
    const auto* events = root.GetComponent<engine::UiEventSystem>();
    if (events == nullptr || !events->IsActiveAndEnabled() || root.GetComponent<engine::Canvas>() == nullptr) continue;
    Collect(root, *events, out);
  }
  return out;
}

}  // namespace app
