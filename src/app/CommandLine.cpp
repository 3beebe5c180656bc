/*
 * Turns the program's arguments into an Options value or one error message, and holds the help
 * texts. Parse chooses a path by the first word: play and drive have parsers of their own,
 * check-levels and catalogue are settled on the spot, and anything else is read as options of a
 * window or headless run. The three option loops hand the options they share to ReadShared, so
 * these are worded and checked alike. The first problem ends the parsing and no options are
 * returned. Rules about combinations run after a loop has ended, so they hold whatever order the
 * options came in.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include "app/OptionReader.h"
#include "app/ParseNumber.h"
#include "game/bubbles/BehaviourDictionary.h"

namespace app {
namespace {

// A decimal such as -1.25, the whole text and nothing else, in any locale.
bool ParseFloat(const std::string& text, float& out) {
  // The stream would skip leading white space by itself, so it is refused here to keep to the
  // whole text. The cast matters because isspace is undefined for negative char values.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) != 0) return false;
  std::istringstream in(text);
  // The classic locale keeps the decimal sign a point, even when the global locale uses a comma.
  in.imbue(std::locale::classic());
  in >> out;
  // fail() has to be asked before peek(): reading a number up to the end of the text sets the end
  // flag, and peek() on such a stream sets the fail flag too. Anything left over, as in "1.5m",
  // makes peek() return a character and the text is refused.
  return !in.fail() && in.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

// Splits at the first x, so "540x960" gives 540 and 960. On false, w or h may already have been
// written; the caller then returns an error and the Options holding them are dropped.
bool ParseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  // With nothing after the x, substr(x + 1) starts exactly at the end and yields an empty string
  // instead of throwing.
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  // Both limits are allowed values: 120x8192 passes, 119x960 does not.
  return w >= 120 && h >= 120 && w <= 8192 && h <= 8192;
}

// The value of an option that more than one command takes (--size, --seed,
// --data-dir, --level, --level-file), read alike by each: what is wrong with
// it, or nothing.
std::string ReadShared(const std::string& a, OptionReader& r, Options& o) {
  // An empty return means success. A name without a branch here also comes back empty with nothing
  // read, so callers test the name before they call, and an option added to a caller's list needs
  // a branch here as well.
  std::string v;
  if (a == "--size") {
    if (!r.Value(v)) return "--size needs a value such as 540x960";
    if (!ParseSize(v, o.width, o.height))
      return "bad --size \"" + v + "\": expected WxH from 120x120 to 8192x8192, such as 540x960";
  } else if (a == "--seed") {
    if (!r.Value(v)) return "--seed needs a number";
    // Parsed into a local first, so o.seed is set only by a valid number; left empty, it tells a
    // run without --seed from one with --seed 0.
    std::uint64_t seed = 0;
    if (!ParseNumber(v, seed)) return "bad --seed \"" + v + "\": expected a whole number, 0 or more";
    o.seed = seed;
  } else if (a == "--data-dir") {
    if (!r.Value(v) || v.empty()) return "--data-dir needs a folder";
    o.dataDir = v;
  } else if (a == "--level") {
    // Levels are counted as players count them: the first is 1.
    int level = 0;
    if (!r.Value(v)) return "--level needs a level number";
    // Level 0 must be refused: LevelIndex() would turn it into -1, the value it gives when no
    // level was asked for. Level 1 becomes index 0.
    if (!ParseNumber(v, level) || level < 1) return "bad --level \"" + v + "\": levels are numbered from 1";
    o.level = level;
  } else if (a == "--level-file") {
    // An empty name is refused because an empty levelFile stands for "not given" in the checks
    // after the option loops.
    if (!r.Value(v) || v.empty()) return "--level-file needs a file";
    o.levelFile = v;
  }
  return {};
}

}  // namespace

// The text repeats facts kept elsewhere: the default size from Options, the frame rules checked at
// the end of Parse, and the names taken by BoosterId, AdKindByName and RendererByName. A change to
// any of them needs one here too. The literals are joined into a single string, so each line has
// to carry its own line end.
std::string CommandLine::Usage() {
  return "usage: morvelinta [options]\n"
         "       morvelinta check-levels [DIR]\n"
         "       morvelinta catalogue\n"
         "       morvelinta play (--level N | --level-file FILE) [--seed S] [--data-dir DIR] [--shots FILE]\n"
         "       morvelinta drive [--levels DIR] [--data-dir DIR] [--size WxH] [--seed S] [--device-time T]\n"
         "       morvelinta solve --level N [--levels DIR] [--seed S] [--runs K]\n"
         "       morvelinta generate --from A --to B --out DIR [--seed S] [--plan FILE]\n"
         "\n"
         "Starts the game in a window. With --level N a level is played at once.\n"
         "In a window, F3 shows the frame rate and the renderer, and F5 loads the scene again.\n"
         "\n"
         "commands:\n"
         "  check-levels [DIR]  check every level_*.json in DIR (default: the levels the\n"
         "                      game plays); exits 1 when any has a problem, a level\n"
         "                      that cannot be won among them\n"
         "  catalogue           print every bubble kind with its capabilities\n"
         "  play                play a level headless from a script of shots (play --help)\n"
         "  drive               the whole game headless, driven by commands on standard\n"
         "                      input, answered in JSON lines (drive --help)\n"
         "  solve               the solver bot plays a level and prints its shots (solve --help)\n"
         "  generate            lay out and calibrate levels of the campaign (generate --help)\n"
         "\n"
         "options:\n"
         "  --size WxH        window size in pixels (default 540x960)\n"
         "  --headless        run with no window and no sound; needs --frames\n"
         "  --frames N        number of fixed 1/60 s frames to run headless, or of frames\n"
         "                    before a window run takes its screenshot\n"
         "  --level N         open the main scene straight into level N (1 is the first)\n"
         "  --level-file FILE open the main scene straight into the level in FILE\n"
         "  --booster NAME    with a level: load the booster NAME (fire, rainbow or\n"
         "                    shuriken) into the cannon once it can fire\n"
         "  --aim X Y         with a level: once the cannon can fire (and holds the\n"
         "                    booster, if one is asked), hold the pointer down at world\n"
         "                    point (X, Y) without letting go, so the aim, its dots and\n"
         "                    a booster's focus markers show. The view is 10 units high\n"
         "                    with (0, 0) in its centre; the grid spans x -2.5 to 2.5\n"
         "  --fire            with --aim: let go of the pointer once the aim has shown,\n"
         "                    so the shot flies and the level plays on\n"
         "  --show-ad KIND    show a house ad of KIND (interstitial, rewarded, app-open\n"
         "                    or banner) as soon as one has loaded, to look at it\n"
         "  --screenshot FILE after the last frame, draw it offscreen at --size and write\n"
         "                    it to FILE as a PNG, then quit; needs --frames N. Without\n"
         "                    --headless the game runs in its window until then (headless\n"
         "                    when no window can be opened)\n"
         "  --renderer NAME   what draws the window: gl (the graphics card's OpenGL),\n"
         "                    software (SDL's software renderer) or auto (the default:\n"
         "                    gl, unless the only OpenGL here draws on the processor)\n"
         "  --seed S          seed of the random source (default: the time)\n"
         "  --data-dir DIR    folder of the save data (default $XDG_DATA_HOME/morvelinta,\n"
         "                    else ~/.local/share/morvelinta)\n"
         "  -h, --help        show this text\n";
}

// Names are matched exactly, upper and lower case apart. An unknown name gives an empty result,
// which Parse turns into an error listing the valid ones, so a new booster also has to be added to
// those messages.
std::optional<int> CommandLine::BoosterId(const std::string& name) {
  using B = game::BehaviourDictionary;
  if (name == "fire") return B::TYPE_FIRE;
  if (name == "rainbow") return B::TYPE_RAINBOW;
  if (name == "shuriken") return B::TYPE_SHURIKEN;
  return std::nullopt;
}

// Matches the exact spelling, hyphen included: "app-open" is a kind, "appopen" is not. An empty
// result makes Parse refuse --show-ad.
std::optional<engine::AdKind> CommandLine::AdKindByName(const std::string& name) {
  if (name == "interstitial") return engine::AdKind::Interstitial;
  if (name == "rewarded") return engine::AdKind::Rewarded;
  if (name == "app-open") return engine::AdKind::AppOpen;
  if (name == "banner") return engine::AdKind::Banner;
  return std::nullopt;
}

// "auto" is a name like the others here, so asking for it gives the same choice as leaving
// --renderer out, because Options starts at Auto.
std::optional<engine::RendererChoice> CommandLine::RendererByName(const std::string& name) {
  if (name == "auto") return engine::RendererChoice::Auto;
  if (name == "gl") return engine::RendererChoice::Gl;
  if (name == "software") return engine::RendererChoice::Software;
  return std::nullopt;
}

// Describes the options that ParsePlay accepts, and has to be kept in step with it. By the cell
// formula in the text, row 2, column 3 is index 2 * 11 + 3 = 25. The quotes of the JSON sample are
// escaped for C++ only and print as plain quotes.
std::string CommandLine::PlayUsage() {
  return "usage: morvelinta play (--level N | --level-file FILE) [--seed S] [--data-dir DIR] [--shots FILE]\n"
         "\n"
         "Levels are numbered from 1, as players number them.\n"
         "Plays a level headless by the real rules, one 1/60 s frame at a time, from a\n"
         "script of commands read from FILE (--shots) or standard input, one a line.\n"
         "Blank lines and lines starting with # are skipped.\n"
         "\n"
         "commands:\n"
         "  aim X Y   wait until the cannon can fire, aim at world point (X, Y) and fire;\n"
         "            then play until the turn is over. The view is 10 units high with\n"
         "            (0, 0) in its centre; the grid hangs from y = 3.88, x from -2.5 to 2.5.\n"
         "            A point the cannon does not aim at (below it, or over a button or\n"
         "            the top bar, outside the play area) is refused, as the game\n"
         "            refuses the shot: an error, exit status 2, and nothing pressed.\n"
         "  swap      swap the loaded bubble with the next one\n"
         "  tutorial  do what the tutorial on screen asks: read it, then tap what it\n"
         "            points at (on levels 3 and 16)\n"
         "  wait S    let S seconds of game time pass\n"
         "\n"
         "After each command one JSON line is printed:\n"
         "  "
         "{\"turn\":T,\"score\":S,\"bullets\":B,\"ended\":E,\"result\":R,\"queue\":[ids],\"cells\":[[index,id],...]}\n"
         "T counts the aim commands so far, B is the shots left, E whether the level has\n"
         "ended, R is \"won\" or \"lost\" once the ending has played out (null before), queue\n"
         "is the cannon's bubbles (type ids, -1 empty) and cells every occupied grid cell\n"
         "(index = row * 11 + column, row 0 at the top) with the type id in it.\n"
         "\n"
         "Exit status: 0 the script ran to its end; 1 the level cannot be loaded or a turn\n"
         "did not end within 120 s of game time; 2 a bad command line or command (an aim\n"
         "the cannon refuses among them).\n";
}

// The command list mirrors the verbs that Driver::Do handles in DriveCommand.cpp, with its limits:
// 3600 s for a wait and 0.3 s for a drag given no time. In the example at the end the doubled
// backslashes print as \n, which the shell's printf then turns into line ends between the
// commands.
std::string CommandLine::DriveUsage() {
  return "usage: morvelinta drive [--levels DIR] [--data-dir DIR] [--size WxH] [--seed S] [--device-time T]\n"
         "\n"
         "Runs the whole game headless (title, map, popups, levels) on the fixed 1/60 s\n"
         "clock and reads commands from standard input, one a line, as a player would\n"
         "use the game. Each command is answered with exactly one JSON object on one\n"
         "line of standard output; the log goes to standard error. Every answer has\n"
         "\"ok\" (true or false) and, when false, \"error\". Blank lines and lines\n"
         "starting with # are skipped. Points are window pixels, (0, 0) the top left.\n"
         "\n"
         "commands:\n"
         "  state              the scene (\"title\", \"map\" or \"level\"), the popups (top\n"
         "                     last) and popup_texts (what the top one says beside its\n"
         "                     buttons), every button a tap would reach now (id, text,\n"
         "                     centre x y, size w h; a level button also locked and\n"
         "                     stars), lives, countdown (\"Full\" or MM:SS), level_max,\n"
         "                     time; on the map, while the end of the world shows,\n"
         "                     world_end (its top and bottom y); in a level also\n"
         "                     level, score, shots, stars and\n"
         "                     cannon_shows (of last_shots, count, next: what shows\n"
         "                     round the cannon), queue (the cannon's bubble type ids,\n"
         "                     the loaded one first), cells ([grid index, type id] of\n"
         "                     every occupied cell, as play prints them) and view (x, y:\n"
         "                     the world point at the window's centre; half_height:\n"
         "                     half the view's height in world units).\n"
         "                     Levels are numbered from 1, as the player sees them\n"
         "  tap ID             press and release on the button with that id (else that\n"
         "                     text)\n"
         "  tap-at X Y         press and release at a point\n"
         "  drag X1 Y1 X2 Y2 [S]  press, move over S seconds (default 0.3), release\n"
         "  shoot X Y          in a level, once the cannon can fire: press above the dog,\n"
         "                     move to (X, Y) and release\n"
         "  key NAME           press and release a key: escape (the back key), f1..f12\n"
         "  wait S             run the game S seconds (at most 3600)\n"
         "  clock +S, clock -S move the device's date and time by S seconds (the game\n"
         "                     clock does not move); the device clock otherwise runs\n"
         "                     with the game's\n"
         "  screenshot FILE    write the current frame at --size as a PNG\n"
         "  quit               leave as the game does on exit (the record saved)\n"
         "\n"
         "options:\n"
         "  --levels DIR       level files (level_N.json, N from 0) that replace the\n"
         "                     built-in levels\n"
         "  --data-dir DIR     folder of the save data (as for the game: without it the\n"
         "                     player's own, which a script's taps change)\n"
         "  --size WxH         the window's size in pixels (default 540x960)\n"
         "  --seed S           seed of the random source (default 1)\n"
         "  --device-time T    the device's date and time at the start, in seconds since\n"
         "                     1970 (default: the system's now); with it a run, and a\n"
         "                     record it leaves, come out the same every time\n"
         "\n"
         "Exit status: 0 after quit or the end of the input; 2 a bad command line.\n"
         "\n"
         "example:\n"
         "  printf 'wait 2.5\\ntap play\\nwait 3\\nstate\\nquit\\n' |\n"
         "    morvelinta drive --data-dir \"$(mktemp -d)\"\n";
}

namespace {

// Reads what follows the word drive. It takes only --size, --seed and --data-dir of the shared
// options; --level and --level-file end in the unknown-option error, since a drive run reaches its
// levels through the game itself.
ParseResult ParseDrive(const std::vector<std::string>& args) {
  Options o;
  o.mode = Options::Mode::Drive;
  // Starts at 1 to step over the command word in args[0].
  for (OptionReader r(args, 1); r.Next();) {
    const std::string& a = r.Option();
    std::string v;
    if (a == "--help" || a == "-h") {
      o.mode = Options::Mode::DriveHelp;
      // Help returns at once, so whatever follows it is not checked, while a mistake before it is
      // still reported: "drive --bogus --help" is an error.
      return {o, {}};
    } else if (a == "--levels") {
      if (!r.Value(v) || v.empty()) return {std::nullopt, "--levels needs a folder"};
      // Kept in levelFolder, apart from the levelsDir of check-levels, though both name a folder
      // of levels.
      o.levelFolder = v;
    } else if (a == "--size" || a == "--seed" || a == "--data-dir") {
      if (std::string error = ReadShared(a, r, o); !error.empty()) return {std::nullopt, error};
    } else if (a == "--device-time") {
      std::int64_t t = 0;
      if (!r.Value(v)) return {std::nullopt, "--device-time needs a number of seconds since 1970"};
      // 0 is a valid time, the epoch itself. Leaving the option out keeps deviceTime empty, which
      // means the system's time.
      if (!ParseNumber(v, t) || t < 0)
        return {std::nullopt, "bad --device-time \"" + v + "\": expected whole seconds since 1970, 0 or more"};
      o.deviceTime = t;
    } else {
      return {std::nullopt, "drive: unknown option \"" + a + "\""};
    }
  }
  return {o, {}};
}

// Works like ParseDrive with a different set of options, then demands a level. Without --shots,
// shotsFile stays empty, which stands for standard input; that is why an empty file name is
// refused.
ParseResult ParsePlay(const std::vector<std::string>& args) {
  Options o;
  o.mode = Options::Mode::Play;
  for (OptionReader r(args, 1); r.Next();) {
    const std::string& a = r.Option();
    std::string v;
    if (a == "--help" || a == "-h") {
      o.mode = Options::Mode::PlayHelp;
      return {o, {}};
    } else if (a == "--shots") {
      if (!r.Value(v) || v.empty()) return {std::nullopt, "--shots needs a file"};
      o.shotsFile = v;
    } else if (a == "--level" || a == "--level-file" || a == "--seed" || a == "--data-dir") {
      if (std::string error = ReadShared(a, r, o); !error.empty()) return {std::nullopt, error};
    } else {
      return {std::nullopt, "play: unknown option \"" + a + "\""};
    }
  }
  // The two sides are equal in just the two wrong cases: both options given (true and true) or
  // neither (false and false).
  if (o.level.has_value() == !o.levelFile.empty())
    return {std::nullopt, "play needs exactly one of --level and --level-file"};
  return {o, {}};
}

}  // namespace

// Expects the arguments without the program's name, as args[0] is compared with the command words.
// Those words count only in first place. With no arguments at all the loop has nothing to read and
// the result is the default Options, a window run.
ParseResult CommandLine::Parse(const std::vector<std::string>& args) {
  Options o;
  if (!args.empty() && args[0] == "play") return ParsePlay(args);
  if (!args.empty() && args[0] == "drive") return ParseDrive(args);
  if (!args.empty() && args[0] == "check-levels") {
    o.mode = Options::Mode::CheckLevels;
    // The count includes the command word, so two entries mean one folder.
    if (args.size() > 2) return {std::nullopt, "check-levels takes at most one folder"};
    if (args.size() == 2) {
      // rfind with position 0 can match only at the start, so this asks whether the word begins
      // with a dash. It keeps a mistyped option from being taken for a folder. An empty word is
      // refused because an empty levelsDir means the levels the game plays.
      if (args[1].empty() || args[1].rfind("-", 0) == 0)
        return {std::nullopt, "bad check-levels folder \"" + args[1] + "\""};
      o.levelsDir = args[1];
    }
    return {o, {}};
  }
  if (!args.empty() && args[0] == "catalogue") {
    if (args.size() > 1) return {std::nullopt, "catalogue takes no arguments"};
    o.mode = Options::Mode::Catalogue;
    return {o, {}};
  }
  // Kept aside until the loop is over, because --headless and --frames may come in either order.
  bool headless = false;
  // o.frames cannot show whether the option was given: its default is 0, and --frames 0 is
  // allowed.
  bool framesGiven = false;
  for (OptionReader r(args, 0); r.Next();) {
    const std::string& a = r.Option();
    std::string v;
    if (a == "--help" || a == "-h") {
      o.mode = Options::Mode::Help;
      return {o, {}};
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--frames") {
      if (!r.Value(v)) return {std::nullopt, "--frames needs a number"};
      if (!ParseNumber(v, o.frames) || o.frames < 0) {
        return {std::nullopt, "bad --frames \"" + v + "\": expected a whole number of frames, 0 or more"};
      }
      framesGiven = true;
    } else if (a == "--booster") {
      if (!r.Value(v)) return {std::nullopt, "--booster needs a name: fire, rainbow or shuriken"};
      // Stored before it is checked; a failed lookup leaves it empty and the next line returns the
      // error.
      o.booster = BoosterId(v);
      if (!o.booster) return {std::nullopt, "bad --booster \"" + v + "\": expected fire, rainbow or shuriken"};
    } else if (a == "--aim") {
      // Two numbers; the next word may be negative, so only "--" ends them.
      std::string x;
      std::string y;
      // The second value is read only when the first was there, so "--aim 1" ends in this message
      // and not in the one about bad numbers.
      if (!r.Value(x) || !r.Value(y)) return {std::nullopt, "--aim needs a world point X Y, such as --aim -1.2 2"};
      engine::Vec2 point;
      // Both coordinates go into a local point, and o.aim is set only once both are valid.
      // Infinity and NaN are refused by ParseFloat.
      if (!ParseFloat(x, point.x) || !ParseFloat(y, point.y)) {
        return {std::nullopt, "bad --aim \"" + x + " " + y + "\": expected two numbers, such as --aim -1.2 2"};
      }
      o.aim = point;
    } else if (a == "--fire") {
      o.fire = true;
    } else if (a == "--show-ad") {
      if (!r.Value(v)) return {std::nullopt, "--show-ad needs a kind: interstitial, rewarded, app-open or banner"};
      o.showAd = AdKindByName(v);
      if (!o.showAd) {
        return {std::nullopt, "bad --show-ad \"" + v + "\": expected interstitial, rewarded, app-open or banner"};
      }
    } else if (a == "--screenshot") {
      if (!r.Value(v) || v.empty()) return {std::nullopt, "--screenshot needs a file"};
      o.screenshot = v;
    } else if (a == "--renderer") {
      if (!r.Value(v)) return {std::nullopt, "--renderer needs a name: auto, gl or software"};
      // Looked up into a local optional because o.renderer is a plain value with a default and has
      // no state for "not recognised".
      const std::optional<engine::RendererChoice> renderer = RendererByName(v);
      if (!renderer) return {std::nullopt, "bad --renderer \"" + v + "\": expected auto, gl or software"};
      o.renderer = *renderer;
    } else if (a == "--size" || a == "--seed" || a == "--data-dir" || a == "--level" || a == "--level-file") {
      if (std::string error = ReadShared(a, r, o); !error.empty()) return {std::nullopt, error};
    } else {
      return {std::nullopt, "unknown option \"" + a + "\""};
    }
  }
  // From here on combinations are checked, which is possible only now that each option has been
  // read.
  if (o.level && !o.levelFile.empty()) return {std::nullopt, "--level and --level-file do not go together"};
  // Either way of naming a level will do for --booster and --aim, which act on a cannon in a
  // level.
  const bool levelGiven = o.level || !o.levelFile.empty();
  if (o.booster && !levelGiven) return {std::nullopt, "--booster needs --level N or --level-file FILE"};
  if (o.aim && !levelGiven) return {std::nullopt, "--aim needs --level N or --level-file FILE"};
  // --aim was already tied to a level above, so this ties --fire to one as well.
  if (o.fire && !o.aim) return {std::nullopt, "--fire needs --aim X Y"};
  // A headless run must have a frame count, and may take a screenshot or not. A window run takes
  // --frames and --screenshot only together: either alone is refused, since there the count says
  // when to take the picture.
  if (headless) {
    if (!framesGiven) return {std::nullopt, "--headless needs --frames N"};
    o.mode = Options::Mode::Headless;
  } else if (framesGiven && o.screenshot.empty()) {
    return {std::nullopt, "--frames goes with --headless or --screenshot"};
  } else if (!o.screenshot.empty() && !framesGiven) {
    return {std::nullopt, "--screenshot needs --frames N"};
  }
  // The mode is still Window here unless --headless changed it; the other modes have returned
  // earlier.
  return {o, {}};
}

}  // namespace app
