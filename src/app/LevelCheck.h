#pragma once

#include <cstdio>
#include <string>

namespace app {

// `morvelinta check-levels`: reads every level_*.json of a folder with the
// game's own reader, prints each problem (a level that reads well but that
// the game would refuse to play is one too, and so is a cell the game would
// show cut by the screen's edge), then "N levels checked, M problems".
class LevelCheck {
 public:
  // 0 when every level is sound, 1 otherwise.
  static int Run(const std::string& dir, std::FILE* out);
};

}  // namespace app
