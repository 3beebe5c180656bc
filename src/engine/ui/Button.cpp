/*
 * Decides whether a button may answer the pointer, drops a held press when it is disabled, and
 * calls its listeners.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

void Button::RemoveAllListeners() {
  onClick_.clear();
  onPointerDown_.clear();
  onPointerUp_.clear();
}

bool Button::IsInteractable() const {
  // The group check comes last because it walks up through the ancestors.
  return interactable_ && IsActiveAndEnabled() && !GetNode().IsDestroyed() && CanvasGroup::InteractableAt(GetNode());
}

void Button::OnDisable() {
  if (pressedBy_ != nullptr) pressedBy_->Forget(*this);
}

void Button::Fire(const std::vector<Listener>& listeners) {
  // A copy: a listener may add or remove listeners.
  const std::vector<Listener> now = listeners;
  for (const Listener& l : now) {
    if (l) l();
  }
}

}  // namespace engine
