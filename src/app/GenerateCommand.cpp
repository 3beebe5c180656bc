/*
 * Turns a campaign plan into level files, one for each level of the asked range. Main reads the
 * options, parses the plan and makes the output folder before any level is calibrated, so a bad
 * setup ends the run early. Each level then goes through the calibrator, is written under a
 * temporary name, renamed into place and reported on one JSON line by RecordLine. Reports go to
 * the given stream and problems to stderr, which keeps the report readable by a program.
 */
#include "app/GenerateCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/CampaignPlan.h"
#include "app/GameFolders.h"
#include "app/LevelCalibrator.h"
#include "app/LevelGenerator.h"
#include "app/OptionReader.h"
#include "app/ParseNumber.h"
#include "app/SolveCommand.h"
#include "engine/core/Log.h"

namespace app {
namespace {

// Exit code 2 is kept for a wrong command line; failures while reading, writing or calibrating
// return 1.
int Fail(const std::string& message) {
  std::fprintf(stderr, "morvelinta: %s\n(try morvelinta generate --help)\n", message.c_str());
  return 2;
}

// Three decimals for the report's rates and means: 2.0 / 3 gives 0.667.
std::string Fixed(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

// What one level is, as the report reads it.
std::string RecordLine(const CampaignPlan& plan, int level, const LevelCalibrator::Outcome& o) {
  const auto& t = o.level.target_bubbles;
  // The first nonzero target decides, type_4 before type_2, so a level with both reports diamond;
  // with neither it is dog.
  const char* goal = t.type_4 != 0 ? "diamond" : (t.type_2 != 0 ? "rotate" : "dog");
  int rows = 0;
  std::vector<int> kinds;
  // The leading kSkippedEntries of the bubble list are passed over, so they count in neither rows
  // nor ids.
  for (std::size_t i = game::LevelJSON::kSkippedEntries; i < o.level.bubbles.size(); ++i) {
    const auto& b = o.level.bubbles[i];
    // Taken before the invalid check, so an invalid entry still counts towards rows while its id
    // is left out.
    rows = std::max(rows, b.y);
    if (b.is_invalid) continue;
    if (std::find(kinds.begin(), kinds.end(), b.id) == kinds.end()) kinds.push_back(b.id);
  }
  // Sorted so the ids do not depend on the order of the layout: bubbles 3, 1, 3 report as [1,3].
  std::sort(kinds.begin(), kinds.end());
  std::string line = "{\"level\":" + std::to_string(level) + ",\"goal\":\"" + goal +
                     "\",\"target\":" + std::to_string(t.Target()) + ",\"rows\":" + std::to_string(rows) +
                     ",\"steps_num\":" + std::to_string(o.level.steps_num) + ",\"target_scores\":[" +
                     std::to_string(o.level.target_scores[0]) + "," + std::to_string(o.level.target_scores[1]) + "," +
                     std::to_string(o.level.target_scores[2]) + "],\"ids\":[";
  for (std::size_t i = 0; i < kinds.size(); ++i) line += (i ? "," : "") + std::to_string(kinds[i]);
  // Both lookups may give null: a level without a band reports an empty string, one that
  // introduces nothing a JSON null.
  const CampaignPlan::Band* band = plan.BandOf(level);
  const CampaignPlan::Introduction* intro = plan.IntroducedAt(level);
  line += "],\"band\":\"" + (band != nullptr ? band->name : std::string()) +
          "\",\"introduces\":" + (intro != nullptr ? "\"" + intro->kind + "\"" : std::string("null")) +
          ",\"gentle\":" + (plan.IsGentle(level) ? "true" : "false") + ",\"attempt\":" + std::to_string(o.attempt) +
          ",\"planned\":" + Fixed(o.planned) + ",\"calibration_wins\":" + std::to_string(o.calibrationWins) +
          ",\"calibration_runs\":" + std::to_string(plan.calibrationSeeds) + ",\"check_rate\":" + Fixed(o.checkRate) +
          ",\"check_runs\":" + std::to_string(plan.checkSeeds) + ",\"mean_shots_won\":" + Fixed(o.meanShotsWon) +
          ",\"mean_shots\":" + Fixed(o.meanShotsPlayed) + ",\"in_band\":" + (o.inBand ? "true" : "false") + "}";
  return line;
}

}  // namespace

std::string GenerateCommand::Usage() {
  return "usage: morvelinta generate --from A --to B --out DIR [--seed S] [--plan FILE]\n"
         "\n"
         "Lays out levels A to B (1 is the first) from the campaign plan (default\n"
         "assets/campaign.json in the game's assets), calibrates each with the solver\n"
         "bot (its shot limit set for the planned win rate, its star scores from the\n"
         "bot's winning scores, then checked on other seeds) and writes\n"
         "DIR/level_<N-1>.json. Prints one JSON line a level: its goal, size, kinds,\n"
         "shot limit, star scores and the bot's win rates. The same plan and seed\n"
         "write the same files, byte for byte.\n"
         "\n"
         "options:\n"
         "  --from A, --to B  the levels, 1 to 1000, A <= B\n"
         "  --out DIR         where the level files go (made if missing)\n"
         "  --seed S          the layout seed (default: the plan's)\n"
         "  --plan FILE       another campaign plan\n";
}

// Returns 0 when every level was won by the bot, 1 on a file or plan error or an unwon level, 2 on
// a wrong option.
int GenerateCommand::Main(const std::vector<std::string>& args, std::FILE* out) {
  // Zero marks a bound as not given, which works because accepted levels start at 1.
  int from = 0;
  int to = 0;
  std::string outDir;
  std::string planFile;
  // Optional, so that an explicit --seed 0 differs from no seed, where the plan's own is used.
  std::optional<std::uint64_t> seed;
  for (OptionReader r(args, 1); r.Next();) {
    const std::string& a = r.Option();
    std::string v;
    // Help answers as soon as it is reached, before the required options are checked.
    if (a == "--help" || a == "-h") {
      std::fputs(Usage().c_str(), out);
      return 0;
    } else if (a == "--from" || a == "--to") {
      int n = 0;
      if (!r.Value(v) || !ParseNumber(v, n) || n < 1 || n > 1000) return Fail(a + " needs a level from 1 to 1000");
      (a == "--from" ? from : to) = n;
    } else if (a == "--out") {
      if (!r.Value(v) || v.empty()) return Fail("--out needs a folder");
      outDir = v;
    } else if (a == "--plan") {
      if (!r.Value(v) || v.empty()) return Fail("--plan needs a file");
      planFile = v;
    } else if (a == "--seed") {
      std::uint64_t s = 0;
      if (!r.Value(v) || !ParseNumber(v, s)) return Fail("--seed needs a whole number, 0 or more");
      seed = s;
    } else {
      return Fail("generate: unknown option \"" + a + "\"");
    }
  }
  if (from == 0 || to == 0 || outDir.empty()) return Fail("generate needs --from A --to B --out DIR");
  if (from > to) return Fail("--from must not be after --to");

  const std::string assets = GameFolders::Assets();
  if (planFile.empty()) planFile = assets + "/campaign.json";
  std::ifstream planIn(planFile, std::ios::binary);
  std::stringstream planText;
  planText << planIn.rdbuf();
  // A file that could not be opened has its fail bit set without end of file and stops here; an
  // empty one goes on to the parser.
  if (!planIn.good() && !planIn.eof()) {
    std::fprintf(stderr, "morvelinta: cannot read the plan %s\n", planFile.c_str());
    return 1;
  }
  std::string error;
  const auto plan = CampaignPlan::Parse(planText.str(), error);
  if (!plan) {
    std::fprintf(stderr, "morvelinta: the plan %s: %s\n", planFile.c_str(), error.c_str());
    return 1;
  }
  std::error_code ec;
  // A folder that already exists is no error, so a run can write over earlier output.
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "morvelinta: cannot make %s: %s\n", outDir.c_str(), ec.message().c_str());
    return 1;
  }
  // The bot's plays would fill the log; only problems are worth seeing.
  engine::Log::SetSink([](engine::LogLevel level, std::string_view tag, std::string_view text) {
    if (level == engine::LogLevel::Info) return;
    // The views need not end in a null character, so their lengths are passed along.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(), static_cast<int>(text.size()),
                 text.data());
  });
  const LevelCalibrator calibrator(*plan, assets, seed ? *seed : plan->seed);
  int failures = 0;
  for (int level = from; level <= to; ++level) {
    const LevelCalibrator::Outcome o = calibrator.Calibrate(level);
    // Levels count from 1 on the command line and from 0 in file names: level 1 goes to
    // level_0.json.
    const std::string path = outDir + "/level_" + std::to_string(level - 1) + ".json";
    const std::string tmp = path + ".tmp";
    {
      // The inner scope closes the stream, flushing its buffer, before the rename below moves the
      // file.
      std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
      file << LevelGenerator::Text(o.level);
      if (!file) {
        std::fprintf(stderr, "morvelinta: cannot write %s\n", tmp.c_str());
        return 1;
      }
    }
    // The final name appears only by this rename, which replaces an older file of that name.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
      std::fprintf(stderr, "morvelinta: cannot write %s: %s\n", path.c_str(), ec.message().c_str());
      return 1;
    }
    // A negative attempt means no layout was won. The level's file is already written and its line
    // still printed; the run goes on, and only the exit code tells at the end.
    if (o.attempt < 0) {
      std::fprintf(stderr, "morvelinta: level %d: the bot won no layout of it\n", level);
      ++failures;
    }
    std::fprintf(out, "%s\n", RecordLine(*plan, level, o).c_str());
    // Flushed for each level, so a reader on a pipe sees progress during a long run.
    std::fflush(out);
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace app
