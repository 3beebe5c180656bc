#pragma once

#include <ctime>
#include <optional>

#include "engine/time/WallClock.h"

namespace game {

// What the game keeps for a whole run outside the scene tree: the device's
// wall clock (and, with it, the save record, the settings and the sound
// table as they are moved here). Owned by Game, or by a test that runs a part
// of the game without one; the static accessors of those classes face over the
// current services, so each run starts with its own and nothing needs
// resetting. The newest is the current one until it ends.
class Services {
 public:
  // The system's clock as the device's, or one stopped at deviceTimeFixedAt.
  explicit Services(std::optional<std::time_t> deviceTimeFixedAt = std::nullopt);
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  static Services& Current();
  static bool HasCurrent();

  engine::WallClock& DeviceClock() { return deviceClock_; }

  // The device's time by the current services' clock; the system's when
  // there are none (a tool that runs no game).
  static std::time_t Now();
  static engine::WallClock::LocalTime LocalNow() { return engine::WallClock::Local(Now()); }

 private:
  engine::WallClock deviceClock_;
  Services* previous_;
};

}  // namespace game
