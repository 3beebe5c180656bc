#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/audio/ScoreFont.h"
#include "game/audio/SoundData.h"

namespace engine {
class AudioClipLibrary;
class Resources;
}  // namespace engine

namespace game {

// The game's data asset "GameDatas" in the assets folder: the sound table
// (entry i holds sound type i and names its clip in the sounds folder) and the
// fonts of the score texts (0 the fallback, 1 to 7 by bubble colour).
class GameDatas {
 public:
  static constexpr const char* PATH = "GameDatas";

  std::vector<SoundData> SoundDatas;
  std::vector<ScoreFont> scoreBubbleFonts;

  // The asset, loaded on first use from the current runtime's resources, its
  // clips from the build's sounds folder; kept by the run's Services from then
  // on. Without a runtime or services, an empty table not kept, with a log line.
  static GameDatas& Instance();
  // Puts a table in place of the loaded one (tools and tests).
  static void Set(GameDatas datas);
  // The clips of the build's sounds folder, shared by the table and the music:
  // a cache of the files, read once a process, not a run's state.
  static engine::AudioClipLibrary& SoundClips();

  // Reads the asset; an empty one, with a log line, when it is missing or
  // not a JSON object.
  static GameDatas Load(const engine::Resources& resources, engine::AudioClipLibrary& clips);
  // The asset in a JSON text. A broken entry is logged and left out; the
  // rest stands. Nothing, with a log line, when the text is not an object.
  static std::optional<GameDatas> Parse(std::string_view text, engine::AudioClipLibrary& clips);

  // Editor tools: each entry's type becomes its index; each entry's name
  // becomes the name of its type.
  void UpdateSoundType();
  void UpdateSoundName();
};

}  // namespace game
