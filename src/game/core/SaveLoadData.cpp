/*
 * Keeps the player's save record in a slot held by Services and mirrors it in the runtime's store
 * as Base64 of a compact JSON text, with an MD5 digest under a second key. LoadData reads the
 * store, checks the digest, brings the values into range and writes the record back.
 * SaveLevelInformation and AddLife change the record that Data returns and save it themselves.
 * LoadData has to run before anything saves: Data makes a fresh record when the slot is empty, and
 * saving that one would replace the stored progress.
 */
#include "game/core/SaveLoadData.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/core/Md5.h"
#include "engine/runtime/Runtime.h"
#include "game/core/Constants.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/Services.h"

namespace game {
namespace {

constexpr const char* kErrorTag = "Qmt";
constexpr const char* kHackLine = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaa Phat hien nghi van hack. Tao data moi";
constexpr const char* kUnreadableLine = "aaaaaaaaaaa tao moi data";

using nlohmann::json;

// Reads one field and demands its exact JSON type: 1 does not pass for a bool, nor 3.0 for an int.
// False means the type or range is wrong, and out is then unchanged. Any T other than bool or int
// is treated as a string.
template <class T>
bool ReadField(const json& doc, const char* key, T& out) {
  const auto it = doc.find(key);
  if (it == doc.end()) return true;  // absent: the field keeps its default
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) return false;
  } else if constexpr (std::is_same_v<T, int>) {
    if (!it->is_number_integer()) return false;
    // Read as unsigned first: a large unsigned value would wrap to a small
    // negative one as signed and pass for an int.
    if (it->is_number_unsigned()) {
      if (it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) return false;
    } else {
      const auto v = it->get<std::int64_t>();
      if (v < INT32_MIN || v > INT32_MAX) return false;
    }
  } else {
    if (!it->is_string()) return false;
  }
  out = it->get<T>();
  return true;
}

constexpr const char* kNoServicesLine = "no game services hold the save record";

}  // namespace

SaveLoadData& SaveLoadData::Data() {
  if (!Services::HasCurrent()) {
    // Handed out fresh each time, so nothing sticks to it.
    static SaveLoadData standIn;
    engine::Log::Error(kErrorTag, std::string(kNoServicesLine) + "; a fresh one stands in");
    standIn = Fresh();
    return standIn;
  }
  auto& slot = Services::Current().SaveRecord();
  // LoadData may later put another record in this slot, so callers should ask for the reference
  // again rather than keep it.
  if (!slot) slot = std::make_unique<SaveLoadData>(Fresh());
  return *slot;
}

// Unlike Data, this never creates a record, so it can be asked without side effects.
bool SaveLoadData::HasData() { return Services::HasCurrent() && Services::Current().SaveRecord() != nullptr; }

std::string SaveLoadData::DateText(const engine::WallClock::LocalTime& t) {
  char text[32];
  // Month comes first, the order LivesCountdown::ParseDate reads; the two formats have to change
  // together.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute, t.second);
  return text;
}

std::string SaveLoadData::NowText() { return DateText(Services::LocalNow()); }

SaveLoadData SaveLoadData::Fresh() {
  SaveLoadData d;
  d.LastDateTimeAddLife = NowText();
  // One entry for each level up front, so the bounds check in SaveLevelInformation passes for
  // levels 0 to MAX_LEVEL - 1.
  d.LevelInformations.assign(Constants::MAX_LEVEL, LevelInformation{});
  return d;
}

