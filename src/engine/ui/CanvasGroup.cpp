/*
 * Finds the combined effect of nested groups on a node by walking from it up to the root, afresh
 * on each call, so reparenting or toggling a group needs no bookkeeping.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {

const CanvasGroup* EnabledGroup(const Node& node) {
  const CanvasGroup* group = node.GetComponent<CanvasGroup>();
  // A disabled group counts as none, so the walks go on to the groups above it.
  return group != nullptr && group->Enabled() ? group : nullptr;
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::AlphaAt(const Node& node) {
  float alpha = 1.0f;
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    // Two nested groups at 0.5 give 0.25.
    if (const CanvasGroup* g = EnabledGroup(*n)) alpha *= g->Alpha();
  }
  return alpha;
}

bool CanvasGroup::InteractableAt(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    if (const CanvasGroup* g = EnabledGroup(*n); g != nullptr && !g->Interactable()) return false;
  }
  return true;
}

bool CanvasGroup::BlocksRaycastsAt(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    if (const CanvasGroup* g = EnabledGroup(*n); g != nullptr && !g->BlocksRaycasts()) return false;
  }
  return true;
}

}  // namespace engine
