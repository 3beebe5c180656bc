#include "engine/time/Clock.h"

namespace engine {

void Clock::Tick(double realSeconds) {
  if (mode_ == Mode::Fixed) {
    delta_ = fixedDelta_;
  } else {
    float d = static_cast<float>(realSeconds);
    if (d < 0.0f) d = 0.0f;
    if (d > kMaxDelta) d = kMaxDelta;
    delta_ = d;
  }
  ++frame_;
  unscaledTime_ += delta_;
  time_ += static_cast<double>(delta_) * timeScale_;
}

}  // namespace engine
