#include "engine/time/Clock.h"

namespace engine {

void Clock::Tick(double realSeconds) {
  if (mode_ == Mode::Fixed) {
    delta_ = fixedDelta_;
  } else {
    // Written so a NaN from a broken timer counts as no time at all.
    double d = realSeconds > 0.0 ? realSeconds : 0.0;
    if (d > kMaxDelta) d = kMaxDelta;
    delta_ = static_cast<float>(d);
  }
  ++frame_;
  unscaledTime_ += delta_;
  time_ += static_cast<double>(delta_) * timeScale_;
}

}  // namespace engine
