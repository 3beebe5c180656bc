/*
 * Turns a JSON asset into the sound table and the score fonts, and hands the game one shared copy.
 * Instance() returns the table held by the current Services, filling it on first use through
 * Load(), which fetches the text, and Parse(), which passes each list element to ReadSound or
 * ReadFont. An element that cannot be used is logged and left out while its neighbours are still
 * read. Clips are resolved during parsing, from the library that SoundClips() keeps for the
 * process.
 */
#include "game/audio/GameDatas.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/runtime/Runtime.h"
#include "game/BuildSettings.h"
#include "game/audio/SoundTypeName.h"
#include "game/core/Services.h"

namespace game {
namespace {

constexpr const char* kTag = "GameDatas";

// The reason follows the asset's name in the log line, so it has to start with a verb, as in "is
// missing".
void Complain(const std::string& why) {
  engine::Log::Error(kTag, std::string("asset \"") + GameDatas::PATH + "\" " + why);
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<engine::Rgba> ReadColour(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string text = value.get<std::string>();
  // The length is tested first, so text[0] is not read from an empty string.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // strtoul would accept a sign or blanks and stop quietly at a bad character, so every digit is
  // checked beforehand. The cast is needed because isxdigit is undefined for negative char values.
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (std::isxdigit(static_cast<unsigned char>(text[i])) == 0) return std::nullopt;
  }
  // "#FF800080" gives rgb 0xFF8000 and alpha 0x80, that is 128 / 255, about 0.5; with no last pair
  // alpha stays 1.
  const auto rgb = static_cast<std::uint32_t>(std::strtoul(text.substr(1, 6).c_str(), nullptr, 16));
  float alpha = 1.0f;
  if (text.size() == 9) alpha = static_cast<float>(std::strtoul(text.substr(7, 2).c_str(), nullptr, 16)) / 255.0f;
  return engine::Rgba::FromHex(rgb, alpha);
}

// Only a non-object or a bad AudioType costs the whole entry. A missing name or clip is accepted,
// since the type alone is enough to identify the sound.
std::optional<SoundData> ReadSound(const nlohmann::json& entry, std::size_t index, engine::AudioClipLibrary& clips) {
  const std::string where = "sound entry " + std::to_string(index);
  if (!entry.is_object()) {
    Complain("has a " + where + " that is not an object; left out");
    return std::nullopt;
  }
  SoundData data;
  auto type = entry.find("AudioType");
  // The range is checked on the 64-bit value, before the narrowing cast to int and the enum. A
  // number written as 3.0 is refused too, because JSON holds it as a float.
  if (type == entry.end() || !type->is_number_integer() || type->get<std::int64_t>() < 0 ||
      type->get<std::int64_t>() >= kSoundTypeCount) {
    Complain("has a " + where + " without an AudioType from 0 to " + std::to_string(kSoundTypeCount - 1) +
             "; left out");
    return std::nullopt;
  }
  data.AudioType = static_cast<SoundType>(type->get<int>());
  if (auto name = entry.find("SoundName"); name != entry.end() && name->is_string()) {
    data.SoundName = name->get<std::string>();
  }
  auto clip = entry.find("AudioClip");
  if (clip != entry.end() && !clip->is_null()) {
    if (!clip->is_string()) {
      Complain("has a " + where + " whose AudioClip is not a name; the entry has no clip");
    } else {
      data.AudioClipName = clip->get<std::string>();
      // A named clip that does not load leaves the entry without one; playing
      // it then says so.
      if (!data.AudioClipName.empty()) data.AudioClip = clips.Load(data.AudioClipName);
    }
  }
  return data;
}

std::optional<ScoreFont> ReadFont(const nlohmann::json& entry, std::size_t index) {
  const std::string where = "score font " + std::to_string(index);
  if (!entry.is_object()) {
    Complain("has a " + where + " that is not an object; left out");
    return std::nullopt;
  }
  ScoreFont font;
  if (auto face = entry.find("face"); face != entry.end() && face->is_string()) font.face = face->get<std::string>();
  // Both colours go through the same steps: an absent key keeps ScoreFont's default, while a
  // malformed value drops the whole font.
  for (auto [key, out] : {std::pair<const char*, engine::Rgba*>{"fill", &font.fill}, {"outline", &font.outline}}) {
    auto it = entry.find(key);
    if (it == entry.end()) continue;
    auto colour = ReadColour(*it);
    if (!colour) {
      Complain("has a " + where + " whose " + key + " is not a #RRGGBB colour; left out");
      return std::nullopt;
    }
    *out = *colour;
  }
  return font;
}

}  // namespace

GameDatas& GameDatas::Instance() {
  const bool runtime = engine::Runtime::HasCurrent();
  if (!runtime || !Services::HasCurrent()) {
    // Nothing to load from or to keep it in: an empty table, not kept.
    static GameDatas empty;
    engine::Log::Error(kTag, runtime ? "no game services to keep the asset in; the sound table is empty"
                                     : "no runtime to load the asset from; the sound table is empty");
    // The static object is shared by all such calls, so it is cleared each time; what an earlier
    // caller wrote into it does not carry over.
    empty = GameDatas{};
    return empty;
  }
  // This is a reference to the slot inside Services, so the assignment below stores the table
  // there. A failed load also yields a non-null, empty table, so it is kept and not tried again.
  std::shared_ptr<GameDatas>& loaded = Services::Current().SoundTable();
  if (!loaded) loaded = std::make_shared<GameDatas>(Load(engine::Runtime::Current().Res(), SoundClips()));
  return *loaded;
}

void GameDatas::Set(GameDatas datas) {
  if (!Services::HasCurrent()) {
    engine::Log::Error(kTag, "no game services to keep the sound table in; nothing set");
    return;
  }
  // Replaces the pointer, not the contents: a reference taken earlier from Instance() must not be
  // used after this.
  Services::Current().SoundTable() = std::make_shared<GameDatas>(std::move(datas));
}

engine::AudioClipLibrary& GameDatas::SoundClips() {
  static engine::AudioClipLibrary clips(build::kSoundsDir);
  return clips;
}

GameDatas GameDatas::Load(const engine::Resources& resources, engine::AudioClipLibrary& clips) {
  if (!resources.Exists(PATH)) {
    Complain("is missing; the sound table is empty");
    return {};
  }
  const auto text = resources.LoadText(PATH);
  if (!text) return {};
  // Parse has already logged its reason when it returns nothing, so the fallback here is silent.
  auto parsed = Parse(*text, clips);
  return parsed ? std::move(*parsed) : GameDatas{};
}

std::optional<GameDatas> GameDatas::Parse(std::string_view text, engine::AudioClipLibrary& clips) {
  // With the last argument false, a syntax error gives a discarded value instead of an exception,
  // which the next check catches.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Complain("is not a JSON object; the sound table is empty");
    return std::nullopt;
  }
  GameDatas out;
  if (auto sounds = doc.find("SoundDatas"); sounds != doc.end()) {
    if (!sounds->is_array()) {
      Complain("has SoundDatas that is not a list; the sound table is empty");
    } else {
      for (std::size_t i = 0; i < sounds->size(); ++i) {
        // Entries close up when one is left out: if entry 1 of three is broken, entry 2 lands at
        // position 1 but keeps its own AudioType.
        if (auto data = ReadSound((*sounds)[i], i, clips)) out.SoundDatas.push_back(std::move(*data));
      }
    }
  }
  if (auto fonts = doc.find("scoreBubbleFonts"); fonts != doc.end()) {
    if (!fonts->is_array()) {
      Complain("has scoreBubbleFonts that is not a list; no score fonts");
    } else {
      for (std::size_t i = 0; i < fonts->size(); ++i) {
        if (auto font = ReadFont((*fonts)[i], i)) out.scoreBubbleFonts.push_back(std::move(*font));
      }
    }
  }
  return out;
}

// Works by position, so the entry at index 3 gets type 3 whatever it held before; its name and
// clip stay as they were.
void GameDatas::UpdateSoundType() {
  for (std::size_t i = 0; i < SoundDatas.size(); ++i) SoundDatas[i].AudioType = static_cast<SoundType>(i);
}

// Names derive from AudioType, so run this after UpdateSoundType when both are wanted.
void GameDatas::UpdateSoundName() {
  for (SoundData& d : SoundDatas) d.SoundName = SoundTypeName(d.AudioType);
}

}  // namespace game
