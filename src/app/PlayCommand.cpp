/*
 * Plays one level from a script of commands, with nothing drawn: each line runs to its end in a
 * PlaySession before the next is read, and the state after it goes to out, while messages go to
 * stderr. The result is 0 when the script was read to its end, 1 when the level cannot be loaded
 * or a turn does not end, and 2 when a line is wrong, its aim is refused or the script cannot be
 * read.
 */
#include "app/PlayCommand.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameFolders.h"
#include "app/PlaySession.h"
#include "engine/res/Resources.h"
#include "engine/store/DataDir.h"
#include "game/level/LevelReader.h"

namespace app {
namespace {

// Stops at the first character that cannot belong to a number: "2s" gives 2 and leaves "s" for the
// check of leftover words in Run.
bool ReadNumber(std::istringstream& in, double& out) {
  in >> out;
  return !in.fail();
}

}  // namespace

int PlayCommand::Run(const Options& o, std::istream& commands, std::FILE* out) {
  const std::uint64_t seed = o.seed ? *o.seed : 1;
  PlaySession session(seed, GameFolders::Assets(), engine::DataDir::Resolve(o.dataDir));
  if (o.level) {
    if (!session.StartLevel(o.LevelIndex())) {
      std::fprintf(stderr, "morvelinta: level %d cannot be loaded\n", *o.level);
      return 1;
    }
  } else {
    // A folder, a pipe or a device is no level: reading one would fail
    // oddly or wait for good.
    std::error_code error;
    // The error_code form does not throw; a missing file gives false and gets the same message.
    if (!std::filesystem::is_regular_file(o.levelFile, error)) {
      std::fprintf(stderr, "morvelinta: cannot read %s: not a file\n", o.levelFile.c_str());
      return 1;
    }
    std::ifstream file(o.levelFile, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    if (!file.good() && !file.eof()) {
      std::fprintf(stderr, "morvelinta: cannot read %s\n", o.levelFile.c_str());
      return 1;
    }
    const auto read = game::LevelReader::ReadForPlay(text.str(), o.levelFile, std::nullopt);
    if (!read.level) {
      for (const auto& p : read.problems) std::fprintf(stderr, "morvelinta: %s\n", p.c_str());
      return 1;
    }
    for (const auto& w : read.warnings) std::fprintf(stderr, "morvelinta: warning: %s\n", w.c_str());
    session.StartLevel(*read.level);
  }

  std::string line;
  int number = 0;
  while (std::getline(commands, line)) {
    // Blank and comment lines count too, so the number in a message matches the line in the
    // script.
    ++number;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    bool ok = true;
    if (verb == "aim") {
      double x = 0.0;
      double y = 0.0;
      if (!ReadNumber(words, x) || !ReadNumber(words, y)) {
        std::fprintf(stderr, "morvelinta: line %d: aim needs X and Y, as in \"aim 0.5 2\"\n", number);
        return 2;
      }
      ok = session.Aim({static_cast<float>(x), static_cast<float>(y)});
    } else if (verb == "swap") {
      ok = session.Swap();
    } else if (verb == "tutorial") {
      ok = session.Tutorial();
    } else if (verb == "wait") {
      double seconds = 0.0;
      // Both ends are allowed; "wait 0" steps no frame and still prints the state.
      if (!ReadNumber(words, seconds) || seconds < 0.0 || seconds > 3600.0) {
        std::fprintf(stderr, "morvelinta: line %d: wait needs seconds from 0 to 3600\n", number);
        return 2;
      }
      session.Wait(seconds);
    } else {
      std::fprintf(stderr, "morvelinta: line %d: unknown command \"%s\" (aim, swap, tutorial or wait)\n", number,
                   verb.c_str());
      return 2;
    }
    std::string rest;
    // Looked at after the command has run: "swap now" swaps, then ends the run without printing a
    // state.
    if (words >> rest) {
      std::fprintf(stderr, "morvelinta: line %d: unexpected \"%s\" after %s\n", number, rest.c_str(), verb.c_str());
      return 2;
    }
    // Kept apart from a turn that did not end, which returns 1. Aim clears the last refusal as it
    // starts.
    if (!ok && session.AimRefusal()) {
      std::fprintf(stderr, "morvelinta: line %d: %s\n", number, session.AimRefusal()->c_str());
      return 2;
    }
    if (!ok) {
      std::fprintf(stderr, "morvelinta: line %d: the turn did not end within %.0f s of game time\n", number,
                   PlaySession::kTurnLimitSeconds);
      return 1;
    }
    std::fprintf(out, "%s\n", session.StateLine().c_str());
    // Lets a program at the other end of a pipe read each state before it sends the next command.
    std::fflush(out);
  }
  // A script that could not be read to its end is not one that ended.
  if (commands.bad()) {
    std::fprintf(stderr, "morvelinta: the shot script could not be read after line %d\n", number);
    return 2;
  }
  return 0;
}

}  // namespace app
