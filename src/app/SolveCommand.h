#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/level/LevelJSON.h"

namespace app {

struct SolveResult;

// `morvelinta solve`: the solver bot plays a level, one JSON line a run.
class SolveCommand {
 public:
  static int Main(const std::vector<std::string>& args, std::FILE* out);
  static std::string Usage();

  // One play of a level by the bot with a seed, in a fresh headless game
  // (as `play --seed` starts one). With a record the level is played from
  // it, else from the assets' level file. `quickEnding`: the level's end is
  // settled without its show (Gameplay::settleEndingsAtOnce), to the same
  // result and score; for plays whose script is never replayed.
  static SolveResult PlayOnce(const std::string& assetsDir, int levelIndex, const game::LevelJSON* record,
                              std::uint64_t seed, bool quickEnding = false);
};

}  // namespace app
