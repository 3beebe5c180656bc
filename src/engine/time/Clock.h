#pragma once

#include <cstdint>

namespace engine {

// The one game clock. Headless it advances a fixed 1/60 s a frame, so runs are
// exactly repeatable; in a window it follows real time, with the delta clamped
// so a stall (a dragged window, a breakpoint) does not fling the game forward.
class Clock {
 public:
  enum class Mode { Fixed, Real };

  static constexpr float kFixedDelta = 1.0f / 60.0f;
  static constexpr float kMaxDelta = 0.1f;

  explicit Clock(Mode mode = Mode::Fixed, float fixedDelta = kFixedDelta) : mode_(mode), fixedDelta_(fixedDelta) {}

  // Starts a new frame. realSeconds is the measured time since the last frame;
  // it is ignored in fixed mode, and in real mode held to [0, kMaxDelta].
  void Tick(double realSeconds = 0.0);

  Mode GetMode() const { return mode_; }
  float DeltaTime() const { return delta_ * timeScale_; }
  float UnscaledDeltaTime() const { return delta_; }
  double Time() const { return time_; }
  double UnscaledTime() const { return unscaledTime_; }
  std::uint64_t FrameCount() const { return frame_; }

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

 private:
  Mode mode_;
  float fixedDelta_;
  float delta_ = 0.0f;
  float timeScale_ = 1.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
