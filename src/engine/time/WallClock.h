#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <optional>

namespace engine {

// The device's local date and time, for what counts in days and hours (the
// lives countdown) rather than in game time. Like the game clock it is made
// by the composition root and handed to what reads it: the system's clock in
// the game, one stopped at a set time in tests and the scripted driver.
// Now() may be read from a worker thread (the analytics log) while the main
// thread sets it.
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

  // The system's clock, or one stopped at fixedAt.
  explicit WallClock(std::optional<std::time_t> fixedAt = std::nullopt) { Fix(fixedAt); }
  WallClock(const WallClock&) = delete;
  WallClock& operator=(const WallClock&) = delete;

  // Seconds since the epoch.
  std::time_t Now() const;
  LocalTime LocalNow() const { return Local(Now()); }

  // Stops the clock at t, or lets it follow the system's clock again.
  void Fix(std::optional<std::time_t> t);
  // Moves the device's date and time by this many seconds (either way), as a
  // player changing the phone's clock would; it adds up, fixed or not.
  void Move(std::int64_t seconds) { offset_ += seconds; }
  std::int64_t Moved() const { return offset_; }

  // The system's own seconds since the epoch, for a reader with no clock at hand.
  static std::time_t SystemNow();
  static LocalTime Local(std::time_t t);
  // Seconds since the epoch of a local time; nothing when it is not one.
  static std::optional<std::time_t> FromLocal(const LocalTime& local);

 private:
  std::atomic<bool> fixed_{false};
  std::atomic<std::int64_t> fixedAt_{0};
  std::atomic<std::int64_t> offset_{0};
};

}  // namespace engine
