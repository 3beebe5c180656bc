#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// A UI rectangle placed by an anchored position (layout units from its
// anchor), which an anchored-move tween can drive. The ui module implements it.
class AnchoredRect {
 public:
  virtual ~AnchoredRect() = default;
  virtual Vec2 AnchoredPosition() const = 0;
  virtual void SetAnchoredPosition(Vec2 position) = 0;
  // As Fadable::TweenTarget: a component returns its Node.
  virtual const void* TweenTarget() const { return this; }
};

}  // namespace engine
