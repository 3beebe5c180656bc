// morvelinta_soak: lays out random levels of the campaign plan (every goal,
// turning and diamond levels among them), plays each to its end through the
// headless game with a mix of random aims and the solver bot's shots, and
// fails on a turn that does not end, a level that never ends, or a heap
// that keeps growing. Run in the sanitizer build, any sanitizer report
// stops it too. scripts/soak runs it.
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/CampaignPlan.h"
#include "app/GameFolders.h"
#include "app/LevelCalibrator.h"
#include "app/LevelGenerator.h"
#include "app/ParseNumber.h"
#include "app/PlaySession.h"
#include "app/SolveCommand.h"
#include "app/Solver.h"
#include "engine/core/Log.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/level/LevelReader.h"

#if defined(__SANITIZE_ADDRESS__)
#define MORVELINTA_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVELINTA_SOAK_ASAN 1
#endif
#endif
#ifdef MORVELINTA_SOAK_ASAN
// The sanitizer's own count (its header is not on every compiler's path).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// Live heap in bytes: what is allocated and not yet freed (the sanitizer's
// own count, which its quarantine of freed blocks does not swell).
std::size_t LiveHeap() {
#ifdef MORVELINTA_SOAK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

constexpr double kMiB = 1024.0 * 1024.0;
// The view is 10 units high around (0, 0); the top bar's buttons sit above this.
constexpr double kBelowTopBar = 4.0;
// A turn takes well under a second of wall time, even with the sanitizers;
// one that runs this long is stuck inside a frame.
constexpr int kTurnWallSeconds = 120;
// Turns (shots, swaps, tutorials) a level may take; shot limits here are at
// most 60, so a level still going after this never ends.
constexpr int kMaxCommands = 400;
// Heap one turn may hold; far above any real turn.
constexpr std::size_t kTurnHeapLimit = std::size_t{1536} << 20;

std::atomic<long long> g_turnStart{0};
std::atomic<bool> g_running{true};
std::string g_where;  // set before each turn, read only by the watchdog when it fires

long long NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Watchdog() {
  while (g_running) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long long start = g_turnStart.load();
    if (start != 0 && NowSeconds() - start > kTurnWallSeconds) {
      std::fprintf(stderr, "soak: STALL: %s ran over %d s of wall time\n", g_where.c_str(), kTurnWallSeconds);
      std::fflush(stderr);
      std::_Exit(3);
    }
  }
}

struct Soaked {
  int number = 0;
  std::uint64_t seed = 0;
  std::string goal;
  int shots = 0;
  int solverShots = 0;
  int refused = 0;
  int solverRefused = 0;  // aims of the bot that the cannon refused
  std::string result;
  std::string fault;
  double heapPeakMiB = 0.0;
  std::string script;  // what was played, in `play`'s words
};

std::string AimWords(engine::Vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "aim %.9g %.9g\n", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

// A level of the plan laid out with this seed, given a shot limit and star
// scores as calibration would, and read back by the game's reader.
std::optional<game::LevelJSON> Lay(const app::CampaignPlan& plan, int number, int attempt, std::uint64_t seed,
                                   int shots, std::string& problem) {
  game::LevelJSON level = app::LevelGenerator::Make(plan, number, attempt, seed);
  level.steps_num = shots;
  level.target_scores = app::LevelCalibrator::StarScores({});
  const std::string name = "level_" + std::to_string(number - 1) + ".json";
  auto read = game::LevelReader::ReadForPlay(app::LevelGenerator::Text(level), name, number - 1);
  if (!read.level) {
    problem = read.problems.empty() ? name + ": unreadable" : read.problems.front();
    return std::nullopt;
  }
  return read.level;
}

std::string GoalOf(const game::LevelJSON& level) {
  for (const auto& b : level.bubbles) {
    if (b.id == game::BehaviourDictionary::TYPE_ROTATION_DOG) return "rotate";
  }
  return level.target_bubbles.type_4 > 0 ? "diamond" : "dog";
}

// A random aim: mostly a point a finger could hold above the cannon, now
// and then one anywhere in the view, far out, nearly flat, or below the
// cannon (which the game refuses). With topBar, also points over the top
// bar's buttons and far above the view, which the game must refuse too.
engine::Vec2 RandomAim(std::mt19937_64& rng, bool topBar) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double pick = unit(rng);
  if (pick < 0.7) {
    const double a = (5.0 + 170.0 * unit(rng)) * 3.14159265358979323846 / 180.0;
    const double r = 0.5 + std::min(6.0, (topBar ? 9.0 : 7.5) - 0.5) * unit(rng);
    const double y = -3.6 + r * std::sin(a);
    return {static_cast<float>(r * std::cos(a)), static_cast<float>(topBar ? y : std::min(y, kBelowTopBar))};
  }
  if (pick < 0.85) {
    const double top = topBar ? 6.0 : kBelowTopBar;
    return {static_cast<float>(-4.0 + 8.0 * unit(rng)), static_cast<float>(-6.0 + (top + 6.0) * unit(rng))};
  }
  static const engine::Vec2 kOdd[] = {{1e9f, 2.0f},  {-1e9f, 2.0f}, {1e9f, -3.5f}, {3.0f, -3.59f}, {2.49f, 3.88f},
                                      {-1e9f, 3.9f}, {0.0f, 1e9f},  {-2.6f, 4.9f}, {0.0f, 4.95f},  {2.3f, 4.7f}};
  const std::size_t kept = topBar ? sizeof kOdd / sizeof kOdd[0] : 6;
  return kOdd[rng() % kept];
}

