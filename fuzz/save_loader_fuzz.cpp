// The save loader on any bytes, three ways: as the store file itself, and as
// the record's text stored the way the game stores it (Base64, and plain)
// beside its right digest, so the fuzzer gets past the digest to the record.
// After every load the record must be inside its ranges, the store must
// hold it in its stored form, and loading that again must give it back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Base64.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzScratch.h"
#include "game/core/Constants.h"
#include "game/core/SaveLoadData.h"
#include "game/core/Services.h"

namespace {

using game::Constants;
using game::SaveLoadData;

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckRanges(const SaveLoadData& d) {
  Check(d.LifeCount >= 0 && d.LifeCount <= Constants::MAX_LIFE);
  Check(d.CurrentLevelMax >= 0 && d.CurrentLevelMax < Constants::MAX_LEVEL);
  for (const auto& info : d.LevelInformations) {
    Check(info.BestScore >= 0);
    Check(info.StarPass >= -1 && info.StarPass <= 3);
  }
}

// Loads what the scratch folder's store holds, as a start of the game does,
// and checks what came of it. Returns the record.
SaveLoadData LoadAndCheck() {
  // Each load is a start of its own, with the system's clock.
  std::optional<game::Services> services;
  services.emplace();
  engine::RuntimeConfig config;
  config.dataDir = fuzz::FuzzScratch::Dir();
  engine::Runtime runtime(config);
  SaveLoadData::LoadData();
  const SaveLoadData& loaded = SaveLoadData::Data();
  CheckRanges(loaded);
  const std::string text = SaveLoadData::ToJson(loaded);
  auto& store = runtime.Store();
  Check(store.GetString(Constants::FILE_SAVE_NAME) == engine::Base64::Encode(text));
  Check(store.GetString(Constants::FILE_SAVE_HASH) == SaveLoadData::Digest(text, loaded.CurrentLevelMax));
  // What was written reads back as the same record.
  services.reset();
  services.emplace();
  SaveLoadData::LoadData();
  Check(SaveLoadData::ToJson(SaveLoadData::Data()) == text);
  return SaveLoadData::Data();
}

void StoreRecord(const std::string& stored, const std::string& digest) {
  fuzz::FuzzScratch::Clear();
  engine::KeyValueStore store(fuzz::FuzzScratch::Dir());
  store.SetString(Constants::FILE_SAVE_NAME, stored);
  store.SetString(Constants::FILE_SAVE_HASH, digest);
  Check(store.Save());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::FuzzScratch::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // 1. The bytes are the store file.
  fuzz::FuzzScratch::Clear();
  {
    std::ofstream file(fuzz::FuzzScratch::Dir() + "/store.json", std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  LoadAndCheck();

  // 2. The bytes are the record, with the digest the game would give it.
  auto parsed = SaveLoadData::FromJson(bytes);
  const int levelMax = parsed ? parsed->CurrentLevelMax : 0;
  const std::string digest = SaveLoadData::Digest(bytes, levelMax);
  for (const bool base64 : {true, false}) {
    StoreRecord(base64 ? engine::Base64::Encode(bytes) : bytes, digest);
    const SaveLoadData loaded = LoadAndCheck();
    if (parsed) {
      // A record that reads, with its digest, is kept: only values out of
      // their ranges change. (A record without a date takes the clock's,
      // which may have ticked between the two reads.)
      SaveLoadData expected = *parsed;
      SaveLoadData::BringIntoRange(expected);
      const auto doc = nlohmann::json::parse(bytes, nullptr, false);
      if (!doc.is_object() || !doc.contains("LastDateTimeAddLife")) {
        expected.LastDateTimeAddLife = loaded.LastDateTimeAddLife;
      }
      const std::string got = SaveLoadData::ToJson(loaded);
      const std::string want = SaveLoadData::ToJson(expected);
      if (got != want) {
        std::size_t at = 0;
        while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
        std::fprintf(stderr, "record changed on load at %zu:\n kept: %.120s\n read: %.120s\n", at,
                     want.c_str() + (at > 40 ? at - 40 : 0), got.c_str() + (at > 40 ? at - 40 : 0));
        std::abort();
      }
    }
  }
  return 0;
}
