/*
 * Turns the command line into a series of bot plays and prints one JSON line for each. Main checks
 * the options, reads the level record once if a folder was given, then calls PlayOnce for each
 * seed, which starts the level in a new session and hands it to Solver::Play. The exit code is 2
 * for bad options and 1 for a level that cannot be read or loaded; a lost play still counts as
 * success.
 */
#include "app/SolveCommand.h"

#include <charconv>

#include "app/GameFolders.h"
#include "app/OptionReader.h"
#include "app/ParseNumber.h"
#include "app/PlaySession.h"
#include "app/Solver.h"
#include "engine/res/Resources.h"
#include "game/level/LevelReader.h"

namespace app {
namespace {

// Returns the exit code for bad options, so a caller can report and leave in one statement. The
// message goes to stderr, apart from the JSON lines.
int Fail(const std::string& message) {
  std::fprintf(stderr, "morvelinta: %s\n(try morvelinta solve --help)\n", message.c_str());
  return 2;
}

}  // namespace

std::string SolveCommand::Usage() {
  return "usage: morvelinta solve --level N [--levels DIR] [--seed S] [--runs K]\n"
         "\n"
         "The solver bot plays level N (1 is the first) headless by the game's own\n"
         "rules, K times (default 1) with seeds S, S+1, ... (default S is 1), and\n"
         "prints one JSON line a run:\n"
         "  {\"level\":N,\"seed\":S,\"won\":true|false,\"shots\":K,\"score\":X,\"stars\":Y,\n"
         "   \"script\":[\"aim X Y\",\"swap\",...]}\n"
         "The script, one command a line, replays through\n"
         "  morvelinta play --level N --seed S --shots FILE\n"
         "to the same score and result (with --levels DIR: play --level-file\n"
         "DIR/level_<N-1>.json). Exits 1 when the level cannot be loaded.\n"
         "\n"
         "options:\n"
         "  --level N     the level, as players number them\n"
         "  --levels DIR  read level_<N-1>.json from DIR instead of the game's levels\n"
         "  --seed S      seed of the first run (a whole number, 0 or more)\n"
         "  --runs K      number of runs, 1 to 100000\n";
}

SolveResult SolveCommand::PlayOnce(const std::string& assetsDir, int levelIndex, const game::LevelJSON* record,
                                   std::uint64_t seed, bool quickEnding) {
  // The save data stays in memory: the bot's plays leave no trace.
  PlaySession session(seed, assetsDir, "");
  if (quickEnding) session.SettleEndingsAtOnce();
  if (record != nullptr) {
    session.StartLevel(*record);
  } else if (!session.StartLevel(levelIndex)) {
    // Main recognises a failed load by timedOut together with zero shots, so shots must keep its
    // default of 0 here.
    SolveResult failed;
    failed.level = levelIndex + 1;
    failed.seed = seed;
    failed.timedOut = true;
    return failed;
  }
  return Solver::Play(session, levelIndex + 1, seed);
}

int SolveCommand::Main(const std::vector<std::string>& args, std::FILE* out) {
  std::optional<int> level;
  std::string levelsDir;
  std::uint64_t seed = 1;
  int runs = 1;
  for (OptionReader r(args, 1); r.Next();) {
    const std::string& a = r.Option();
    std::string v;
    if (a == "--help" || a == "-h") {
      // Help ends the command as soon as it is met: options before it have been checked, those
      // after it are not looked at.
      std::fputs(Usage().c_str(), out);
      return 0;
    } else if (a == "--level") {
      int n = 0;
      if (!r.Value(v) || !ParseNumber(v, n) || n < 1 || n > 1000)
        return Fail("--level needs a level number from 1 to 1000");
      level = n;
    } else if (a == "--levels") {
      if (!r.Value(v) || v.empty()) return Fail("--levels needs a folder");
      levelsDir = v;
    } else if (a == "--seed") {
      if (!r.Value(v) || !ParseNumber(v, seed)) return Fail("--seed needs a whole number, 0 or more");
    } else if (a == "--runs") {
      if (!r.Value(v) || !ParseNumber(v, runs) || runs < 1 || runs > 100000)
        return Fail("--runs needs a number from 1 to 100000");
    } else {
      return Fail("solve: unknown option \"" + a + "\"");
    }
  }
  if (!level) return Fail("solve needs --level N");
  // Players count from 1, the files from 0: --level 12 gives index 11 and level_11.json.
  const int index = *level - 1;
  // Stays empty without --levels; PlayOnce then gets null and loads the level by its index.
  std::optional<game::LevelJSON> record;
  if (!levelsDir.empty()) {
    const engine::Resources folder(levelsDir);
    const std::string name = "level_" + std::to_string(index) + ".json";
    const auto text = folder.LoadText(name);
    if (!text) {
      std::fprintf(stderr, "morvelinta: cannot read %s/%s\n", levelsDir.c_str(), name.c_str());
      return 1;
    }
    auto read = game::LevelReader::ReadForPlay(*text, name, index);
    // Problems end the command here, while warnings are only printed and the level is still
    // played.
    if (!read.level) {
      for (const auto& p : read.problems) std::fprintf(stderr, "morvelinta: %s\n", p.c_str());
      return 1;
    }
    for (const auto& w : read.warnings) std::fprintf(stderr, "morvelinta: warning: %s\n", w.c_str());
    record = std::move(read.level);
  }
  const std::string assets = GameFolders::Assets();
  for (int r = 0; r < runs; ++r) {
    // With --seed 5 --runs 3 the seeds are 5, 6 and 7. The sum is unsigned, so past the largest
    // value it wraps round to 0.
    const std::uint64_t s = seed + static_cast<std::uint64_t>(r);
    const SolveResult result = PlayOnce(assets, index, record ? &*record : nullptr, s);
    if (result.shots == 0 && result.timedOut) {
      std::fprintf(stderr, "morvelinta: level %d cannot be loaded\n", *level);
      return 1;
    }
    std::fprintf(out, "%s\n", Solver::JsonLine(result).c_str());
    // Flushed after each run, so that whoever reads the output gets a line as soon as its play
    // ends.
    std::fflush(out);
    // The JSON line is already out by now, and a refusal does not stop the remaining seeds.
    if (!result.refusal.empty()) {
      std::fprintf(stderr, "morvelinta: level %d, seed %llu: the cannon refused the bot's %s\n", *level,
                   static_cast<unsigned long long>(s), result.refusal.c_str());
    }
  }
  return 0;
}

}  // namespace app
