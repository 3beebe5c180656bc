#include "engine/render/FrameRateCounter.h"

#include <cmath>

namespace engine {

void FrameRateCounter::Tick(double frameSeconds) {
  if (!(frameSeconds > 0.0)) return;  // a paused or broken clock says nothing about the rate
  ++frames_;
  seconds_ += frameSeconds;
  // A small slack so that thirty steps of 1/60 s, which add up to a hair
  // under half a second, close the window.
  if (seconds_ + 1e-9 < kWindowSeconds) return;
  rate_ = frames_ / seconds_;
  text_ = std::to_string(static_cast<long>(std::lround(rate_))) + " fps";
  frames_ = 0;
  seconds_ = 0.0;
}

void FrameRateCounter::Submit(DrawList& list, const RenderView& view) const {
  if (!visible_) return;
  const float unit = 1.0f / view.PixelsPerUnit();  // world units of one pixel
  const float height = kTextPixels * unit;
  const float margin = 8.0f * unit;
  // In the bottom right corner: a game's bar of scores and buttons runs
  // along the top, and the corner under it is where play happens.
  const Vec2 botRight{view.centre.x + view.HalfWidth(), view.centre.y - view.halfHeight};
  // A dark plate under the line keeps it readable over sky and bubbles; with a detail line it
  // grows upwards, wide enough for a renderer's name.
  const bool detail = !detail_.empty();
  const float lineStep = height * 1.15f;
  const Vec2 plate{height * (detail ? 5.6f : 4.2f), height * 1.4f + (detail ? lineStep : 0.0f)};
  const Vec2 plateCentre = botRight + Vec2{-margin - plate.x * 0.5f, margin + plate.y * 0.5f};
  list.AddRoundedRect(kOrder, plateCentre, plate, height * 0.3f, 0.0f, Rgba{0.0f, 0.0f, 0.0f, 0.6f});
  const Vec2 rateAt = plateCentre + Vec2{-plate.x * 0.5f + height * 0.35f, detail ? lineStep * 0.5f : 0.0f};
  list.AddText(kOrder, text_, rateAt, height, Rgba{1.0f, 1.0f, 1.0f, 1.0f}, TextAlign::Left);
  if (detail) {
    list.AddText(kOrder, detail_, rateAt - Vec2{0.0f, lineStep}, height, Rgba{1.0f, 1.0f, 1.0f, 1.0f}, TextAlign::Left);
  }
}

}  // namespace engine
