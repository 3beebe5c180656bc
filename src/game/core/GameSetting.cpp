/*
 * Turns a JSON asset into the game's setting and applies it to the engine. The first Instance call
 * runs Load, which fetches the text and passes it to Parse; the result then stays in the slot that
 * Services holds. Failures to find, read or parse the asset are logged through Reject and end in
 * default values, so a caller gets a usable setting either way. Nothing reaches the engine until
 * Init is called on the setting.
 */
#include "game/core/GameSetting.h"

#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/runtime/Runtime.h"
#include "game/core/Services.h"

namespace game {
namespace {

constexpr const char* kTag = "GameSetting";

void Reject(const std::string& why) {
  engine::Log::Error(kTag, "asset \"" + std::string(GameSetting::kResourcePath) + "\" " + why + "; using the defaults");
}

// False (after one log line) when the field is there with the wrong type.
bool ReadBool(const nlohmann::json& doc, const char* name, bool& out) {
  auto it = doc.find(name);
  // An absent field counts as success and leaves out alone, so the member keeps the default it was
  // built with.
  if (it == doc.end()) return true;
  if (!it->is_boolean()) {
    Reject(std::string("has a field \"") + name + "\" that is not true or false");
    return false;
  }
  out = it->get<bool>();
  return true;
}

// The unsigned case is tested first because the parser stores non-negative numbers as unsigned:
// 3000000000 is compared as it is with 2147483647 and refused, while 18446744073709551615 read as
// signed would wrap to -1 and pass.
bool FitsInt(const nlohmann::json& value) {
  if (!value.is_number_integer()) return false;
  if (value.is_number_unsigned())
    return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  const std::int64_t v = value.get<std::int64_t>();
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

bool ReadInt(const nlohmann::json& doc, const char* name, int& out) {
  auto it = doc.find(name);
  if (it == doc.end()) return true;
  if (!FitsInt(*it)) {
    Reject(std::string("has a field \"") + name + "\" that is not a whole number in the int range");
    return false;
  }
  out = it->get<int>();
  return true;
}

}  // namespace

GameSetting& GameSetting::Instance() {
  const bool runtime = engine::Runtime::HasCurrent();
  if (!runtime || !Services::HasCurrent()) {
    // Nothing to load from or to keep it in: the defaults, not kept.
    static GameSetting fallback;
    engine::Log::Error(kTag, runtime ? "no game services to keep the setting in; using the defaults"
                                     : "no runtime to load the setting from; using the defaults");
    // Reset on each call because callers get a mutable reference: a value written into the
    // fallback lasts only until the next call.
    fallback = GameSetting{};
    return fallback;
  }
  std::optional<GameSetting>& loaded = Services::Current().Setting();
  // Load returns a setting even when the asset is missing or broken, so the defaults are kept too
  // and the asset is not read again while the slot is filled.
  if (!loaded) loaded = Load(engine::Runtime::Current().Res());
  return *loaded;
}

GameSetting GameSetting::Load(const engine::Resources& resources) {
  // Checked first so a missing asset makes one line, not one from Resources too.
  if (!resources.Exists(kResourcePath)) {
    Reject("is missing");
    return {};
  }
  const std::optional<std::string> text = resources.LoadText(kResourcePath);
  if (!text) {
    Reject("cannot be read");
    return {};
  }
  // Parse has already logged its reason, so the defaults go in without another line.
  return Parse(*text).value_or(GameSetting{});
}

std::optional<GameSetting> GameSetting::Parse(std::string_view text) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    Reject(std::string("is not valid JSON (") + e.what() + ")");
    return std::nullopt;
  }
  if (!doc.is_object()) {
    Reject("is not a JSON object");
    return std::nullopt;
  }
  GameSetting setting;
  // The || chain stops at the first bad field, which keeps it to one log line. The whole setting
  // is then dropped, including fields already read.
  if (!ReadBool(doc, "TestOnDevice", setting.TestOnDevice) || !ReadBool(doc, "TestOnEditor", setting.TestOnEditor) ||
      !ReadBool(doc, "EnableLog", setting.EnableLog) || !ReadInt(doc, "TargetFrameRate", setting.TargetFrameRate)) {
    return std::nullopt;
  }
  return setting;
}

void GameSetting::Init() const {
  if (!engine::Runtime::HasCurrent()) {
    engine::Log::Error(kTag, "no runtime to apply the setting to");
    return;
  }
  engine::Runtime& runtime = engine::Runtime::Current();
  runtime.SetTargetFrameRate(TargetFrameRate);
  engine::Log::SetEnabled(LogEnabled());
  runtime.GetInput().SetMultiTouch(false);
}

}  // namespace game
