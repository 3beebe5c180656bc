#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {
namespace {

// Coasting stops below this speed (layout units a second).
constexpr float kStopSpeed = 1.0f;

}  // namespace

void ScrollView::SetInputEnabled(bool on) {
  inputEnabled_ = on;
  if (!on) {
    pressed_ = false;
    dragging_ = false;
    velocity_ = 0.0f;
  }
}

void ScrollView::OnDisable() {
  pressed_ = false;
  dragging_ = false;
  velocity_ = 0.0f;
}

float ScrollView::ContentY() const { return content != nullptr ? content->AnchoredPosition().y : 0.0f; }

float ScrollView::MinY() const {
  const auto* view = RectTransform::Of(GetNode());
  if (content == nullptr || view == nullptr) return 0.0f;
  return std::min(0.0f, view->Size().y - content->Size().y);
}

void ScrollView::SetContentY(float y) {
  if (content == nullptr) return;
  y = std::clamp(y, MinY(), 0.0f);
  const Vec2 at = content->AnchoredPosition();
  if (at.y == y) return;
  content->SetAnchoredPosition({at.x, y});
  NotifyMoved();
}

void ScrollView::NotifyMoved() {
  const Vec2 at = content != nullptr ? content->AnchoredPosition() : Vec2{};
  // A copy: a listener may add listeners.
  const std::vector<Listener> now = onValueChanged_;
  for (const Listener& l : now) {
    if (l) l(at);
  }
}

UiEventSystem* ScrollView::Events() const {
  const Canvas* canvas = Canvas::Of(GetNode());
  return canvas != nullptr ? canvas->GetNode().GetComponent<UiEventSystem>() : nullptr;
}

// The top-most graphic under the point is the viewport's or its content's:
// nothing (a popup, a bar) lies over the view there.
bool ScrollView::OverView(Vec2 screen) const {
  const UiEventSystem* events = Events();
  const Graphic* hit = events != nullptr ? events->Raycast(screen) : nullptr;
  if (hit == nullptr) return false;
  const Node& node = hit->GetNode();
  return &node == &GetNode() || node.IsChildOf(GetNode());
}

void ScrollView::Coast(float dt) {
  if (std::fabs(velocity_) < kStopSpeed) {
    velocity_ = 0.0f;
    return;
  }
  velocity_ *= std::pow(decelerationRate, dt);
  const float before = ContentY();
  SetContentY(before + velocity_ * dt);
  // At an end the content stops there.
  if (ContentY() == before) velocity_ = 0.0f;
}

void ScrollView::OnUpdate() {
  if (content == nullptr) return;
  const Input& input = GetRuntime().GetInput();
  const float dt = GetRuntime().GetClock().UnscaledDeltaTime();
  if (!inputEnabled_) return;
  const Canvas* canvas = Canvas::Of(GetNode());
  const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
  const Vec2 at = input.PointerPosition();

  if (input.PointerDown() && OverView(at)) {
    pressed_ = true;
    dragging_ = false;
    pressAt_ = at;
    lastAt_ = at;
    velocity_ = 0.0f;
  }
  if (pressed_ && (input.PointerHeld() || input.PointerUp())) {
    if (!dragging_ && std::fabs(at.y - pressAt_.y) > dragThreshold) {
      dragging_ = true;
      // The press is a scroll now, not a tap on what it began on.
      if (UiEventSystem* events = Events()) events->CancelPress();
    }
    if (dragging_) {
      // The content follows the finger: down the screen is down the canvas.
      const float delta = -(at.y - lastAt_.y) / scale;
      SetContentY(ContentY() + delta);
      if (dt > 0.0f) {
        const float now = delta / dt;
        velocity_ += (now - velocity_) * std::min(1.0f, dt * 10.0f);
      }
    }
    lastAt_ = at;
  }
  if (input.PointerUp() || (pressed_ && !input.PointerHeld())) {
    if (!dragging_) velocity_ = 0.0f;
    pressed_ = false;
    dragging_ = false;
  }
  if (!pressed_) Coast(dt);

  const float notches = input.WheelNotches();
  if (notches != 0.0f && OverView(at)) {
    velocity_ = 0.0f;
    // The wheel turned away from the player shows what is above.
    SetContentY(ContentY() - notches * wheelStep);
  }
}

}  // namespace engine
