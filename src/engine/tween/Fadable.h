#pragma once

namespace engine {

// Something with an alpha a fade tween can drive: a UI group, an image, a
// sprite. The render and ui modules implement it.
class Fadable {
 public:
  virtual ~Fadable() = default;
  virtual float Alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
  // What TweenManager::KillTarget must be called with to stop fades of this
  // object. A component returns its Node, whose teardown kills its tweens.
  virtual const void* TweenTarget() const { return this; }
};

}  // namespace engine
