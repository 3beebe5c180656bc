#pragma once

#include <string>
#include <utility>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Text in its rectangle: lines split at '\n', each fontSize layout units
// high, the block centred top to bottom and aligned left, centre or right.
// It is drawn in the game's one font; text does not turn with its node.
class UiText : public Graphic {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  // Line height in layout units.
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }

  TextAlign Alignment() const { return alignment_; }
  void SetAlignment(TextAlign alignment) { alignment_ = alignment; }

  void Draw(DrawList& list, const UiDrawContext& context) const override;

 private:
  std::string text_;
  float fontSize_ = 40.0f;
  TextAlign alignment_ = TextAlign::Centre;
};

}  // namespace engine
