#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Fadable.h"

namespace engine {

class Node;

// Settings for a whole subtree of the UI: an alpha that multiplies down
// through nested groups into every graphic below, whether its buttons
// answer (interactable), and whether its graphics catch the pointer at all
// (blocksRaycasts; off, touches pass through to what lies below). A
// disabled group has no effect.
class CanvasGroup : public Component, public Fadable {
 public:
  float Alpha() const override { return alpha_; }
  // Kept within 0..1.
  void SetAlpha(float alpha) override;
  const void* TweenTarget() const override { return &GetNode(); }

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  // Over the groups on the node and above it: the product of their alphas,
  // and whether all of them are interactable and all block raycasts.
  static float AlphaAt(const Node& node);
  static bool InteractableAt(const Node& node);
  static bool BlocksRaycastsAt(const Node& node);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