Soaked PlayOne(const std::string& assets, const game::LevelJSON& level, int number, std::uint64_t seed,
               std::mt19937_64& rng, double solverShare, bool topBar) {
  Soaked s;
  s.number = number;
  s.seed = seed;
  s.goal = GoalOf(level);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  app::PlaySession session(seed, assets, "");
  session.StartLevel(level);
  int commands = 0;
  int refusedInARow = 0;
  auto fault = [&](const std::string& what) {
    s.fault = what;
    return s;
  };
  while (true) {
    g_where = "level " + std::to_string(number) + " seed " + std::to_string(seed) + " command " +
              std::to_string(commands + 1);
    g_turnStart = NowSeconds();
    if (++commands > kMaxCommands)
      return fault("the level did not end within " + std::to_string(kMaxCommands) + " commands");
    if (!session.WaitUntilReady()) return fault("stall: the cannon never became ready (" + g_where + ")");
    if (session.Result()) break;
    bool ended = true;
    if (session.TutorialShowing()) {
      s.script += "tutorial\n";
      ended = session.Tutorial();
    } else if (unit(rng) < solverShare || (refusedInARow >= 10 && refusedInARow < 20)) {
      const auto shot = app::Solver::Choose(session);
      s.script += "# the bot's shot\n";
      if (shot.swap) {
        s.script += "swap\n";
        if (!session.Swap()) return fault("stall: a swap did not end (" + g_where + ")");
      }
      ended = session.Aim(shot.aim);
      if (!ended && session.AimRefusal()) {
        // The bot's aim is one the cannon refuses (over a button): it fired
        // nothing, and the next command goes on from there.
        s.script += "# refused " + AimWords(shot.aim);
        ++s.solverRefused;
        ++refusedInARow;
        ended = true;
      } else {
        s.script += AimWords(shot.aim);
        ++s.solverShots;
        ++s.shots;
        refusedInARow = 0;
      }
    } else if (unit(rng) < 0.1) {
      s.script += "swap\n";
      ended = session.Swap();
    } else {
      const engine::Vec2 aim = RandomAim(rng, topBar);
      ended = session.Aim(aim);
      if (!ended && session.AimRefusal()) {
        // `play` stops at a refused aim: the script keeps it as a comment,
        // which the soak's own replay plays (it takes two frames).
        s.script += "# refused " + AimWords(aim);
        ++s.refused;
        ++refusedInARow;
        ended = true;
      } else {
        s.script += AimWords(aim);
        ++s.shots;
        refusedInARow = 0;
      }
    }
    if (!ended) return fault("stall: a turn did not end within 120 s of game time (" + g_where + ")");
    const std::size_t heap = LiveHeap();
    s.heapPeakMiB = std::max(s.heapPeakMiB, static_cast<double>(heap) / kMiB);
    if (heap > kTurnHeapLimit)
      return fault("the heap grew to " + std::to_string(heap >> 20) + " MiB (" + g_where + ")");
  }
  g_turnStart = 0;
  s.result = *session.Result();
  return s;
}

