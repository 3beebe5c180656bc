#pragma once

#include <functional>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;
class UiEventSystem;

// A vertical scroll view. Its node's rectangle is the viewport; `content`, a
// child anchored and pivoted at the viewport's bottom, slides up and down
// (its anchored y from 0 down to the viewport's height minus its own) by a
// drag that begins on it, which goes on with inertia once let go, and by the
// mouse wheel over it. A press that moves farther than the drag threshold
// becomes a scroll and no longer clicks the button it began on. Scrolling
// is in layout units; listeners hear every change of position.
class ScrollView : public Component {
 public:
  using Listener = std::function<void(Vec2)>;

  RectTransform* content = nullptr;
  // Of the speed, what is left after a second of coasting.
  float decelerationRate = 0.135f;
  // Layout units a wheel notch scrolls.
  float wheelStep = 160.0f;
  // Screen pixels a press moves before it is a drag.
  float dragThreshold = 10.0f;

  void AddOnValueChanged(Listener listener) { onValueChanged_.push_back(std::move(listener)); }

  // While off, the pointer and the wheel do nothing and coasting stops (an
  // automatic scroll is running).
  void SetInputEnabled(bool on);
  bool InputEnabled() const { return inputEnabled_; }
  bool IsDragging() const { return dragging_; }
  // Layout units a second, up positive.
  float Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = 0.0f; }

  // The content's anchored y, and its bounds: from MinY() (the top of the
  // content in view) to 0 (its bottom in view).
  float ContentY() const;
  float MinY() const;
  // Clamped; listeners hear it when it moved.
  void SetContentY(float y);
  // Tell listeners the content moved (it was moved from outside).
  void NotifyMoved();

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  UiEventSystem* Events() const;
  bool OverView(Vec2 screen) const;
  void Coast(float dt);

  std::vector<Listener> onValueChanged_;
  bool inputEnabled_ = true;
  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 pressAt_{};
  Vec2 lastAt_{};
  float velocity_ = 0.0f;
};

}  // namespace engine