std::string SaveLoadData::ToJson(const SaveLoadData& r) {
  // Keys in field order, compact: the digest is taken over exactly this text.
  nlohmann::ordered_json doc;
  doc["OpenGameCount"] = r.OpenGameCount;
  doc["LastDateTimeAddLife"] = r.LastDateTimeAddLife;
  doc["LifeCount"] = r.LifeCount;
  doc["IsRated"] = r.IsRated;
  doc["CurrentLevelMax"] = r.CurrentLevelMax;
  auto& levels = doc["LevelInformations"] = nlohmann::ordered_json::array();
  for (const auto& info : r.LevelInformations) {
    nlohmann::ordered_json entry;
    entry["BestScore"] = info.BestScore;
    entry["StarPass"] = info.StarPass;
    levels.push_back(std::move(entry));
  }
  doc["IsSoundOn"] = r.IsSoundOn;
  doc["IsMusicOn"] = r.IsMusicOn;
  // The replace handler swaps invalid UTF-8 in the date text for a replacement character; the
  // default handler would throw and the save would not happen.
  return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::unique_ptr<SaveLoadData> SaveLoadData::FromJson(std::string_view text) {
  // Parsing without exceptions: malformed text gives a discarded value, which is not an object, so
  // the result is null. LoadData relies on this to tell plain JSON from Base64.
  const json doc = json::parse(text, nullptr, false);
  if (!doc.is_object()) return nullptr;
  auto r = std::make_unique<SaveLoadData>();
  // Set before the fields are read, so a record without a date starts its wait for a life now.
  r->LastDateTimeAddLife = NowText();
  const bool fieldsOk = ReadField(doc, "OpenGameCount", r->OpenGameCount) &&
                        ReadField(doc, "LastDateTimeAddLife", r->LastDateTimeAddLife) &&
                        ReadField(doc, "LifeCount", r->LifeCount) && ReadField(doc, "IsRated", r->IsRated) &&
                        ReadField(doc, "CurrentLevelMax", r->CurrentLevelMax) &&
                        ReadField(doc, "IsSoundOn", r->IsSoundOn) && ReadField(doc, "IsMusicOn", r->IsMusicOn);
  if (!fieldsOk) return nullptr;
  const auto levels = doc.find("LevelInformations");
  if (levels != doc.end()) {
    if (!levels->is_array()) return nullptr;
    for (const auto& entry : *levels) {
      // One malformed entry rejects the whole record, since skipping it would shift later results
      // to the wrong level.
      if (!entry.is_object()) return nullptr;
      LevelInformation info;
      if (!ReadField(entry, "BestScore", info.BestScore) || !ReadField(entry, "StarPass", info.StarPass)) {
        return nullptr;
      }
      r->LevelInformations.push_back(info);
    }
  }
  return r;
}

// The highest level is appended to the text as decimal digits before hashing: the text {} with
// level 12 is hashed as {}12. Saving and loading both come through here, so a change to this
// recipe makes records already stored fail the check.
std::string SaveLoadData::Digest(std::string_view json, int currentLevelMax) {
  std::string text(json);
  text += std::to_string(currentLevelMax);
  return engine::Md5::Hex(text);
}

void SaveLoadData::BringIntoRange(SaveLoadData& r) {
  // Each change is logged, up to a few; a record with many is summed up.
  constexpr int kLinesShown = 8;
  int changed = 0;
  auto clamp = [&changed](const std::string& name, int& value, int least, int most) {
    const int kept = std::clamp(value, least, most);
    if (kept == value) return;
    // Counting goes on after the log lines stop: with 11 values out of range, 8 get a line and the
    // summary reports 3 more.
    if (++changed <= kLinesShown) {
      engine::Log::Warning("save record: " + name + " " + std::to_string(value) + " is outside " +
                           std::to_string(least) + ".." + std::to_string(most) + ", set to " + std::to_string(kept));
    }
    value = kept;
  };
  clamp("LifeCount", r.LifeCount, 0, Constants::MAX_LIFE);
  clamp("CurrentLevelMax", r.CurrentLevelMax, 0, Constants::MAX_LEVEL - 1);
  for (std::size_t i = 0; i < r.LevelInformations.size(); ++i) {
    LevelInformation& info = r.LevelInformations[i];
    // The log numbers levels from 1, while the list and the level parameters count from 0.
    const std::string level = "level " + std::to_string(i + 1) + " ";
    clamp(level + "BestScore", info.BestScore, 0, INT32_MAX);
    clamp(level + "StarPass", info.StarPass, -1, 3);
  }
  if (changed > kLinesShown) {
    engine::Log::Warning("save record: " + std::to_string(changed - kLinesShown) + " more values set into range");
  }
}

void SaveLoadData::SaveData() {
  // A stand-in record must never be written over the player's.
  if (!Services::HasCurrent() || !engine::Runtime::HasCurrent()) {
    engine::Log::Error(kErrorTag, std::string(kNoServicesLine) + " or no runtime holds the store; nothing saved");
    return;
  }
  const SaveLoadData& d = Data();
  const std::string text = ToJson(d);
  auto& store = engine::Runtime::Current().Store();
  // Digest and record are made from the same text and must be stored as a pair; if only one
  // changed, the next load would find a mismatch and start a fresh record.
  store.SetString(Constants::FILE_SAVE_HASH, Digest(text, d.CurrentLevelMax));
  store.SetString(Constants::FILE_SAVE_NAME, engine::Base64::Encode(text));
  store.Save();
}

void SaveLoadData::LoadData() {
  if (!Services::HasCurrent() || !engine::Runtime::HasCurrent()) {
    engine::Log::Error(kErrorTag, std::string(kNoServicesLine) + " or no runtime holds the store; nothing loaded");
    return;
  }
  auto& store = engine::Runtime::Current().Store();
  const std::string stored = store.GetString(Constants::FILE_SAVE_NAME);
  const std::string hash = store.GetString(Constants::FILE_SAVE_HASH);
  auto& slot = Services::Current().SaveRecord();
  bool& loaded = Services::Current().SaveRecordLoaded();

  auto accept = [&](std::unique_ptr<SaveLoadData> record, std::string_view text) {
    // The digest covers the text as it was stored, not a new ToJson of the record, so a text with
    // fewer keys or another key order still matches.
    if (hash == Digest(text, record->CurrentLevelMax)) {
      // Has to follow the digest check: clamping may change CurrentLevelMax, which is part of what
      // was hashed.
      BringIntoRange(*record);
      slot = std::move(record);
    } else {
      engine::Log::Warning(kHackLine);
      slot = std::make_unique<SaveLoadData>(Fresh());
    }
  };

  if (stored.empty()) {
    slot = std::make_unique<SaveLoadData>(Fresh());
  } else if (auto plain = FromJson(stored)) {
    // Plain JSON in the store replaces the record in memory on any call. The save at the end turns
    // it into Base64, so the next load takes the branch below.
    accept(std::move(plain), stored);
  } else if (!slot || !loaded) {
    // Base64 is decoded only while no loaded record is in memory. On a repeated call the record in
    // the slot is newer or equal, so it is kept and simply saved again. One that Data made on
    // demand does not set loaded, so it gives way to the stored one.
    const auto decoded = engine::Base64::Decode(stored);
    auto record = decoded ? FromJson(*decoded) : nullptr;
    if (record) {
      accept(std::move(record), *decoded);
    } else {
      engine::Log::Warning(kUnreadableLine);
      slot = std::make_unique<SaveLoadData>(Fresh());
    }
  }
  loaded = true;
  // Whatever was read, the store ends with the Base64 form and its digest.
  SaveData();
}

void SaveLoadData::SaveLevelInformation(int level, int bestScoreNew, int starPass) {
  SaveLoadData& d = Data();
  if (level < 0 || level >= static_cast<int>(d.LevelInformations.size())) {
    engine::Log::Error(kErrorTag, "SaveLevelInformation Error: level " + std::to_string(level) +
                                      " is over LevelInformations.Count. Need creat new more first");
    return;
  }
  const int oldMax = d.CurrentLevelMax;
  if (level >= d.CurrentLevelMax) {
    // Opens one level at a time, whatever level was played: with CurrentLevelMax at 4, finishing
    // level 4 or level 7 gives 5. The last index, MAX_LEVEL - 1, is the ceiling.
    d.CurrentLevelMax = std::max(0, std::min(d.CurrentLevelMax + 1, Constants::MAX_LEVEL - 1));
  }
  LevelInformation& info = d.LevelInformations[static_cast<std::size_t>(level)];
  // Stars are stored only along with a better score; an equal score with more stars changes
  // nothing.
  if (info.BestScore >= bestScoreNew) {
    // No better score, but a newly unlocked level must not wait for another
    // save: closing the game now would lose it.
    if (d.CurrentLevelMax != oldMax) SaveData();
    return;
  }
  info.Setup(bestScoreNew, starPass);
  SaveData();
}

// Returns the best score and the stars. An entry never won gives {0, -1}, while {-1, -1} means the
// list had no entry. Asking past the end of the list can also add entries and save, so this lookup
// may change the record.
std::pair<int, int> SaveLoadData::LoadLevelInformation(int level) {
  SaveLoadData& d = Data();
  const int count = static_cast<int>(d.LevelInformations.size());
  if (level >= 0 && level < count) {
    const auto& info = d.LevelInformations[static_cast<std::size_t>(level)];
    return {info.BestScore, info.StarPass};
  }
  engine::Log::Error(kErrorTag, "LoadLevelInformation Error: level over LevelInformations.Count. Creat more now");
  if (level < 0) return {-1, -1};  // no such level: nothing to add
  for (int n = level; n < Constants::MAX_LEVEL; ++n) d.LevelInformations.push_back(LevelInformation{});
  SaveData();
  return {-1, -1};
}

// The check for a full stock must come before the count changes. Spending a life from a stock that
// is not full leaves the date alone, so time already waited still counts.
void SaveLoadData::AddLife(int lifeAdd) {
  SaveLoadData& d = Data();
  // The regeneration clock starts when the first life is spent from a full stock.
  if (lifeAdd < 0 && d.LifeCount == Constants::MAX_LIFE) d.LastDateTimeAddLife = NowText();
  // Added as long long so that a large lifeAdd cannot overflow int before the clamp.
  d.LifeCount = static_cast<int>(
      std::clamp(static_cast<long long>(d.LifeCount) + lifeAdd, 0LL, static_cast<long long>(Constants::MAX_LIFE)));
  // Listeners run inside this call and already see the new count through Data; what they change in
  // the record is covered by the save that follows.
  EventDispatcherExtension::PostEvent(EventID::Life_Change);
  SaveData();
}

}  // namespace game
