#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;
class TweenAwaiter;

enum class LoopType : std::uint8_t {
  Restart,  // every loop starts again from the start value
  Yoyo,     // every other loop plays backwards
};

// A handle to a tween of the TweenManager. Copies are cheap and all name the
// same tween. Once the tween has finished or been killed the handle is stale:
// IsActive() is false and every call does nothing, even after the pooled slot
// has been given to another tween. A default handle is stale from the start.
//
// The setters return the handle, so a tween reads as one line:
//   tweens.Scale(icon, 1.0f, 0.5f).SetEase(Ease::OutBounce).OnComplete([this] { Ready(); });
// Inside a Routine, `co_await tween;` waits until it has finished or been
// killed (see TweenAwaiter). Handles must not outlive their manager.
//
// Timing: a tween made during frame N starts counting at frame N + 1, so a
// 1 s tween made at frame N ends at frame N + 60 of the fixed clock, the same
// frame a Seconds(1) wait begun at N resumes. Start values (a move's start,
// a getter's value) are read when the tween starts, that is after its delay.
// Callbacks fire in this order within a frame: OnStart, then OnUpdate (every
// frame the tween advances, the last one included), OnStepComplete (each loop
// end), OnComplete (once, at the end).
class Tween {
 public:
  Tween() = default;

  // Not yet finished or killed.
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  // One loop, without the delay.
  float Duration() const;
  // Seconds advanced since the delay ended, over all loops (0 for a tween
  // inside a sequence: the sequence keeps the time).
  float Elapsed() const;

  // Without a call, a tween takes the manager's default ease (OutQuad unless
  // changed) and a sequence Linear.
  Tween SetEase(Ease ease) const;
  // Back's overshoot or Elastic's amplitude, and Elastic's period.
  Tween SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f) const;
  // A curve of our own: progress in [0, 1] to eased progress.
  Tween SetEase(std::function<float(float)> curve) const;
  Tween SetDelay(float seconds) const;
  // loops < 0: forever (until killed); 0 counts as 1.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // The end value (or a path's waypoints) is an offset from the start value.
  Tween SetRelative(bool relative = true) const;
  // Values are rounded to whole numbers (a score counting up).
  Tween SetSnapping(bool snap = true) const;
  // Runs on unscaled time: goes on while the game is paused by a time scale of 0.
  Tween SetIgnoreTimeScale(bool ignore = true) const;
  // The object whose KillTarget kills this tween. Node tweens target their
  // node; a getter/setter tween has none until given one.
  Tween SetTarget(const void* target) const;

  Tween OnStart(std::function<void()> fn) const;
  Tween OnUpdate(std::function<void()> fn) const;
  Tween OnStepComplete(std::function<void()> fn) const;
  Tween OnComplete(std::function<void()> fn) const;

  // Without complete the tween stops where it is and fires nothing; with
  // complete it jumps to its end (the end of the current loop for endless
  // loops), fires OnUpdate and OnComplete, and is gone. Killing a tween that
  // sits in a sequence takes it out; the sequence goes on without it.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }
  void Pause() const;
  void Play() const;

  TweenAwaiter operator co_await() const;

  bool operator==(const Tween&) const = default;

 protected:
  friend class TweenManager;
  friend class TweenAwaiter;
  Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}

  TweenManager* manager_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
