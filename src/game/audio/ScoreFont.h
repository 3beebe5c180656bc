#pragma once

#include <string>

#include "engine/core/Rgba.h"

namespace game {

// How a score text is drawn: the face, and the fill and outline colours.
struct ScoreFont {
  std::string face;
  engine::Rgba fill;
  engine::Rgba outline{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace game
