// The solver bot, the level generator and the campaign they made: the bot's
// shots replay through the real `play` to the same score and result, its
// looks at where aims land change nothing, the generator writes the same
// bytes for the same plan and seed, and the 1000 shipped levels pass the
// check, keep their plan's introductions and win at the rate they record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CampaignPlan.h"
#include "app/LevelCalibrator.h"
#include "app/LevelCheck.h"
#include "app/LevelGenerator.h"
#include "app/PlaySession.h"
#include "app/SolveCommand.h"
#include "app/Solver.h"
#include "game/level/LevelReader.h"
#include "support/LogCapture.h"
#include "support/ProgramRunner.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
using testing_support::ProgramCall;
using testing_support::ProgramRun;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;

const std::string kAssets = MORVELINTA_TEST_ASSETS;
const std::string kLevels = kAssets + "/levels";

std::string LevelFile(int level) { return kLevels + "/level_" + std::to_string(level - 1) + ".json"; }

game::LevelJSON ReadLevel(int level) {
  const auto read = game::LevelReader::Read(ReadFile(LevelFile(level)), LevelFile(level), level - 1);
  EXPECT_TRUE(read.level.has_value()) << LevelFile(level);
  return read.level.value_or(game::LevelJSON{});
}

app::CampaignPlan ShippedPlan() {
  std::string error;
  const auto plan = app::CampaignPlan::Parse(ReadFile(kAssets + "/campaign.json"), error);
  EXPECT_TRUE(plan.has_value()) << error;
  return plan.value_or(app::CampaignPlan{});
}

ProgramRun Morvelinta(const TempDir& tmp, std::vector<std::string> args) {
  ProgramCall call;
  call.args = std::move(args);
  call.folder = tmp.Path();
  call.env = {{"MORVELINTA_ASSETS", kAssets}, {"XDG_DATA_HOME", tmp.Str() + "/data"}};
  return RunProgram(call);
}

// ---- the bot's shots replay through play ------------------------------------

struct ReplayCase {
  int level;
  int seed;
};

class SolveReplayTest : public testing::TestWithParam<ReplayCase> {};

TEST_P(SolveReplayTest, TheShotsItPrintsReplayThroughPlayToTheSameScoreAndResult) {
  const ReplayCase c = GetParam();
  TempDir tmp;
  const ProgramRun solved =
      Morvelinta(tmp, {"solve", "--level", std::to_string(c.level), "--seed", std::to_string(c.seed)});
  ASSERT_EQ(solved.exitCode, 0) << solved.err;
  const json line = json::parse(solved.out);
  EXPECT_EQ(line["level"], c.level);
  EXPECT_EQ(line["seed"], c.seed);
  std::string script;
  int aims = 0;
  for (const auto& command : line["script"]) {
    script += command.get<std::string>() + "\n";
    if (command.get<std::string>().rfind("aim ", 0) == 0) ++aims;
  }
  EXPECT_EQ(line["shots"], aims);
  ASSERT_GT(aims, 0);
  tmp.Write("shots.txt", script);

  const ProgramRun played = Morvelinta(tmp, {"play", "--level", std::to_string(c.level), "--seed",
                                             std::to_string(c.seed), "--shots", tmp.Str() + "/shots.txt"});
  ASSERT_EQ(played.exitCode, 0) << played.err;
  std::istringstream lines(played.out);
  std::string last;
  for (std::string l; std::getline(lines, l);) last = l;
  const json end = json::parse(last);
  EXPECT_EQ(end["score"], line["score"]);
  EXPECT_EQ(end["result"], line["won"].get<bool>() ? "won" : "lost");
  EXPECT_EQ(end["turn"], aims);
}

// Early levels, the two tutorials, the first diamond and turning levels, and
// levels of later bands with their special kinds.
INSTANTIATE_TEST_SUITE_P(Sample, SolveReplayTest,
                         testing::Values(ReplayCase{1, 1}, ReplayCase{3, 7}, ReplayCase{6, 2}, ReplayCase{11, 3},
                                         ReplayCase{16, 4}, ReplayCase{137, 5}, ReplayCase{402, 6},
                                         ReplayCase{868, 8}));

