/*
 * Maps an entry's growing play time onto a position in its animation, and puts a reused entry back
 * to its starting values.
 */
#include "engine/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float TrackEntry::AnimationTime() const {
  const double d = animation_->Duration();
  if (d <= 0.0) return 0.0f;
  if (!loop_) return static_cast<float>(std::min(trackTime_, d));
  // Wraps the time: 5 seconds into a 2 second loop poses second 1.
  return static_cast<float>(std::fmod(trackTime_, d));
}

void TrackEntry::Reset(const Animation& animation, int track, bool loop, double delay) {
  animation_ = &animation;
  track_ = track;
  loop_ = loop;
  timeScale_ = 1.0f;
  delay_ = delay > 0.0 ? delay : 0.0;
  trackTime_ = 0.0;
  nextTrigger_ = 0.0;
  loopCount_ = 0;
  started_ = false;
  advanced_ = false;
  next_ = nullptr;
}

}  // namespace engine
