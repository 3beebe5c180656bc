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
         "       morvelinta play (--level N | --level-file FILE) [--seed S] [--data-dir DIR] [--shots FILE]\n"
         "\n"
         "Starts the game in a window. With --level N a level is played at once.\n"
         "\n"
         "commands:\n"
         "  check-levels [DIR]  check every level_*.json in DIR (default assets/levels);\n"
         "                      exits 1 when any has a problem\n"
         "  catalogue           print every bubble kind with its capabilities\n"
         "  play                play a level headless from a script of shots (play --help)\n"
         "\n"
         "options:\n"
         "  --size WxH        window size in pixels (default 540x960)\n"
         "  --headless        run with no window and no sound; needs --frames\n"
         "  --frames N        number of fixed 1/60 s frames to run headless, or of frames\n"
         "                    before a window run takes its screenshot\n"
         "  --level N         open the main scene straight into level N (0 is the first)\n"
         "  --screenshot FILE after the last frame, draw it offscreen at --size and write\n"
         "                    it to FILE as a PNG, then quit; needs --frames N. Without\n"
         "                    --headless the game runs in its window until then (headless\n"
         "                    when no window can be opened)\n"
         "  --seed S          seed of the random source (default: the time)\n"
         "  --data-dir DIR    folder of the save data (default $XDG_DATA_HOME/morvelinta,\n"
         "                    else ~/.local/share/morvelinta)\n"
         "  -h, --help        show this text\n";
}

std::string CommandLine::PlayUsage() {
  return "usage: morvelinta play (--level N | --level-file FILE) [--seed S] [--data-dir DIR] [--shots FILE]\n"
         "\n"
         "Plays a level headless by the real rules, one 1/60 s frame at a time, from a\n"
         "script of commands read from FILE (--shots) or standard input, one a line.\n"
         "Blank lines and lines starting with # are skipped.\n"
         "\n"
         "commands:\n"
         "  aim X Y   wait until the cannon can fire, aim at world point (X, Y) and fire;\n"
         "            then play until the turn is over. The view is 10 units high with\n"
         "            (0, 0) in its centre; the grid hangs from y = 3.88, x from -2.5 to 2.5.\n"
         "  swap      swap the loaded bubble with the next one\n"
         "  wait S    let S seconds of game time pass\n"
         "\n"
         "After each command one JSON line is printed:\n"
         "  {\"turn\":T,\"score\":S,\"bullets\":B,\"ended\":E,\"result\":R,\"queue\":[ids],\"cells\":[[index,id],...]}\n"
         "T counts the aim commands so far, B is the shots left, E whether the level has\n"
         "ended, R is \"won\" or \"lost\" once the ending has played out (null before), queue\n"
         "is the cannon's bubbles (type ids, -1 empty) and cells every occupied grid cell\n"
         "(index = row * 11 + column, row 0 at the top) with the type id in it.\n"
         "\n"
         "Exit status: 0 the script ran to its end; 1 the level cannot be loaded or a turn\n"
         "did not end within 120 s of game time; 2 a bad command line or command.\n";
}

namespace {

ParseResult ParsePlay(const std::vector<std::string>& args) {
  Options o;
  o.mode = Options::Mode::Play;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.mode = Options::Mode::PlayHelp;
      return {o, {}};
    } else if (a == "--level") {
      int level = 0;
      if (!value(v)) return {std::nullopt, "--level needs a level number"};
      if (!ParseNumber(v, level) || level < 0) return {std::nullopt, "bad --level \"" + v + "\": expected 0 or more"};
      o.level = level;
    } else if (a == "--level-file") {
      if (!value(v) || v.empty()) return {std::nullopt, "--level-file needs a file"};
      o.levelFile = v;
    } else if (a == "--shots") {
      if (!value(v) || v.empty()) return {std::nullopt, "--shots needs a file"};
      o.shotsFile = v;
    } else if (a == "--seed") {
      std::uint64_t seed = 0;
      if (!value(v)) return {std::nullopt, "--seed needs a number"};
      if (!ParseNumber(v, seed)) return {std::nullopt, "bad --seed \"" + v + "\": expected a whole number, 0 or more"};
      o.seed = seed;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return {std::nullopt, "--data-dir needs a folder"};
      o.dataDir = v;
    } else {
      return {std::nullopt, "play: unknown option \"" + a + "\""};
    }
  }
  if (o.level.has_value() == !o.levelFile.empty()) return {std::nullopt, "play needs exactly one of --level and --level-file"};
  return {o, {}};
}

}  // namespace

ParseResult CommandLine::Parse(const std::vector<std::string>& args) {
  Options o;
  if (!args.empty() && args[0] == "play") return ParsePlay(args);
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
    } else if (a == "--level") {
      int level = 0;
      if (!value(v)) return {std::nullopt, "--level needs a level number"};
      if (!ParseNumber(v, level) || level < 0) return {std::nullopt, "bad --level \"" + v + "\": expected 0 or more"};
      o.level = level;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return {std::nullopt, "--screenshot needs a file"};
      o.screenshot = v;
    } else {
      return {std::nullopt, "unknown option \"" + a + "\""};
    }
  }
  if (headless) {
    if (!framesGiven) return {std::nullopt, "--headless needs --frames N"};
    o.mode = Options::Mode::Headless;
  } else if (framesGiven && o.screenshot.empty()) {
    return {std::nullopt, "--frames goes with --headless or --screenshot"};
  } else if (!o.screenshot.empty() && !framesGiven) {
    return {std::nullopt, "--screenshot needs --frames N"};
  }
  return {o, {}};
}

}  // namespace app
