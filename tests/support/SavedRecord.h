#pragma once

#include <ctime>
#include <string>

#include "game/core/SaveLoadData.h"

namespace testing_support {

// A player's record as an earlier run of the game left it in a data folder
// (Base64 of its JSON with the digest beside it), for a run to start from.
void WriteRecord(const std::string& dataDir, const game::SaveLoadData& record);
// A fresh record with `lives` lives, the next life counted from `lastLife`
// (device time), and levels 0 to levelMax - 1 won with the stars of `stars`
// (cycled; empty: none).
game::SaveLoadData Record(int lives, std::time_t lastLife, int levelMax = 0, const std::string& stars = "");
// The game's text of a device time.
std::string DateText(std::time_t t);

}  // namespace testing_support
