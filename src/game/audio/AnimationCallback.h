#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "game/core/SoundType.h"

namespace game {

// Sits on an animated object so the animation's events can play sounds and
// call back into the screen that owns it.
class AnimationCallback : public engine::Component {
 public:
  // Set by the layout; may be empty.
  std::function<void()> animationCallback;

  void DoAnimationCallback() {
    if (animationCallback) animationCallback();
  }
  void PlaySound(SoundType type);
};

}  // namespace game
