#pragma once

#include <string>

namespace engine {

// The house banner on screen, as the game's UI draws it at the bottom.
struct HouseBannerStrip {
  std::string unitId;
  std::string headline;
  float widthPixels = 0.0f;
  float heightPixels = 0.0f;
};

}  // namespace engine
