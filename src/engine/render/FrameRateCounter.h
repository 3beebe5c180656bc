#pragma once

#include <string>
#include <utility>

#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"

namespace engine {

// The development aid that shows how fast frames come: frames per second,
// the mean over each half second, drawn small in the bottom-right corner when
// shown. It is fed the length of every frame, so the window's loop gives it
// real time and a headless run its fixed steps.
class FrameRateCounter {
 public:
  static constexpr double kWindowSeconds = 0.5;
  static constexpr int kOrder = 30000;         // over everything the game draws
  static constexpr float kTextPixels = 22.0f;  // height of the line on screen

  // One frame has passed that took this many seconds.
  void Tick(double frameSeconds);
  // The mean rate over the last full half second; 0 until one has passed.
  double FramesPerSecond() const { return rate_; }
  // What is drawn: "60 fps", or "-- fps" before the first half second.
  const std::string& Text() const { return text_; }

  // A second line under the rate, such as the renderer that draws the window; none when empty.
  void SetDetail(std::string detail) { detail_ = std::move(detail); }
  const std::string& Detail() const { return detail_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  void Toggle() { visible_ = !visible_; }

  // Adds the counter to a frame's list, if shown.
  void Submit(DrawList& list, const RenderView& view) const;

 private:
  bool visible_ = false;
  int frames_ = 0;
  double seconds_ = 0.0;
  double rate_ = 0.0;
  std::string text_ = "-- fps";
  std::string detail_;
};

}  // namespace engine
