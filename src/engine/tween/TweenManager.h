#pragma once

#include "engine/time/Clock.h"

namespace engine {

// Placeholder until the tween module lands: the runtime's contract only.
class TweenManager {
 public:
  explicit TweenManager(const Clock& clock) : clock_(clock) {}
  // Advances every running tween by the clock's scaled delta.
  void Step() {}
  // Kills every tween whose target is this object, without completing them.
  void KillTarget(const void* /*target*/) {}

 private:
  const Clock& clock_;
};

}  // namespace engine
