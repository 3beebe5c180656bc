#pragma once

#include <string>

#include "engine/anim/Animation.h"

namespace engine {

// One animation playing, or queued, on a track of an AnimationState.
// The state owns entries and reuses them: a pointer stays good until the
// entry's end notice (or, for a queued entry, until it is dropped).
class TrackEntry {
 public:
  int TrackIndex() const { return track_; }
  const Animation& GetAnimation() const { return *animation_; }
  const std::string& AnimationName() const { return animation_->Name(); }
  float Duration() const { return animation_->Duration(); }

  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // This entry's own speed, on top of the state's; 0 holds it.
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  // Seconds still to wait before it starts: on an empty track from when it was
  // added, on a busy one from when the entry before it completes.
  float Delay() const { return static_cast<float>(delay_); }
  // Seconds played since it started, at its own speed; keeps growing past the
  // end and across loops.
  double TrackTime() const { return trackTime_; }
  // The time within the animation that Apply poses.
  float AnimationTime() const;
  // Completions so far: each loop of a looping entry, once for a single play.
  int LoopCount() const { return loopCount_; }
  bool IsComplete() const { return loopCount_ > 0; }
  // Started playing (its delay is over and it is the track's current entry).
  bool HasStarted() const { return started_; }
  // The entry queued after this one, if any.
  TrackEntry* Next() const { return next_; }

 private:
  friend class AnimationState;

  enum class Life { Free, Queued, Current, Retired };

  void Reset(const Animation& animation, int track, bool loop, double delay);

  const Animation* animation_ = nullptr;
  int track_ = 0;
  bool loop_ = false;
  float timeScale_ = 1.0f;
  double delay_ = 0.0;
  double trackTime_ = 0.0;
  // Track time of this entry at which its queued successor begins its delay.
  double nextTrigger_ = 0.0;
  int loopCount_ = 0;
  bool started_ = false;
  bool advanced_ = false;
  TrackEntry* next_ = nullptr;
  Life life_ = Life::Free;
};

}  // namespace engine