// ---- calibration's quick endings ----------------------------------------------

// Calibration plays settle a level's end at once (the leftover shots counted,
// not thrown; a loss without its pause): the bot plays the same shots to the
// same result, score and stars as with the whole show, won with many shots
// left over, won with none, or lost.
TEST(SolveCalibration, AQuickEndingGivesTheResultScoreAndStarsOfTheWholeShow) {
  testing_support::LogCapture quiet;
  struct Case {
    int level;
    int extraShots;  // on top of the level's steps_num; below 0 takes shots away
    int seed;
  };
  int won = 0;
  int lost = 0;
  for (const Case c : {Case{1, 70, 1}, Case{16, 70, 2}, Case{137, 70, 3}, Case{402, 0, 4}, Case{402, -8, 5},
                       Case{868, 70, 6}, Case{868, -15, 7}, Case{12, 0, 8}}) {
    game::LevelJSON level = ReadLevel(c.level);
    level.steps_num = std::max(1, level.steps_num + c.extraShots);
    const app::SolveResult whole = app::SolveCommand::PlayOnce(kAssets, c.level - 1, &level, c.seed, false);
    const app::SolveResult quick = app::SolveCommand::PlayOnce(kAssets, c.level - 1, &level, c.seed, true);
    EXPECT_FALSE(whole.timedOut) << c.level;
    EXPECT_FALSE(quick.timedOut) << c.level;
    EXPECT_EQ(quick.won, whole.won) << c.level;
    EXPECT_EQ(quick.score, whole.score) << c.level;
    EXPECT_EQ(quick.stars, whole.stars) << c.level;
    EXPECT_EQ(quick.script, whole.script) << c.level;
    EXPECT_EQ(quick.bulletsAfterShot, whole.bulletsAfterShot) << c.level;
    (whole.won ? won : lost) += 1;
  }
  // Both endings were put to the test.
  EXPECT_GE(won, 3);
  EXPECT_GE(lost, 1);
}

// ---- looking where an aim lands changes nothing -------------------------------

TEST(SolvePreview, ThePreviewNamesTheCellTheShotLandsInAndLeavesThePlayAsItWas) {
  testing_support::LogCapture quiet;
  const game::LevelJSON level = ReadLevel(30);
  const std::vector<engine::Vec2> aims = {{-1.0f, 2.5f}, {0.6f, 2.5f}, {2.7f, 0.4f}, {-2.7f, 1.0f}, {0.1f, 2.5f}};
  // One game looks before every shot, the other does not (one at a time: a
  // process holds one game): the same seed and shots give the same game.
  std::vector<std::string> plainLines;
  {
    app::PlaySession plain(5, kAssets, "");
    plain.StartLevel(level);
    for (const engine::Vec2 aim : aims) {
      ASSERT_TRUE(plain.Aim(aim));
      plainLines.push_back(plain.StateLine());
    }
  }
  app::PlaySession looked(5, kAssets, "");
  looked.StartLevel(level);
  int landedWhereShown = 0;
  for (std::size_t k = 0; k < aims.size(); ++k) {
    ASSERT_TRUE(looked.WaitUntilReady());
    for (float x = -2.7f; x <= 2.7f; x += 0.3f) looked.PreviewLanding({x, 2.5f});
    const int cell = looked.PreviewLanding(aims[k]);
    const json before = json::parse(looked.StateLine());
    ASSERT_TRUE(looked.Aim(aims[k]));
    EXPECT_EQ(looked.StateLine(), plainLines[k]);
    // Where the shot stays (no group cleared), it is in the cell shown.
    const json after = json::parse(looked.StateLine());
    auto holds = [&](const json& state) {
      return std::any_of(state["cells"].begin(), state["cells"].end(), [&](const json& c) { return c[0] == cell; });
    };
    if (holds(after) && !holds(before)) ++landedWhereShown;
  }
  EXPECT_GT(landedWhereShown, 0);
}

