/*
 * Builds a player's save in memory and puts it in a data folder as the key-value store's two
 * entries, so a test can shape the record before WriteRecord stores it.
 */
#include "support/SavedRecord.h"

#include "engine/core/Base64.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/WallClock.h"
#include "game/core/Constants.h"

namespace testing_support {

std::string DateText(std::time_t t) { return game::SaveLoadData::DateText(engine::WallClock::Local(t)); }

game::SaveLoadData Record(int lives, std::time_t lastLife, int levelMax, const std::string& stars) {
  game::SaveLoadData record = game::SaveLoadData::Fresh();
  record.LifeCount = lives;
  record.LastDateTimeAddLife = DateText(lastLife);
  record.CurrentLevelMax = levelMax;
  // With stars "31" and levelMax 3, levels 0, 1 and 2 get 3, 1 and 3 stars, and Setup's first
  // argument is 4000, 2000 and 4000.
  for (int level = 0; level < levelMax && !stars.empty(); ++level) {
    const int s = stars[static_cast<std::size_t>(level) % stars.size()] - '0';
    record.LevelInformations[static_cast<std::size_t>(level)].Setup(1000 * (s + 1), s);
  }
  return record;
}

void WriteRecord(const std::string& dataDir, const game::SaveLoadData& record) {
  engine::KeyValueStore store(dataDir);
  const std::string json = game::SaveLoadData::ToJson(record);
  // The digest covers the plain JSON, not its Base64 text.
  store.SetString(game::Constants::FILE_SAVE_HASH, game::SaveLoadData::Digest(json, record.CurrentLevelMax));
  store.SetString(game::Constants::FILE_SAVE_NAME, engine::Base64::Encode(json));
  store.Save();
}

}  // namespace testing_support
