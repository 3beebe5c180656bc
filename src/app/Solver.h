#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace app {

class PlaySession;

// One play of a level by the solver bot.
struct SolveResult {
  int level = 0;  // as players count levels, from 1
  std::uint64_t seed = 0;
  bool won = false;
  int shots = 0;  // shots fired
  int score = 0;
  int stars = 0;
  // The commands it played, in the `play` script's words.
  std::vector<std::string> script;
  // Shots left after each shot had played out (bonus and minus-shot bubbles
  // included): what calibration reads to tell which shot limits it would win.
  std::vector<int> bulletsAfterShot;
  bool timedOut = false;  // a turn did not end in time
  // Set when the cannon refused the aim the bot picked (it fired nothing):
  // the play stopped there.
  std::string refusal;
};

// The bot that plays a level through the real game: it sees the grid, the
// cannon's bubble and the next one, asks the cannon where each aim would
// land, and picks a shot (and whether to swap first) by looking two shots
// ahead at what they clear and drop, the dogs they free and the diamonds
// they uncover. Its reading of the grid is only a guess at what is good;
// what happens is decided by the game, so its script replays through `play`.
class Solver {
 public:
  // Turns the bot gives a level before it stops.
  static constexpr int kMaxTurns = 300;

  // Plays the level already started in session until it is over.
  static SolveResult Play(PlaySession& session, int level, std::uint64_t seed);

  // The bot's next shot in a session whose cannon can fire: whether to swap
  // first, and the world point to aim at (as `play` reads it).
  struct Shot {
    bool swap = false;
    engine::Vec2 aim{};
  };
  static Shot Choose(const PlaySession& session);
  // The result as the one JSON line `morvelinta solve` prints.
  static std::string JsonLine(const SolveResult& result);
};

}  // namespace app
