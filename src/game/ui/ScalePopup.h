#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"

namespace game {

// The springy entrance of a popup window: each time it is shown its scale
// swings 0.98 -> 1.02 -> 0.99 -> 1.01 -> 1 over timeScale seconds.
class ScalePopup : public engine::Component {
 public:
  float timeScale = 0.3f;

  const engine::AnimationCurve& Curve() const { return animationScale; }

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  engine::Routine Entrance();

  engine::AnimationCurve animationScale;
};

}  // namespace game
