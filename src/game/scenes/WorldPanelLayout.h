#pragma once

#include "engine/core/Vec2.h"

namespace game {

// The world map's layout values, as a designer would set them: ten levels a
// page on a path that winds up it, and a land for a run of pages.
class WorldPanelLayout {
 public:
  static constexpr int kLevelsPerPage = 10;
  static constexpr int kPagesPerLand = 12;
  // How far (layout units) the path swings either side of the page's middle.
  static constexpr float kPathSwing = 210.0f;

  // Button i of a page: x from the page's middle, and y as the fraction of
  // the page's height from its bottom (the page is as tall as the screen).
  static engine::Vec2 ButtonPoint(int i);
};

}  // namespace game
