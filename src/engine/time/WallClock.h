#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

namespace engine {

// The device's local date and time, for what counts in days and hours (the
// lives countdown) rather than in game time. Tests fix it.
class WallClock {
 public:
  struct LocalTime {
    int year;
    int month;  // 1..12
    int day;    // 1..31
    int hour;
    int minute;
    int second;
  };

  // Seconds since the epoch.
  static std::time_t Now();
  static LocalTime Local(std::time_t t);
  static LocalTime LocalNow() { return Local(Now()); }
  // Seconds since the epoch of a local time; nothing when it is not one.
  static std::optional<std::time_t> FromLocal(const LocalTime& local);

  // Fixes Now() for tests; nothing restores the real clock.
  static void Fix(std::optional<std::time_t> t);
  // Moves the device's date and time by this many seconds (either way), as a
  // player changing the phone's clock would; it adds up, fixed or not.
  static void Move(std::int64_t seconds);
  static std::int64_t Moved();
};

}  // namespace engine
