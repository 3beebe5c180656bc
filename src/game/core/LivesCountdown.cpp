/*
 * Works out how many lives have come back since a stored moment, and converts the texts around it:
 * the countdown shown and the stored date. It keeps no state; the caller passes in both moments
 * and the life count and gets the outcome in a Result.
 */
#include "game/core/LivesCountdown.h"

#include <cstdio>

#include "engine/time/WallClock.h"
#include "game/core/Constants.h"

namespace game {

LivesCountdown::Result LivesCountdown::Compute(std::time_t last, std::time_t now, int timePerLife, int lifeCount) {
  Result r;
  if (timePerLife <= 0) timePerLife = kDefaultTimePerLife;
  r.last = last;
  const long long elapsed = static_cast<long long>(now) - static_cast<long long>(last);
  long long sinceLast = elapsed;
  if (elapsed < 0) {
    // The clock went back: no life is removed, and the wait starts again.
    r.last = now;
    r.moved = true;
    sinceLast = 0;
  } else {
    r.earned = static_cast<int>(elapsed / timePerLife);
    if (r.earned != 0) {
      // Moves on by whole lives only, so the remainder still counts. With 900 seconds per life and
      // 2000 elapsed, earned is 2, last moves 1800 and secondsLeft is 700.
      r.last = last + static_cast<std::time_t>(static_cast<long long>(r.earned) * timePerLife);
      r.moved = true;
    }
    sinceLast = elapsed - static_cast<long long>(r.earned) * timePerLife;
  }
  const bool full = static_cast<long long>(lifeCount) + r.earned >= Constants::MAX_LIFE;
  r.secondsLeft = full ? 0 : static_cast<int>(timePerLife - sinceLast);
  return r;
}

std::string LivesCountdown::Text(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[16];
  // The minutes wrap at 60: 3725 seconds gives "02:05".
  std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
  return text;
}

std::optional<std::time_t> LivesCountdown::ParseDate(const std::string& text) {
  engine::WallClock::LocalTime t{};
  char end = 0;
  // The last %c matches only if something follows the seconds, even a space; that makes 7
  // conversions, and the text is refused.
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &t.month, &t.day, &t.year, &t.hour, &t.minute, &t.second,
                  &end) != 6) {
    return std::nullopt;
  }
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second > 60) {
    return std::nullopt;
  }
  return engine::WallClock::FromLocal(t);
}

}  // namespace game
