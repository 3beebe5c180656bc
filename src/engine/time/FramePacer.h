#pragma once

#include <array>
#include <cstdint>

namespace engine {

// When frames start their work and when they are shown, at a steady rate. Frame k is shown at
// the first frame's time plus k periods, counted from one fixed start, so neither rounding nor a
// sleep's lateness adds up into a rate above or below the target, and a late frame is made up.
// Each frame's work starts just early enough to be done when it is due (the longest work of the
// last frames, and a margin): so frames are shown on time even though their work varies, and
// what one shows is no older than that work. Times are seconds on the caller's clock.
class FramePacer {
 public:
  static constexpr int kHistory = 30;        // frames whose work sets the lead
  static constexpr double kMargin = 0.0015;  // seconds of lead beyond the longest work

  // When the next frame's work should start: at once for the first frame after a (re)start.
  // A new rate starts the schedule afresh.
  double StartAt(double now, int framesPerSecond);
  // The frame's work starts now.
  void Started(double now);
  // The frame's work is done now: when to show it (now or later). More than a period behind
  // (a stall, a dragged window), the schedule starts afresh from now rather than rush.
  double ShowAt(double now);
  // The frame was shown; the next is due a period after this one was due.
  void Shown();

  // How long before a frame is due its work starts.
  double Lead() const;

 private:
  double Due() const { return origin_ + static_cast<double>(index_) * period_; }

  int rate_ = 0;
  double period_ = 0.0;
  bool anchored_ = false;
  double origin_ = 0.0;     // when the frame of index 0 was shown
  std::int64_t index_ = 0;  // the frame being made, counted from the origin
  double workStart_ = 0.0;
  std::array<double, kHistory> work_{};
  int next_ = 0;
};

}  // namespace engine
