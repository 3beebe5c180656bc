#pragma once

#include <string>

#include "engine/render/FrameRateCounter.h"

namespace engine {
class Runtime;
}

namespace app {

// The keys a developer uses while the game runs: F3 shows or hides the
// frame-rate counter (and the renderer, in a window), F5 loads the active scene again (its objects are
// built afresh; what survives scene loads stays).
class DevelopmentAids {
 public:
  // Reads this frame's keys; call between frames, after the events. True
  // when the scene was loaded again.
  bool HandleKeys(engine::Runtime& runtime);
  // One frame has passed that took this many seconds.
  void Tick(double frameSeconds) { counter_.Tick(frameSeconds); }
  const engine::FrameRateCounter& Counter() const { return counter_; }
  // The counter's box names the renderer that draws the window too.
  void ShowRenderer(const std::string& name) { counter_.SetDetail(name); }

 private:
  engine::FrameRateCounter counter_;
};

}  // namespace app