// ---- the bot aims only where the cannon takes an aim ----------------------------

// The cannon's rule for one point (off the interface, above its line floor)
// is what the cannon does: where it says no, a press and release there fires
// nothing; where it says yes, the shot leaves and the turn plays out.
TEST(SolveAims, TheCannonsRuleForAPointIsWhetherAPressThereFires) {
  testing_support::LogCapture quiet;
  struct Case {
    const char* what;
    engine::Vec2 aim;
    bool takes;
  };
  const Case cases[] = {
      {"up the middle", {0.0f, 2.5f}, true},
      {"at the left wall, low", {-2.7f, -2.6f}, true},
      {"flat to the right, just above the line floor", {2.7f, -3.2f}, true},
      {"below the line floor", {2.0f, -3.4f}, false},
      {"on the swap button", {-1.41f, -3.75f}, false},
      {"on the top bar's settings button", {2.45f, 4.56f}, false},
  };
  app::PlaySession session(1, kAssets, "");
  ASSERT_TRUE(session.StartLevel(19));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(session.WaitUntilReady());
    EXPECT_EQ(session.TakesAim(c.aim), c.takes);
    const int turn = session.Turn();
    const bool ended = session.Aim(c.aim);
    EXPECT_EQ(session.AimRefusal().has_value(), !c.takes);
    EXPECT_EQ(session.Turn(), turn + (c.takes ? 1 : 0));
    if (c.takes) {
      EXPECT_TRUE(ended);
    }
  }
}

// Between the bot's shots the soak's odd aims (low at the walls, flat, on
// the buttons) leave the grids a player's mistakes leave: on a level with the
// helper beside the cannon, a turning one and a diamond one, every shot the
// bot picks is one the cannon takes, and none is refused.
TEST(SolveAims, EveryShotTheBotPicksIsOneTheCannonTakes) {
  testing_support::LogCapture quiet;
  const std::vector<engine::Vec2> odd = {{-2.7f, -2.68f}, {2.7f, -2.9f},  {-2.7f, -3.1f}, {-1.4f, -3.7f},
                                         {2.6f, 4.6f},    {-2.7f, -1.2f}, {2.7f, -2.3f},  {0.2f, -3.0f}};
  int botShots = 0;
  for (const int level : {20, 101, 495, 868}) {
    SCOPED_TRACE(level);
    app::PlaySession session(static_cast<std::uint64_t>(level), kAssets, "");
    session.SettleEndingsAtOnce();
    ASSERT_TRUE(session.StartLevel(level - 1));
    for (int turn = 0; turn < 40 && !session.Result(); ++turn) {
      ASSERT_TRUE(session.WaitUntilReady());
      if (session.Result()) break;
      if (session.TutorialShowing()) {
        ASSERT_TRUE(session.Tutorial());
        continue;
      }
      if (turn % 2 == 1) {
        (void)session.Aim(odd[static_cast<std::size_t>(turn / 2) % odd.size()]);
        continue;
      }
      const app::Solver::Shot shot = app::Solver::Choose(session);
      if (shot.swap) {
        ASSERT_TRUE(session.Swap());
      }
      EXPECT_TRUE(session.TakesAim(shot.aim)) << shot.aim.x << " " << shot.aim.y;
      const bool ended = session.Aim(shot.aim);
      EXPECT_FALSE(session.AimRefusal().has_value()) << *session.AimRefusal();
      EXPECT_TRUE(ended);
      ++botShots;
    }
  }
  EXPECT_GT(botShots, 20);
}

// ---- calibration's arithmetic -----------------------------------------------------

