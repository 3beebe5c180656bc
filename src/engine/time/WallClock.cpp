#include "engine/time/WallClock.h"

namespace engine {
namespace {

std::optional<std::time_t>& Fixed() {
  static std::optional<std::time_t> fixed;
  return fixed;
}

std::int64_t& Offset() {
  static std::int64_t offset = 0;
  return offset;
}

}  // namespace

std::time_t WallClock::Now() {
  const std::time_t base = Fixed() ? *Fixed() : std::time(nullptr);
  return base + static_cast<std::time_t>(Offset());
}

void WallClock::Move(std::int64_t seconds) { Offset() += seconds; }

std::int64_t WallClock::Moved() { return Offset(); }

void WallClock::Fix(std::optional<std::time_t> t) { Fixed() = t; }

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
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return t;
}

}  // namespace engine
