#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdKind.h"
#include "engine/core/Vec2.h"
#include "engine/platform/RendererChoice.h"

namespace app {

// What the player or a script asked of the program.
struct Options {
  enum class Mode { Window, Headless, Help, CheckLevels, Catalogue, Play, PlayHelp, Drive, DriveHelp };

  Mode mode = Mode::Window;
  int width = 540;
  int height = 960;
  int frames = 0;
  std::optional<std::uint64_t> seed;
  std::string dataDir;
  std::string levelsDir;   // check-levels; empty: the levels the game plays
  std::string screenshot;  // empty: none
  // play, and the level a window or headless run opens straight into:
  // its number as players count levels, from 1 (LevelIndex is the file's),
  // or a level file
  std::optional<int> level;
  std::string levelFile;
  std::string shotsFile;  // empty: standard input
  // drive: a folder of level files that replaces the built-in levels
  std::string levelFolder;
  // drive: the device's date and time at the start, in seconds since the
  // epoch (--device-time); none: the system's time at the launch
  std::optional<std::int64_t> deviceTime;
  // window and headless runs of a level: a booster (its bubble type id)
  // loaded into the cannon, and a world point the pointer is held on once
  // the cannon can fire, so the aim shows
  std::optional<int> booster;
  std::optional<engine::Vec2> aim;
  // ... and let go of it once its preview has shown, so the shot flies
  bool fire = false;
  // window and headless runs: a house ad shown as soon as one has loaded,
  // to look at it (--show-ad)
  std::optional<engine::AdKind> showAd;
  // window runs: what draws the window (--renderer)
  engine::RendererChoice renderer = engine::RendererChoice::Auto;

  int LevelIndex() const { return level ? *level - 1 : -1; }
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

class CommandLine {
 public:
  static ParseResult Parse(const std::vector<std::string>& args);
  static std::string Usage();
  static std::string PlayUsage();
  static std::string DriveUsage();
  // The bubble type id of a booster by its name (fire, rainbow, shuriken).
  static std::optional<int> BoosterId(const std::string& name);
  // The kind of ad by its name (interstitial, rewarded, app-open, banner).
  static std::optional<engine::AdKind> AdKindByName(const std::string& name);
  // What draws the window by its name (auto, gl, software).
  static std::optional<engine::RendererChoice> RendererByName(const std::string& name);
};

}  // namespace app
