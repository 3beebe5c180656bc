#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/CampaignPlan.h"
#include "game/level/LevelJSON.h"

namespace app {

// Lays out one level of the campaign from its band in the plan: the grid's
// shape and colours, its dogs or diamonds, its special bubbles, rotation.
// The same plan, seed, level and attempt give the same level. The shot limit
// and star scores are left for calibration to set.
class LevelGenerator {
 public:
  // The bubble type id of a special kind by its name in the plan, for a
  // colour where the kind has colours; empty for an unknown name.
  static std::optional<int> KindId(const std::string& kind, int colour);
  // True for the kinds that hold a dog to free.
  static bool IsDogKind(const std::string& kind);

  // level: as players count (1 is the first). A later attempt lays out
  // another level of the same band, a little easier from the third on.
  static game::LevelJSON Make(const CampaignPlan& plan, int level, int attempt, std::uint64_t seed);

  // The level's text in the level files' own layout: the record's fields on
  // the first line, then the 11 leading entries and every cell of every row,
  // one a line, row by row.
  static std::string Text(const game::LevelJSON& level);
};

}  // namespace app