// Plays a script as `play` would, in this process; with preview, the
// solver bot looks at every aim first, as it does in the soak. 0 when every
// turn ended.
int Replay(const std::string& assets, const std::string& file, std::uint64_t seed, const std::string& scriptFile,
           bool preview) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const auto read = game::LevelReader::ReadForPlay(text.str(), file, std::nullopt);
  if (!read.level) return 2;
  app::PlaySession session(seed, assets, "");
  session.StartLevel(*read.level);
  std::ifstream script(scriptFile);
  int number = 0;
  for (std::string line; std::getline(script, line);) {
    ++number;
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    bool ended = true;
    if (line.rfind("# refused aim ", 0) == 0) words >> verb >> verb;  // "refused", "aim"
    if (verb == "#" && preview) {
      if (session.WaitUntilReady()) (void)app::Solver::Choose(session);
    } else if (verb == "swap") {
      ended = session.Swap();
    } else if (verb == "tutorial") {
      ended = session.Tutorial();
    } else if (verb == "aim") {
      double x = 0.0;
      double y = 0.0;
      words >> x >> y;
      ended = session.Aim({static_cast<float>(x), static_cast<float>(y)});
      if (!ended && session.AimRefusal()) {
        std::fprintf(stderr, "line %d: refused: %s\n", number, session.AimRefusal()->c_str());
        ended = true;
      }
    }
    if (!ended) {
      std::fprintf(stderr, "line %d: the turn did not end\n", number);
      return 1;
    }
  }
  std::fprintf(stderr, "%s\n", session.StateLine().c_str());
  return 0;
}

