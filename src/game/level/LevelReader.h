#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/LevelCell.h"
#include "game/level/LevelJSON.h"

namespace game {

// Reads and checks level files. The game and `morvelinta check-levels` use the
// same reader, so a file that passes the check is one the game can play.
class LevelReader {
 public:
  // Rows beyond this are refused: no level needs them, and a typo there would
  // make the grid enormous.
  static constexpr int kMaxRows = 400;

  struct Result {
    std::optional<LevelJSON> level;  // set only when there is no problem
    std::vector<std::string> problems;
  };

  // Parses a level's text. `file` names it in the problems; `expectedId`
  // (the number in the file's name), when given, must equal its id.
  static Result Read(std::string_view text, const std::string& file, std::optional<int> expectedId);

  // The number N of "level_N.json" (or "level_N"), if the name has that form.
  static std::optional<int> NumberOfFileName(std::string_view name);

  // Walks the grid's cells row by row, eleven a row, and takes the next
  // unread entry only where it belongs. Empty cells are left out; cells of
  // the last row after its last entry are not made. Always ends: it visits
  // at most the rows up to the largest row of any entry.
  static std::vector<LevelCell> Cells(const LevelJSON& level);
};

}  // namespace game
