#pragma once

#include <cstddef>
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
  // The largest numbers a level may ask for. Well above any level played,
  // and small enough that shots, goals and scores counted from them stay
  // far inside an int.
  static constexpr int kMaxSteps = 999;
  static constexpr int kMaxGoal = 999;
  static constexpr int kMaxTargetScore = 100000000;
  // A level file is a few kilobytes; one far larger is refused unread.
  static constexpr std::size_t kMaxFileBytes = 4u << 20;
  // The problems of one file listed one by one; the rest are counted.
  static constexpr std::size_t kMaxProblemsListed = 20;

  struct Result {
    std::optional<LevelJSON> level;  // set only when there is no problem
    std::vector<std::string> problems;
    // Faults the game plays through as it always has, each a full line
    // naming the file: a filled cell the grid cannot show in full (column
    // 10 of a row with an even y, or a big bubble reaching past a wall).
    // The game logs them; check-levels counts them as problems, so the
    // levels it passes are played exactly as written.
    std::vector<std::string> warnings;
  };

  // Parses a level's text. `file` names it in the problems; `expectedId`
  // (the number in the file's name), when given, must equal its id.
  static Result Read(std::string_view text, const std::string& file, std::optional<int> expectedId);

  // Read, and then refused too when it CannotBePlayed: what the game and
  // check-levels use.
  static Result ReadForPlay(std::string_view text, const std::string& file, std::optional<int> expectedId);

  // The number N of "level_N.json" (or "level_N"), if the name has that form.
  static std::optional<int> NumberOfFileName(std::string_view name);

  // Why a level that reads well still cannot be played, if it cannot: the
  // cannon would have nothing to shoot (so the level would never end), the
  // goal would be met before a shot, or it could never be met. The game
  // refuses such a level as it refuses a broken file; check-levels lists it.
  static std::optional<std::string> CannotBePlayed(const LevelJSON& level, const std::string& file);

  // Walks the grid's cells row by row, eleven a row, and takes the next
  // unread entry only where it belongs. Empty cells are left out; cells of
  // the last row after its last entry are not made. Always ends: it visits
  // at most the rows up to the largest row of any entry.
  static std::vector<LevelCell> Cells(const LevelJSON& level);
};

}  // namespace game