TEST(SolveCalibration, ShotsNeededIsTheSmallestLimitTheRunStillWins) {
  struct Case {
    bool won;
    std::vector<int> bulletsAfter;  // with 70 to start with
    int need;
  };
  const std::vector<Case> cases = {
      {true, {69, 68, 67}, 3},      // three shots, the last may leave none
      {true, {69, 72, 71, 70}, 2},  // a +3 bubble: before it one shot must be left over
      {true, {66, 65}, 5},          // a -3 bubble on the first shot: 4 + 1 spare before the last
      {false, {69, 68}, 0},         // lost: no limit wins it
      {true, {}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::LevelCalibrator::ShotsNeeded(c.won, 70, c.bulletsAfter), c.need);
  }
}

TEST(SolveCalibration, StarScoresRiseAndEveryWinGetsAStar) {
  const std::vector<std::vector<int>> cases = {{4000}, {1000, 5000, 9000, 12000}, {2500, 2500, 2500}, {}};
  for (const auto& wins : cases) {
    const std::vector<int> t = app::LevelCalibrator::StarScores(wins);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_LT(t[0], t[1]);
    EXPECT_LT(t[1], t[2]);
    for (int w : wins) EXPECT_GE(w, t[0]);
  }
  // The best quarter reaches three stars.
  EXPECT_EQ(app::LevelCalibrator::StarScores({1000, 5000, 9000, 12000})[2], 9000);
}

// ---- the generator ---------------------------------------------------------------

TEST(SolveGenerator, TheSamePlanSeedAndLevelGiveTheSameBytesAndAnotherSeedAnotherLevel) {
  const app::CampaignPlan plan = ShippedPlan();
  for (int level : {2, 11, 57, 320, 999}) {
    const std::string a = app::LevelGenerator::Text(app::LevelGenerator::Make(plan, level, 0, 2027));
    const std::string b = app::LevelGenerator::Text(app::LevelGenerator::Make(plan, level, 0, 2027));
    const std::string c = app::LevelGenerator::Text(app::LevelGenerator::Make(plan, level, 0, 2028));
    EXPECT_EQ(a, b) << level;
    EXPECT_NE(a, c) << level;
    const auto read = game::LevelReader::Read(a, "generated", level - 1);
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  }
}

// Rows with an even y (odd grid rows) sit half a bubble right: their column
// 10 hangs half past the right wall, cut by the screen's edge. No layout of
// any level, on any attempt, puts a bubble there, nor a big bubble that
// reaches there or past a wall.
TEST(SolveGenerator, NoLayoutFillsACellTheGridCannotShowInFull) {
  const app::CampaignPlan plan = ShippedPlan();
  int oddRows = 0;
  for (int level = 1; level <= 1000; ++level) {
    for (int attempt = 0; attempt < plan.attempts; ++attempt) {
      const game::LevelJSON l = app::LevelGenerator::Make(plan, level, attempt, plan.seed);
      for (std::size_t i = game::LevelJSON::kSkippedEntries; i < l.bubbles.size(); ++i) {
        const game::BubbleData& b = l.bubbles[i];
        if (b.y % 2 != 0) continue;
        ++oddRows;
        EXPECT_FALSE(b.x == 10 && !b.is_invalid) << "level " << level << ", attempt " << attempt << ": id " << b.id
                                                 << " at row y " << b.y << ", column x 10";
      }
      const auto read = game::LevelReader::ReadForPlay(app::LevelGenerator::Text(l), "generated", level - 1);
      ASSERT_TRUE(read.level.has_value()) << level << ": " << read.problems.front();
      ASSERT_TRUE(read.warnings.empty()) << "level " << level << ", attempt " << attempt << ": "
                                         << read.warnings.front();
    }
  }
  EXPECT_GT(oddRows, 0);
}

