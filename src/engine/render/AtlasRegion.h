#pragma once

#include <string_view>

namespace engine {

// A named picture on a page of a texture atlas: where it lies in pixels, and
// how big it is in the world at scale 1.
struct AtlasRegion {
  std::string_view name;  // lives as long as its atlas
  int page = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  float worldWidth = 0.0f;
  float worldHeight = 0.0f;
};

}  // namespace engine
