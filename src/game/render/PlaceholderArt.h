#pragma once

#include <string_view>

#include "engine/core/Rgba.h"
#include "engine/render/DrawList.h"

namespace game {

// How a picture missing from the atlas stands in, so the game stays readable
// without its art: bubbles and dogs as discs in their colour, everything
// else as a rounded block in a colour of its kind.
class PlaceholderArt {
 public:
  // The fill of colour number 0..6 (blue, red, yellow, green, pink, purple,
  // sky blue); grey for any other.
  static engine::Rgba BubbleColour(int colour);
  // The colour number a skin name starts with ("blue_sky_add_3" -> 6), or -1.
  static int ColourOfSkin(std::string_view skin);

  static engine::DrawList::Placeholder Look(std::string_view region);
};

}  // namespace game