TEST(SolveGenerator, GenerateWritesTheSameFilesTwiceAndTheyPassTheCheck) {
  TempDir tmp;
  // A plan of the shipped kind, with few seeds so the test is quick.
  std::string planText = ReadFile(kAssets + "/campaign.json");
  json plan = json::parse(planText);
  // (kept small: the sanitizer build plays every game many times slower)
  plan["calibration_seeds"]["count"] = 3;
  plan["check_seeds"]["count"] = 2;
  plan["attempts"] = 1;
  tmp.Write("plan.json", plan.dump());
  const std::string planFile = tmp.Str() + "/plan.json";
  const ProgramRun one =
      Morvelinta(tmp, {"generate", "--from", "2", "--to", "3", "--out", tmp.Str() + "/a", "--plan", planFile});
  const ProgramRun two =
      Morvelinta(tmp, {"generate", "--from", "2", "--to", "3", "--out", tmp.Str() + "/b", "--plan", planFile});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  ASSERT_EQ(two.exitCode, 0) << two.err;
  EXPECT_EQ(one.out, two.out);
  for (const char* name : {"level_1.json", "level_2.json"}) {
    const std::string a = ReadFile(tmp.Path() / "a" / name);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, ReadFile(tmp.Path() / "b" / name)) << name;
  }
  // Every line says how its level came out.
  std::istringstream lines(one.out);
  int count = 0;
  for (std::string l; std::getline(lines, l); ++count) {
    const json r = json::parse(l);
    EXPECT_EQ(r["level"], 2 + count);
    EXPECT_GE(r["attempt"], 0);
    EXPECT_GT(r["calibration_wins"], 0);
  }
  EXPECT_EQ(count, 2);
  std::FILE* sink = std::tmpfile();
  EXPECT_EQ(app::LevelCheck::Run(tmp.Str() + "/a", sink), 0);
  std::fclose(sink);
}

TEST(SolveGenerator, APlanWithARangeOutOfOrderIsRefusedWithItsReason) {
  json plan = json::parse(ReadFile(kAssets + "/campaign.json"));
  plan["bands"][0]["rows"] = json::array({6, 4});
  std::string error;
  EXPECT_FALSE(app::CampaignPlan::Parse(plan.dump(), error).has_value());
  EXPECT_NE(error.find("First steps"), std::string::npos) << error;
  EXPECT_FALSE(app::CampaignPlan::Parse("{", error).has_value());
  EXPECT_FALSE(error.empty());
}

// ---- the shipped campaign ----------------------------------------------------------

TEST(SolveCampaign, AllThousandLevelsPassTheCheck) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(app::LevelCheck::Run(kLevels, out), 0);
  std::rewind(out);
  std::string text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
  std::fclose(out);
  EXPECT_NE(text.find("1000 levels checked, 0 problems"), std::string::npos) << text;
  for (int level = 1; level <= 1000; ++level) {
    std::ifstream file(LevelFile(level));
    EXPECT_TRUE(file.good()) << LevelFile(level);
  }
}

// The ids a level holds, besides empty cells.
std::set<int> IdsOf(const game::LevelJSON& level) {
  std::set<int> ids;
  for (std::size_t i = game::LevelJSON::kSkippedEntries; i < level.bubbles.size(); ++i) {
    if (!level.bubbles[i].is_invalid) ids.insert(level.bubbles[i].id);
  }
  return ids;
}

