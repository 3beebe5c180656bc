#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the player or a script asked of the program.
struct Options {
  enum class Mode { Window, Headless, Help, CheckLevels, Catalogue, Play, PlayHelp };

  Mode mode = Mode::Window;
  int width = 540;
  int height = 960;
  int frames = 0;
  std::optional<std::uint64_t> seed;
  std::string dataDir;
  std::string levelsDir = "assets/levels";  // check-levels
  std::string screenshot;                   // empty: none
  // play, and the level a window or headless run opens straight into
  std::optional<int> level;
  std::string levelFile;
  std::string shotsFile;  // empty: standard input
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
};

}  // namespace app
