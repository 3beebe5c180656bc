#pragma once

#include <vector>

#include "game/level/BubbleData.h"
#include "game/level/TargetBubbles.h"

namespace game {

// The record of one level file. Kept as a plain value: the session copies it.
struct LevelJSON {
  // A level's bubbles begin with one row's worth of entries the loader skips.
  static constexpr int kSkippedEntries = 11;
  static constexpr int kColumns = 11;

  int id = 0;
  int steps_num = 0;
  std::vector<int> target_scores;
  TargetBubbles target_bubbles;
  std::vector<BubbleData> bubbles;

  bool operator==(const LevelJSON&) const = default;
};

}  // namespace game