TEST(SolveCampaign, EachKindFirstAppearsOnItsOwnIntroductionAndTheSingledOutLevelsStayPlain) {
  const app::CampaignPlan plan = ShippedPlan();
  std::vector<std::set<int>> levels;
  std::vector<game::TargetBubbles> goals;
  for (int level = 1; level <= 1000; ++level) {
    const game::LevelJSON l = ReadLevel(level);
    levels.push_back(IdsOf(l));
    goals.push_back(l.target_bubbles);
    EXPECT_EQ(l.id, level - 1);
    // The file is written exactly as the generator writes it.
    EXPECT_EQ(app::LevelGenerator::Text(l), ReadFile(LevelFile(level))) << level;
  }
  auto plain = [](int id) { return id >= 0 && id <= 16; };  // colours and coloured dogs
  for (const auto& intro : plan.introductions) {
    const int at = intro.level;
    if (intro.kind == "diamond") {
      EXPECT_NE(goals[static_cast<std::size_t>(at - 1)].type_4, 0);
      for (int l = 1; l < at; ++l) EXPECT_EQ(goals[static_cast<std::size_t>(l - 1)].type_4, 0) << l;
      continue;
    }
    if (intro.kind == "rotate") {
      EXPECT_NE(goals[static_cast<std::size_t>(at - 1)].type_2, 0);
      for (int l = 1; l < at; ++l) EXPECT_EQ(goals[static_cast<std::size_t>(l - 1)].type_2, 0) << l;
      continue;
    }
    if (intro.kind == "dog") continue;
    std::set<int> kindIds;
    for (int colour = 0; colour < 7; ++colour) kindIds.insert(*app::LevelGenerator::KindId(intro.kind, colour));
    auto has = [&](int level) {
      const auto& ids = levels[static_cast<std::size_t>(level - 1)];
      return std::any_of(ids.begin(), ids.end(), [&](int id) { return kindIds.count(id) != 0; });
    };
    EXPECT_TRUE(has(at)) << intro.kind << " at " << at;
    for (int l = 1; l < at; ++l) EXPECT_FALSE(has(l)) << intro.kind << " already on level " << l;
    // Alone: nothing else special beside it.
    for (int id : levels[static_cast<std::size_t>(at - 1)]) {
      EXPECT_TRUE(plain(id) || kindIds.count(id) != 0) << intro.kind << " at " << at << " with " << id;
    }
  }
  // The helper's and the tutorials' and the chest's levels carry nothing new.
  for (int level : {3, 9, 16}) {
    EXPECT_TRUE(plan.IsGentle(level));
    for (int id : levels[static_cast<std::size_t>(level - 1)]) EXPECT_TRUE(plain(id)) << level << ": " << id;
  }
  // Dog, turning and diamond levels all through the run.
  for (int from = 1; from <= 1000; from += 100) {
    int dogs = 0, turning = 0, diamonds = 0;
    for (int l = from; l < from + 100; ++l) {
      const auto& g = goals[static_cast<std::size_t>(l - 1)];
      if (g.type_4 != 0)
        ++diamonds;
      else if (g.type_2 != 0)
        ++turning;
      else
        ++dogs;
    }
    EXPECT_GT(dogs, 0) << from;
    EXPECT_GT(diamonds, 0) << from;
    if (from > 1) {
      EXPECT_GT(turning, 0) << from;
    }
  }
}

TEST(SolveCampaign, TheBotWinsASampleWithinItsPlannedBandOnSeedsCalibrationNeverUsed) {
  testing_support::LogCapture quiet;
  const app::CampaignPlan plan = ShippedPlan();
  std::map<int, json> records;
  std::ifstream in(std::string(MORVELINTA_TEST_ASSETS) + "/../docs/levels/calibration.jsonl");
  ASSERT_TRUE(in.good());
  for (std::string l; std::getline(in, l);) {
    const json r = json::parse(l);
    records[r["level"].get<int>()] = r;
  }
  ASSERT_EQ(records.size(), 1000u);
  for (int level : {2, 12}) {
    const json& r = records.at(level);
    ASSERT_GE(r["attempt"].get<int>(), 0);
    const game::LevelJSON l = ReadLevel(level);
    EXPECT_EQ(r["steps_num"], l.steps_num);
    int wins = 0;
    for (int k = 0; k < plan.checkSeeds; ++k) {
      const int seed = plan.checkFirstSeed + k;
      EXPECT_GE(seed, plan.calibrationFirstSeed + plan.calibrationSeeds);
      wins += app::SolveCommand::PlayOnce(kAssets, level - 1, nullptr, static_cast<std::uint64_t>(seed)).won ? 1 : 0;
    }
    const double rate = static_cast<double>(wins) / plan.checkSeeds;
    // The report holds the rate as calibration measured it; the game has
    // moved on since (its opening, its turns), which moves single plays but
    // must keep the level in its band.
    EXPECT_NEAR(rate, plan.TargetWinRate(level), plan.tolerance + 1e-9) << level;
  }
}

}  // namespace
