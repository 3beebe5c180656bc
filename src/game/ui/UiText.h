#pragma once

#include <string>
#include <utility>

#include "engine/core/Rgba.h"
#include "engine/scene/Component.h"

namespace game {

// A line of text on the play field: what it says, how tall it stands (world
// units at scale 1) and its colours. Drawing it is the renderer's job.
class UiText : public engine::Component {
 public:
  static constexpr float kDefaultHeight = 0.34f;
  static constexpr engine::Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Rgba kInkOutline{0.1f, 0.15f, 0.3f, 0.9f};

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float Height() const { return height_; }
  void SetHeight(float height) { height_ = height; }
  engine::Rgba Fill() const { return fill_; }
  engine::Rgba Outline() const { return outline_; }
  void SetColours(engine::Rgba fill, engine::Rgba outline) {
    fill_ = fill;
    outline_ = outline;
  }

 private:
  std::string text_;
  float height_ = kDefaultHeight;
  engine::Rgba fill_ = kWhite;
  engine::Rgba outline_ = kInkOutline;
};

}  // namespace game
