#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/time/WallClock.h"
#include "game/core/LevelInformation.h"

namespace game {

// The player's record: lives, progress, best results and switches. One
// record per run, held by the run's Services; the screens read and change its
// fields and call SaveData(). Stored in the key-value store as Base64 of its JSON, with an
// MD5 digest beside it so a record edited by hand is noticed and replaced.
class SaveLoadData {
 public:
  // Fields in the order of the stored JSON's keys.
  int OpenGameCount = 0;
  std::string LastDateTimeAddLife;
  int LifeCount = 5;
  bool IsRated = false;
  int CurrentLevelMax = 0;
  std::vector<LevelInformation> LevelInformations;
  bool IsSoundOn = true;
  bool IsMusicOn = true;

  // The loaded record (a fresh one if nothing was loaded yet). Without
  // services to hold it, a fresh record not kept, with a log line.
  static SaveLoadData& Data();
  static bool HasData();
  static int GetCurrentLevelMax() { return Data().CurrentLevelMax; }

  // Both need services (the record's holder) and a runtime (its store); without
  // them they log a line and leave the store as it is.
  static void LoadData();
  static void SaveData();
  static void SaveLevelInformation(int level, int bestScoreNew, int starPass);
  // (best score, stars) of a level for the world map.
  static std::pair<int, int> LoadLevelInformation(int level);
  static void AddLife(int lifeAdd);

  // ---- the stored form
  static SaveLoadData Fresh();
  static std::string ToJson(const SaveLoadData& record);
  // Nothing when the text is not a record.
  static std::unique_ptr<SaveLoadData> FromJson(std::string_view text);
  static std::string Digest(std::string_view json, int currentLevelMax);
  // Brings every value the game counts on into its range (lives 0..5, the
  // level reached 0..999, stars -1..3, scores from 0), logging each change;
  // the rest of the record stays as it is.
  static void BringIntoRange(SaveLoadData& record);
  // "12/17/2026 17:55:02": month/day/year hours:minutes:seconds, local time.
  static std::string DateText(const engine::WallClock::LocalTime& t);
  static std::string NowText();
};

}  // namespace game