int Usage() {
  std::fputs(
      "usage: morvelinta_soak N [--seed S] [--solver P] [--faults DIR] [--no-top-bar]\n"
      "Lays out N random levels of the campaign plan (a third of them turning,\n"
      "a third with diamonds where the plan has them), plays each to its end\n"
      "with random aims and, with chance P (default 0.5), the solver bot's shots.\n"
      "One JSON line a level, then a summary. Exit status 1 on a fault: a turn\n"
      "that does not end, a level that never ends, a level the generator lays out\n"
      "that the reader refuses, or a live heap that grows from level to level.\n"
      "With --faults, each faulty level's file and the script played on it go to\n"
      "DIR, to replay with: morvelinta play --level-file F --seed S --shots SCRIPT\n"
      "(refused aims are kept as comments), and the soak replays it at once\n"
      "in a fresh session, saying whether the fault came back. --no-top-bar leaves\n"
      "out aims over the top bar's buttons (the game refuses them untouched).\n"
      "       morvelinta_soak --replay LEVEL_FILE SEED SCRIPT [--preview]\n"
      "plays such a script in this process (--preview: the bot looks at its aims\n"
      "where the script marks its shots, as in the soak); status 1 if a turn stalls.\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 4 && args[0] == "--replay") {
    std::uint64_t seed = 0;
    if (!app::ParseNumber(args[2], seed)) return Usage();
    engine::Log::SetSink([](engine::LogLevel, std::string_view, std::string_view) {});
    const int status =
        Replay(app::GameFolders::Assets(), args[1], seed, args[3], args.size() > 4 && args[4] == "--preview");
    return status;
  }
  int count = 0;
  std::uint64_t firstSeed = 1;
  double solverShare = 0.5;
  std::string faultsDir;
  bool topBar = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--seed" && i + 1 < args.size()) {
      if (!app::ParseNumber(args[++i], firstSeed)) return Usage();
    } else if (args[i] == "--solver" && i + 1 < args.size()) {
      std::istringstream in(args[++i]);
      if (!(in >> solverShare) || solverShare < 0.0 || solverShare > 1.0) return Usage();
    } else if (args[i] == "--no-top-bar") {
      topBar = false;
    } else if (args[i] == "--faults" && i + 1 < args.size()) {
      faultsDir = args[++i];
    } else if (count == 0 && app::ParseNumber(args[i], count) && count > 0) {
    } else {
      return Usage();
    }
  }
  if (count <= 0) return Usage();

  // The game's own lines would drown the soak's.
  engine::Log::SetSink([](engine::LogLevel, std::string_view, std::string_view) {});
  const std::string assets = app::GameFolders::Assets();
  std::ifstream planFile(assets + "/campaign.json", std::ios::binary);
  std::stringstream planText;
  planText << planFile.rdbuf();
  std::string error;
  const auto plan = app::CampaignPlan::Parse(planText.str(), error);
  if (!plan) {
    std::fprintf(stderr, "soak: the campaign plan cannot be read: %s\n", error.c_str());
    return 1;
  }
  game::BehaviourDictionary::RegisterOnce();

  std::thread watchdog(Watchdog);
  std::mt19937_64 rng(firstSeed);
  int faults = 0;
  int byGoal[3] = {0, 0, 0};
  int won = 0;
  long long shots = 0;
  double baseline = -1.0;
  double heapAfter = 0.0;
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    // Turning and diamond levels are a minority of the plan: every third
    // level is drawn until it is one of them.
    const char* want = i % 3 == 0 ? "rotate" : i % 3 == 1 ? "diamond" : nullptr;
    std::optional<game::LevelJSON> level;
    int number = 0;
    std::uint64_t seed = 0;
    std::string problem;
    for (int tries = 0; tries < 200 && !level; ++tries) {
      number = 1 + static_cast<int>(rng() % 1000);
      seed = rng() % 1000000;
      const int attempt = static_cast<int>(rng() % 3);
      const int limit = 15 + static_cast<int>(rng() % 46);
      auto laid = Lay(*plan, number, attempt, seed, limit, problem);
      if (!laid && !problem.empty()) break;  // the generator made a level the game refuses
      if (laid && want != nullptr && GoalOf(*laid) != want && tries < 199) continue;
      level = laid;
    }
    if (!level) {
      ++faults;
      std::printf("{\"level\":%d,\"seed\":%llu,\"fault\":\"laid out a level the reader refuses: %s\"}\n", number,
                  static_cast<unsigned long long>(seed), problem.c_str());
      continue;
    }
    const Soaked s = PlayOne(assets, *level, number, seed, rng, solverShare, topBar);
    const double heap = static_cast<double>(LiveHeap()) / kMiB;
    // The first levels fill the caches that last the run (fonts, the bubble
    // kinds, pools); the heap after later ones must come back to about there.
    if (i == std::min(2, count - 1)) baseline = heap;
    heapAfter = heap;
    std::printf(
        "{\"level\":%d,\"seed\":%llu,\"goal\":\"%s\",\"shots\":%d,\"solver\":%d,\"refused\":%d,"
        "\"bot_refused\":%d,\"result\":\"%s\",\"heap_peak_mib\":%.1f,\"heap_after_mib\":%.1f%s%s%s}\n",
        s.number, static_cast<unsigned long long>(s.seed), s.goal.c_str(), s.shots, s.solverShots, s.refused,
        s.solverRefused, s.result.c_str(), s.heapPeakMiB, heap, s.fault.empty() ? "" : ",\"fault\":\"", s.fault.c_str(),
        s.fault.empty() ? "" : "\"");
    std::fflush(stdout);
    if (!s.fault.empty()) {
      ++faults;
      if (!faultsDir.empty()) {
        std::filesystem::create_directories(faultsDir);
        const std::string base = faultsDir + "/level-" + std::to_string(number) + "-seed-" + std::to_string(seed);
        std::ofstream(base + ".json", std::ios::binary) << app::LevelGenerator::Text(*level);
        std::ofstream(base + ".txt", std::ios::binary) << s.script;
        // Whether the same commands stall again in a fresh session of this process.
        std::printf("{\"replay\":\"%s\",", base.c_str());
        const int again = Replay(assets, base + ".json", seed, base + ".txt", true);
        std::printf("\"reproduced\":%s}\n", again == 1 ? "true" : "false");
      }
    }
    byGoal[s.goal == "rotate" ? 0 : s.goal == "diamond" ? 1 : 2]++;
    if (s.result == "won") ++won;
    shots += s.shots;
  }
  // Growth allowed: a little per level for what a run keeps (nothing should),
  // on top of a margin for the allocator's own noise.
  const double allowed = 32.0 + 0.05 * count;
  if (baseline >= 0.0 && heapAfter - baseline > allowed) {
    ++faults;
    std::printf(
        "{\"fault\":\"the live heap grew from %.1f MiB after level 3 to %.1f MiB after the last (more than %.1f)\"}\n",
        baseline, heapAfter, allowed);
  }
  g_running = false;
  watchdog.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "{\"levels\":%d,\"rotate\":%d,\"diamond\":%d,\"dog\":%d,\"won\":%d,\"shots\":%lld,\"faults\":%d,"
      "\"heap_first_mib\":%.1f,\"heap_last_mib\":%.1f,\"seconds\":%.0f}\n",
      count, byGoal[0], byGoal[1], byGoal[2], won, shots, faults, baseline, heapAfter, seconds);
  return faults == 0 ? 0 : 1;
}
