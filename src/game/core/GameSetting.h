#pragma once

#include <optional>
#include <string_view>

namespace engine {
class Resources;
}

namespace game {

// The build's configuration asset ("GameSetting" in the assets folder): the
// frame rate asked of the engine and whether the log is on. The member values
// are those of a new asset; the shipped ones are in the file.
class GameSetting {
 public:
  static constexpr const char* kResourcePath = "GameSetting";

  bool TestOnDevice = true;  // a build for testing on a device; turns logging on
  bool TestOnEditor = true;  // a build for testing on the desktop; turns logging on
  bool EnableLog = false;
  int TargetFrameRate = 60;

  // The loaded asset, loaded from the current runtime's resources on first use
  // and kept by the run's Services. A missing or broken asset is logged and the
  // defaults stand in for it.
  static GameSetting& Instance();

  // Reads the asset from resources; the defaults, with one log line, when it
  // is missing or not a valid setting.
  static GameSetting Load(const engine::Resources& resources);
  // The setting in a JSON text; nothing, with one log line, when the text is
  // not a JSON object or a field has the wrong type. Absent fields keep their
  // defaults; unknown ones are ignored.
  static std::optional<GameSetting> Parse(std::string_view text);

  // Any of the three flags turns logging on.
  bool LogEnabled() const { return TestOnDevice || TestOnEditor || EnableLog; }

  // Applies the setting to the current runtime: frame rate, log switch, and
  // multi-touch off (the game follows one finger).
  void Init() const;
};

}  // namespace game
