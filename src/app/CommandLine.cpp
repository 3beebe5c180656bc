#include "app/CommandLine.h"

#include <charconv>
#include <limits>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  return w >= 120 && h >= 120 && w <= 8192 && h <= 8192;
}

}  // namespace

std::string CommandLine::Usage() {
  return "usage: morvelinta [options]\n"
         "       morvelinta check-levels [DIR]\n"
         "       morvelinta catalogue\n"
         "\n"
         "Starts the game in a window.\n"
         "\n"
         "commands:\n"
         "  check-levels [DIR]  check every level_*.json in DIR (default assets/levels);\n"
         "                      exits 1 when any has a problem\n"
         "  catalogue           print every bubble kind with its capabilities\n"
         "\n"
         "options:\n"
         "  --size WxH        window size in pixels (default 540x960)\n"
         "  --headless        run with no window and no sound; needs --frames\n"
         "  --frames N        number of fixed 1/60 s frames to run headless\n"
         "  --seed S          seed of the random source (default: the time)\n"
         "  --data-dir DIR    folder of the save data (default $XDG_DATA_HOME/morvelinta,\n"
         "                    else ~/.local/share/morvelinta)\n"
         "  -h, --help        show this text\n";
}

ParseResult CommandLine::Parse(const std::vector<std::string>& args) {
  Options o;
  if (!args.empty() && args[0] == "check-levels") {
    o.mode = Options::Mode::CheckLevels;
    if (args.size() > 2) return {std::nullopt, "check-levels takes at most one folder"};
    if (args.size() == 2) {
      if (args[1].empty() || args[1].rfind("-", 0) == 0) return {std::nullopt, "bad check-levels folder \"" + args[1] + "\""};
      o.levelsDir = args[1];
    }
    return {o, {}};
  }
  if (!args.empty() && args[0] == "catalogue") {
    if (args.size() > 1) return {std::nullopt, "catalogue takes no arguments"};
    o.mode = Options::Mode::Catalogue;
    return {o, {}};
  }
  bool headless = false;
  bool framesGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The next word is the value, unless it is the next option: "--size
    // --headless" is a missing size, not a size called "--headless".
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.mode = Options::Mode::Help;
      return {o, {}};
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--size") {
      if (!value(v)) return {std::nullopt, "--size needs a value such as 540x960"};
      if (!ParseSize(v, o.width, o.height)) return {std::nullopt, "bad --size \"" + v + "\": expected WxH from 120x120 to 8192x8192, such as 540x960"};
    } else if (a == "--frames") {
      if (!value(v)) return {std::nullopt, "--frames needs a number"};
      if (!ParseNumber(v, o.frames) || o.frames < 0) {
        return {std::nullopt, "bad --frames \"" + v + "\": expected a whole number of frames, 0 or more"};
      }
      framesGiven = true;
    } else if (a == "--seed") {
      if (!value(v)) return {std::nullopt, "--seed needs a number"};
      std::uint64_t seed = 0;
      if (!ParseNumber(v, seed)) return {std::nullopt, "bad --seed \"" + v + "\": expected a whole number, 0 or more"};
      o.seed = seed;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return {std::nullopt, "--data-dir needs a folder"};
      o.dataDir = v;
    } else {
      return {std::nullopt, "unknown option \"" + a + "\""};
    }
  }
  if (headless) {
    if (!framesGiven) return {std::nullopt, "--headless needs --frames N"};
    o.mode = Options::Mode::Headless;
  } else if (framesGiven) {
    return {std::nullopt, "--frames goes with --headless"};
  }
  return {o, {}};
}

}  // namespace app
