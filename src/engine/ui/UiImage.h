#pragma once

#include <string>
#include <utility>

#include "engine/ui/Graphic.h"
#include "engine/ui/SliceBorders.h"

namespace engine {

// A picture from the atlas stretched over its rectangle, or, without one, a
// plain rectangle of its colour (dark overlays, backdrops). With slice
// borders the corners keep their size and the rest stretches, for panels
// and buttons of any size.
class UiImage : public Graphic {
 public:
  // The atlas region's name; empty: a plain rectangle.
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string region) { sprite_ = std::move(region); }

  SliceBorders Borders() const { return borders_; }
  void SetBorders(SliceBorders borders) { borders_ = borders; }

  // Sizes the rectangle to the sprite's own size: its atlas pixels over the
  // canvas's art pixels per unit. False, with a log line, when there is no
  // sprite, no atlas on the canvas or no such region; the size is kept.
  bool SetNativeSize();

  void Draw(DrawList& list, const UiDrawContext& context) const override;

 private:
  std::string sprite_;
  SliceBorders borders_{};
  mutable bool bordersWarned_ = false;
};

}  // namespace engine
