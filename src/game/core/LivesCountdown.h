#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace game {

// The arithmetic of lives coming back over time, on the device's clock:
// one life every timePerLife seconds from the stored moment, also while
// the game is closed. The map applies it; the rest only reads it.
class LivesCountdown {
 public:
  static constexpr int kDefaultTimePerLife = 900;

  struct Result {
    int earned = 0;        // whole lives that came back since the stored moment
    std::time_t last = 0;  // the moment the next life counts from
    int secondsLeft = 0;   // to the next life; 0 when the lives are full
    bool moved = false;    // last differs from the stored moment
  };

  // What the time since the stored moment gives a player holding lifeCount
  // lives. The remainder of the time counts towards the next life. A device
  // clock set before the stored moment gives nothing and takes nothing: the
  // next life counts from now, so the wait never exceeds timePerLife.
  static Result Compute(std::time_t last, std::time_t now, int timePerLife, int lifeCount);

  // "MM:SS" of a number of seconds (hours are not shown).
  static std::string Text(int seconds);
  // The stored moment's text ("12/17/2026 17:55:02", local time); nothing
  // when it is not one.
  static std::optional<std::time_t> ParseDate(const std::string& text);
};

}  // namespace game
