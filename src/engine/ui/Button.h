#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class UiEventSystem;

// A pressable area: the graphic on its node (and those of its children)
// catch the pointer for it. A press that begins on the button holds it
// pressed until the pointer is released, wherever the pointer goes; the
// click comes on release only if the pointer is then over the button again.
// The pointer-up listeners hear every press end: on release, and when a
// scroll takes the pointer (UiEventSystem::CancelPress).
// A button that is not interactable (itself, or a group above it) takes no
// presses and gives no click, though its graphic still catches the pointer.
class Button : public Component {
 public:
  using Listener = std::function<void()>;

  // Listeners run in the order added, on the frame's UI step.
  void AddOnClick(Listener listener) { onClick_.push_back(std::move(listener)); }
  void AddOnPointerDown(Listener listener) { onPointerDown_.push_back(std::move(listener)); }
  void AddOnPointerUp(Listener listener) { onPointerUp_.push_back(std::move(listener)); }
  void RemoveAllListeners();

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Interactable, under interactable groups, active and enabled.
  bool IsInteractable() const;
  // A press began on it and the pointer is still held.
  bool IsPressed() const { return pressedBy_ != nullptr; }

 protected:
  // A button going away mid-press ends the press without a click.
  void OnDisable() override;

 private:
  friend class UiEventSystem;
  static void Fire(const std::vector<Listener>& listeners);

  std::vector<Listener> onClick_;
  std::vector<Listener> onPointerDown_;
  std::vector<Listener> onPointerUp_;
  bool interactable_ = true;
  UiEventSystem* pressedBy_ = nullptr;
};

}  // namespace engine
