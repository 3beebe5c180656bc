/*
 * Splits the text at newlines and hands each non-empty line to the draw list at its own canvas
 * point, stepping down by the font size.
 */
#include "engine/ui/UiText.h"

#include <cmath>
#include <string_view>

#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiText::Draw(DrawList& list, const UiDrawContext& context) const {
  const RectTransform* rect = Rect();
  if (rect == nullptr || text_.empty() || fontSize_ <= 0.0f) return;
  Rgba tint = Colour();
  tint.a *= context.alpha;
  if (tint.a <= 0.0f) return;
  const UiRect r = rect->Rect();
  const float height = fontSize_ * std::fabs(context.toCanvas.ScaleY());
  if (height <= 0.0f) return;

  std::size_t lines = 1;
  for (const char c : text_) lines += c == '\n' ? 1 : 0;
  const float x = alignment_ == TextAlign::Left ? r.XMin() : alignment_ == TextAlign::Right ? r.XMax() : r.Centre().x;
  // Starts half the block above the centre: three lines of size 40 around 0 sit at 40, 0 and -40.
  float y = r.Centre().y + (static_cast<float>(lines) - 1.0f) * fontSize_ * 0.5f;
  std::string_view rest = text_;
  while (true) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    // An empty line draws nothing but still takes its step down.
    if (!line.empty()) list.AddText(context.order, line, context.toCanvas.Apply({x, y}), height, tint, alignment_);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
    y -= fontSize_;
  }
}

}  // namespace engine
