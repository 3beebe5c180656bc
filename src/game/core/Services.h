#pragma once

#include <ctime>
#include <memory>
#include <optional>

#include "engine/time/WallClock.h"
#include "game/core/GameSetting.h"
#include "game/core/SaveLoadData.h"

namespace game {

class GameDatas;

// What the game keeps for a whole run outside the scene tree: the device's
// wall clock, the save record, the build's setting and the sound table.
// Owned by Game, or by a test that runs a part of the game without one; the
// static accessors of SaveLoadData, GameSetting and GameDatas face over the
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

  // Filled on first use by SaveLoadData's accessors: the record, and whether
  // LoadData has run in this run. Data() makes a fresh record on first use, so
  // a record here does not mean one was loaded: a screen that reads a switch
  // before the root loads the store must not have that fresh record written
  // over the player's progress.
  std::unique_ptr<SaveLoadData>& SaveRecord() { return saveRecord_; }
  bool& SaveRecordLoaded() { return saveRecordLoaded_; }
  // Filled on first use by GameSetting::Instance().
  std::optional<GameSetting>& Setting() { return setting_; }
  // Filled on first use by GameDatas::Instance() (the sound table is the
  // presenters', so it is held here without its definition).
  std::shared_ptr<GameDatas>& SoundTable() { return soundTable_; }

  // The device's time by the current services' clock; the system's when
  // there are none (a tool that runs no game).
  static std::time_t Now();
  static engine::WallClock::LocalTime LocalNow() { return engine::WallClock::Local(Now()); }

 private:
  engine::WallClock deviceClock_;
  std::unique_ptr<SaveLoadData> saveRecord_;
  bool saveRecordLoaded_ = false;
  std::optional<GameSetting> setting_;
  std::shared_ptr<GameDatas> soundTable_;
  Services* previous_;
};

}  // namespace game
