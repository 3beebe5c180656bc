/*
 * Gives each frame a start time and a show time; StartAt, Started, ShowAt and Shown are called in
 * that order, and the work ShowAt measures sets how early later frames start.
 */
#include "engine/time/FramePacer.h"

#include <algorithm>

namespace engine {

double FramePacer::StartAt(double now, int framesPerSecond) {
  if (framesPerSecond != rate_) {
    rate_ = framesPerSecond;
    period_ = framesPerSecond > 0 ? 1.0 / framesPerSecond : 0.0;
    anchored_ = false;
  }
  if (!anchored_ || period_ <= 0.0) return now;
  return std::max(now, Due() - Lead());
}

void FramePacer::Started(double now) { workStart_ = now; }

double FramePacer::ShowAt(double now) {
  work_[static_cast<std::size_t>(next_)] = std::max(0.0, now - workStart_);
  next_ = (next_ + 1) % kHistory;
  if (period_ <= 0.0) return now;
  if (!anchored_ || now - Due() > period_) {
    anchored_ = true;
    origin_ = now;
    index_ = 0;
    return now;
  }
  return std::max(now, Due());
}

void FramePacer::Shown() {
  if (anchored_) ++index_;
}

double FramePacer::Lead() const {
  const double longest = *std::max_element(work_.begin(), work_.end());
  // Capped at one period: at 50 frames per second, 25 ms of work gives 20 ms, not 26.5.
  return std::min(longest + kMargin, period_);
}

}  // namespace engine
