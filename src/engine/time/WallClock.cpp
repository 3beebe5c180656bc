/*
 * Computes the current time as a base, either the system's or a fixed one, plus an offset that
 * applies in both cases, and converts between epoch seconds and local calendar fields.
 */
#include "engine/time/WallClock.h"

namespace engine {

std::time_t WallClock::Now() const {
  const std::time_t base = fixed_ ? static_cast<std::time_t>(fixedAt_.load()) : SystemNow();
  return base + static_cast<std::time_t>(offset_.load());
}

void WallClock::Fix(std::optional<std::time_t> t) {
  // The time first: a reader that sees the clock fixed sees its time.
  fixedAt_ = t ? static_cast<std::int64_t>(*t) : 0;
  fixed_ = t.has_value();
}

std::time_t WallClock::SystemNow() { return std::time(nullptr); }

WallClock::LocalTime WallClock::Local(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::optional<std::time_t> WallClock::FromLocal(const LocalTime& local) {
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  // A negative value makes mktime work out for itself whether daylight saving is in force at that
  // local time.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return t;
}

}  // namespace engine
