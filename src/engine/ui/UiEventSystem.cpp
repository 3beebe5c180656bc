/*
 * Turns the frame's pointer state into button events and answers what lies under a screen point.
 * Process runs from a frame hook, finds a button through ButtonAt and holds it in pressed_ until
 * the release. While a press lasts, pressed_ and the button's pressedBy_ point at each other, so
 * code that ends it must clear both, as Forget does.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {
namespace {

// The live event systems, which the over-UI test on Input asks in turn.
std::vector<UiEventSystem*>& Live() {
  static std::vector<UiEventSystem*> live;
  return live;
}

bool OverAnyUi(Vec2 screen) {
  for (const UiEventSystem* system : Live()) {
    if (system->IsOverUi(screen)) return true;
  }
  return false;
}

}  // namespace

UiEventSystem::UiEventSystem() : self_(std::make_shared<UiEventSystem*>(this)) {}

UiEventSystem::~UiEventSystem() {
  if (pressed_ != nullptr) pressed_->pressedBy_ = nullptr;
  // Normally gone at OnDisable already.
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void UiEventSystem::OnCreate() {
  GetRuntime().AddFrameHook(Runtime::Phase::BeforeUpdate, [weak = std::weak_ptr<UiEventSystem*>(self_)] {
    if (const auto self = weak.lock()) (*self)->Process();
  });
}

void UiEventSystem::OnEnable() {
  Live().push_back(this);
  GetRuntime().GetInput().SetOverUiTest(OverAnyUi);
}

void UiEventSystem::OnDisable() {
  if (pressed_ != nullptr) Forget(*pressed_);
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // One test function serves the whole list, so it is taken away only when the last live system
  // goes.
  if (live.empty()) GetRuntime().GetInput().SetOverUiTest({});
}

const Canvas* UiEventSystem::GetCanvas() const {
  const Canvas* canvas = GetNode().GetComponent<Canvas>();
  if (canvas == nullptr && !warned_) {
    warned_ = true;
    Log::Warning("Ui", "the event system on \"" + GetNode().Name() + "\" has no Canvas on its node: it sees no UI");
  }
  return canvas;
}

Graphic* UiEventSystem::Raycast(Vec2 screen) const {
  if (!IsActiveAndEnabled()) return nullptr;
  const Canvas* canvas = GetCanvas();
  return canvas != nullptr ? UiRaycaster::TopMost(*canvas, screen) : nullptr;
}

bool UiEventSystem::IsOverUi(Vec2 screen) const { return Raycast(screen) != nullptr; }

Button* UiEventSystem::ButtonAt(Vec2 screen) const {
  const Graphic* hit = Raycast(screen);
  if (hit == nullptr) return nullptr;
  for (const Node* n = &hit->GetNode(); n != nullptr; n = n->Parent()) {
    // A disabled button is passed over and the walk goes on upward. An enabled one that is not
    // interactable is still returned: it takes the press, and Process then ignores it.
    if (Button* button = n->GetComponent<Button>(); button != nullptr && button->Enabled()) return button;
    // Tested after the button, so a button on the canvas's own node still counts, but one above
    // the canvas does not.
    if (n->GetComponent<Canvas>() != nullptr) break;
  }
  return nullptr;
}

void UiEventSystem::Forget(Button& button) {
  if (pressed_ != &button) return;
  pressed_ = nullptr;
  button.pressedBy_ = nullptr;
}

void UiEventSystem::CancelPress() {
  if (pressed_ == nullptr) return;
  Button& button = *pressed_;
  // Cleared before the event fires, so a listener that calls CancelPress again finds no press to
  // end.
  Forget(button);
  Button::Fire(button.onPointerUp_);
}

void UiEventSystem::Process() {
  if (!IsActiveAndEnabled() || GetNode().IsDestroyed()) return;
  const Input& input = GetRuntime().GetInput();
  const Vec2 at = input.PointerPosition();
  // A release this system never saw (it was off at the time).
  if (pressed_ != nullptr && !input.PointerHeld() && !input.PointerUp()) Forget(*pressed_);

  if (input.PointerDown()) {
    if (pressed_ != nullptr) Forget(*pressed_);
    Button* button = ButtonAt(at);
    if (button != nullptr && button->IsInteractable()) {
      pressed_ = button;
      button->pressedBy_ = this;
      Button::Fire(button->onPointerDown_);
    }
  }
  // A listener above may have switched the button (or this system) off,
  // which ends the press.
  if (input.PointerUp() && pressed_ != nullptr) {
    Button& button = *pressed_;
    Forget(button);
    Button::Fire(button.onPointerUp_);
    // Checked after the pointer-up listeners, which may have changed the button. A press on one
    // button released over another gives the first its pointer-up and neither a click.
    if (button.IsInteractable() && ButtonAt(at) == &button) Button::Fire(button.onClick_);
  }
}

}  // namespace engine
