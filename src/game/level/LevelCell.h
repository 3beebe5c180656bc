#pragma once

#include "game/level/BubbleData.h"

namespace game {

// A cell the level fills: its grid index (row * 11 + column) and its entry.
struct LevelCell {
  int index = 0;
  BubbleData data;

  bool operator==(const LevelCell&) const = default;
};

}  // namespace game
