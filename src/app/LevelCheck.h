#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "game/level/LevelJSON.h"

namespace app {

// `morvelinta check-levels`: reads every level_*.json of a folder with the
// game's own reader, prints each problem, then "N levels checked, M problems".
class LevelCheck {
 public:
  // 0 when every level is sound, 1 otherwise.
  static int Run(const std::string& dir, std::FILE* out);
  // The problem of a level that reads well but can never be won: a dog level
  // that holds fewer dogs than it asks for.
  static std::optional<std::string> CannotBeWon(const game::LevelJSON& level, const std::string& file);

 private:
  // The level files' other id of the air dog.
  static constexpr int kAirDogAlias = 136;
};

}  // namespace app
