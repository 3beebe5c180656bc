// A shot script the solver bot found for `play` replays through `drive`, the
// whole game entered from the title and the map as a player enters it, to the
// same game: after every command the same cannon queue, the same cells, score
// and shots left. So what a `play` fixture shows is what the game does.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/DriveRunner.h"
#include "support/PlayRunner.h"
#include "support/ProgramRunner.h"
#include "support/SavedRecord.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
using testing_support::DriveRun;
using testing_support::DriveRunner;
using testing_support::PlayRunner;

constexpr float kWidth = 540.0f;
constexpr float kHeight = 960.0f;
// Long enough for any turn of the levels below to end, a swap's too.
constexpr const char* kAfterShot = "wait 10\nstate\n";
constexpr const char* kAfterSwap = "wait 1\nstate\n";

// The solver's shots for a level and seed, one command a line.
std::vector<std::string> Solved(int level, int seed) {
  testing_support::TempDir tmp;
  testing_support::ProgramCall call;
  call.args = {"solve", "--level", std::to_string(level), "--seed", std::to_string(seed)};
  call.folder = tmp.Path();
  call.env = {{"MORVELINTA_ASSETS", MORVELINTA_TEST_ASSETS}, {"XDG_DATA_HOME", tmp.Str() + "/data"}};
  const auto run = testing_support::RunProgram(call);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> script;
  const json line = json::parse(run.out, nullptr, false);
  if (line.is_discarded()) return script;
  for (const auto& c : line["script"]) script.push_back(c.get<std::string>());
  return script;
}

// Into level `level` (from 1) as a player goes: the title's Play, the map's
// button of the level (the highest open one), its popup's Play, the opening.
std::string ToTheLevel(int level) {
  return "wait 2.5\ntap play\nwait 3\ntap level_" + std::to_string(level) + "\nwait 0.5\ntap play\nwait 9\nstate\n";
}

// The view a level shows at the window's size: where a world point is in pixels.
struct View {
  float x = 0.0f, y = 0.0f, halfHeight = 5.0f;
  std::string Pixels(float wx, float wy) const {
    // In floats as the camera works it out, and written in full, so the
    // finger falls on the very pixel `play` presses for the same point.
    const float halfWidth = halfHeight * (kWidth / kHeight);
    char text[64];
    std::snprintf(text, sizeof text, "%.9g %.9g", static_cast<double>(((wx - x) / halfWidth + 1.0f) * 0.5f * kWidth),
                  static_cast<double>((1.0f - (wy - y) / halfHeight) * 0.5f * kHeight));
    return text;
  }
};

View ViewOf(const json& state) {
  View v;
  v.x = state["view"]["x"].get<float>();
  v.y = state["view"]["y"].get<float>();
  v.halfHeight = state["view"]["half_height"].get<float>();
  return v;
}

class ReplayTest : public testing::TestWithParam<std::pair<int, int>> {
 protected:
  // A device that has come as far as `level` with every life.
  void Reached(DriveRunner& runner, int level) {
    testing_support::WriteRecord(runner.DataDir(), testing_support::Record(5, std::time(nullptr), level - 1));
  }
  static std::vector<json> States(const DriveRun& run) {
    std::vector<json> states;
    for (const json& a : run.answers) {
      EXPECT_FALSE(a.is_discarded()) << run.out;
      EXPECT_EQ(a["ok"], true) << a.dump();
      if (a.contains("scene")) states.push_back(a);
    }
    return states;
  }
};

TEST_P(ReplayTest, TheSolversScriptGivesTheSameQueueAndGridThroughDriveAsThroughPlay) {
  const auto [level, seed] = GetParam();
  const std::vector<std::string> script = Solved(level, seed);
  ASSERT_GT(script.size(), 2u);
  std::string text;
  for (const auto& c : script) {
    ASSERT_NE(c, "tutorial") << "a level without a tutorial is needed here";
    text += c + "\n";
  }
  PlayRunner play;
  const auto played = play.Play({"--level", std::to_string(level), "--seed", std::to_string(seed)}, text);
  ASSERT_EQ(played.exitCode, 0) << played.err;
  const auto lines = PlayRunner::Lines(played.out);
  ASSERT_EQ(lines.size(), script.size());

  const std::vector<std::string> size = {"--size", "540x960", "--seed", std::to_string(seed)};
  // Where the level's points are on the window, as the level shows them.
  DriveRunner probe;
  Reached(probe, level);
  const auto looked = States(probe.Drive(ToTheLevel(level) + "quit\n", size));
  ASSERT_EQ(looked.size(), 1u);
  ASSERT_EQ(looked[0]["scene"], "level");
  const View view = ViewOf(looked[0]);

  std::string commands = ToTheLevel(level);
  for (const auto& c : script) {
    float x = 0.0f;
    float y = 0.0f;
    if (std::sscanf(c.c_str(), "aim %f %f", &x, &y) == 2) {
      commands += "shoot " + view.Pixels(x, y) + "\n" + kAfterShot;
    } else {
      ASSERT_EQ(c, "swap");
      commands += std::string("tap SwapButton\n") + kAfterSwap;
    }
  }
  DriveRunner drive;
  Reached(drive, level);
  // And once the ending has played out, its score.
  const auto states = States(drive.Drive(commands + "wait 20\nstate\nquit\n", size));
  ASSERT_EQ(states.size(), script.size() + 2);
  EXPECT_EQ(states[0]["level"], level);
  // The opening's queue is the level's first two colours, on both roads.
  for (std::size_t t = 0; t < script.size(); ++t) {
    SCOPED_TRACE("after " + script[t] + " (command " + std::to_string(t + 1) + ")");
    const json& p = lines[t];
    const json& d = states[t + 1];
    // Once the level is over its ending plays on its own; the turns before are the test.
    if (p["ended"] == true) break;
    ASSERT_EQ(d["scene"], "level");
    EXPECT_EQ(d["ready"], true) << "the turn had not ended";
    EXPECT_EQ(ViewOf(d).x, view.x);
    EXPECT_EQ(ViewOf(d).y, view.y);
    EXPECT_EQ(d["queue"], p["queue"]);
    EXPECT_EQ(d["cells"], p["cells"]);
    EXPECT_EQ(d["shots"], p["bullets"]);
    if (HasFailure()) break;
  }
  // Bubbles still falling when a turn ends score as they land, so the score
  // is compared once the level is over and its ending has played.
  if (!HasFailure() && !lines.back()["result"].is_null()) {
    EXPECT_EQ(states.back()["score"], lines.back()["score"]);
  }
}

// Plain colours early on, a diamond level, a turning level, and later levels
// with special kinds and the helper beside the cannon.
INSTANTIATE_TEST_SUITE_P(Levels, ReplayTest,
                         testing::Values(std::pair{1, 5}, std::pair{2, 5}, std::pair{11, 3}, std::pair{101, 3},
                                         std::pair{137, 5}, std::pair{495, 7}));

}  // namespace
