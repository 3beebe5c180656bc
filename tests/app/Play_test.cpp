// `morvelinta play` as a script or a person uses it: the real binary, real
// rules, fixture levels, one JSON line per command.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/PlayRunner.h"

namespace {

using testing_support::PlayRun;

class PlayTest : public ::testing::Test {
 protected:
  PlayRun Play(std::vector<std::string> args, const std::string& script) {
    return runner_.Play(std::move(args), script);
  }
  static std::vector<nlohmann::json> Lines(const std::string& out) { return testing_support::PlayRunner::Lines(out); }
  static std::string Fixture(const char* name) { return testing_support::FixtureLevel(name); }
  static std::string Data(const char* name) { return std::string(MORVELINTA_TEST_DATA) + "/" + name; }

  testing_support::PlayRunner runner_;
};

TEST_F(PlayTest, HelpExplainsTheCommandsAndTheLine) {
  const PlayRun run = Play({"--help"}, "");
  EXPECT_EQ(run.exitCode, 0);
  // The keys are searched with their quotes, since a bare turn would also be found inside a word
  // like return.
  for (const char* word : {"aim X Y", "swap", "wait S", "\"turn\"", "\"cells\"", "won", "lost", "Exit status"}) {
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  }
}

TEST_F(PlayTest, AThreeGroupClearsWhatHangsFallsAndTheWinPaysTheShotsLeft) {
  // Two blues on top and a red under them; the queue starts red then blue.
  const PlayRun run =
      Play({"--level-file", Fixture("clear_and_fall.json"), "--seed", "5"}, "# blue first\nswap\n\naim -1.5 3.88\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["queue"], nlohmann::json::array({0, 1}));
  EXPECT_EQ(lines[0]["turn"], 0);
  const auto& last = lines[1];
  // Three cleared (3 x 20), one fallen (50), four shots left (4 x 500).
  EXPECT_EQ(last["score"], 3 * 20 + 50 + 4 * 500);
  EXPECT_EQ(last["turn"], 1);
  EXPECT_EQ(last["ended"], true);
  EXPECT_EQ(last["result"], "won");
  EXPECT_TRUE(last["cells"].empty());
}

TEST_F(PlayTest, RunningOutOfShotsLosesTheLevel) {
  const PlayRun run = Play({"--level-file", Fixture("run_out.json"), "--seed", "5"}, "aim 2.3 3.88\naim 2.3 3.88\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  // The level starts with two shots. With one left it is still open, so the result is null;
  // spending the last one ends it.
  EXPECT_EQ(lines[0]["bullets"], 1);
  EXPECT_TRUE(lines[0]["result"].is_null());
  EXPECT_EQ(lines[1]["bullets"], 0);
  EXPECT_EQ(lines[1]["ended"], true);
  EXPECT_EQ(lines[1]["result"], "lost");
}

TEST_F(PlayTest, AReplayGivesTheSameLines) {
  const std::string script = "aim 0 2\naim -1 2.5\nswap\naim 1.2 2\nwait 1\n";
  const PlayRun first = Play({"--level", "4", "--seed", "11"}, script);
  const PlayRun second = Play({"--level", "4", "--seed", "11"}, script);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // Five commands give five lines, swap and wait included. Without this count, two empty outputs
  // would pass as an exact replay.
  EXPECT_EQ(Lines(first.out).size(), 5u);
  // The raw text is compared, so key order and number format must match too, not just the values.
  EXPECT_EQ(first.out, second.out);
}

TEST_F(PlayTest, AnAimBelowTheCannonIsRefusedAsTheGameRefusesTheShot) {
  // The first shot is played; the second points under the cannon, where the
  // game shows no aim and fires nothing: the script stops there with an
  // error, and no turn is counted or shot spent for it.
  const PlayRun run = Play({"--level-file", Fixture("run_out.json"), "--seed", "5"}, "aim 2.3 3.88\naim 0 -4.5\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("line 2: aim 0 -4.5 is below the cannon"), std::string::npos) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u) << run.out;
  EXPECT_EQ(lines[0]["turn"], 1);
  EXPECT_EQ(lines[0]["bullets"], 1);
}

TEST_F(PlayTest, AFlatAimFarToTheSideIsRaisedToTheLeastAngleAndTheTurnEnds) {
  // Points far off either side would aim all but level: the path would climb
  // next to nothing each bounce. The cannon raises such an aim, so each shot
  // still reaches the top and its turn ends.
  const PlayRun run = Play({"--level-file", Fixture("run_out.json"), "--seed", "5"}, "aim 1e9 2\naim -1e9 2\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  EXPECT_EQ(lines[0]["turn"], 1);
  EXPECT_EQ(lines[0]["bullets"], 1);
  EXPECT_EQ(lines[0]["cells"].size(), 7u) << "the shot took a place on the grid";
  EXPECT_EQ(lines[1]["result"], "lost");
}

TEST_F(PlayTest, ALevelAskingForMoreShotsThanAnyLevelHasIsRefused) {
  const PlayRun run = Play({"--level-file", Fixture("steps_beyond_limit.json")}, "aim 0 2\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("\"steps_num\" is 2147483647, above the most a level may have (999)"), std::string::npos)
      << run.err;
  EXPECT_TRUE(Lines(run.out).empty()) << run.out;
}

TEST_F(PlayTest, BadInputGetsItsExitCode) {
  struct Case {
    std::vector<std::string> args;
    std::string script;
    int exitCode;
    std::string fragment;
  };
  const std::vector<Case> cases = {
      {{"--level", "1"}, "jump\n", 2, "unknown command \"jump\""},
      {{"--level", "1"}, "aim 1\n", 2, "aim needs X and Y"},
      {{"--level", "1"}, "wait -1\n", 2, "wait needs seconds"},
      {{"--level", "1"}, "swap now\n", 2, "unexpected \"now\""},
      {{"--level", "1001"}, "", 1, "level 1001 cannot be loaded"},
      {{"--level-file", "/nonexistent/level.json"}, "", 1, "cannot read"},
      // A folder is no level file: it cannot be read, rather than read as bad JSON.
      {{"--level-file", Fixture("")}, "", 1, "cannot read"},
      {{}, "", 2, "exactly one of --level and --level-file"},
      // A folder opens and reads as no commands: it must not pass for an empty script.
      {{"--level", "1", "--shots", Fixture("")}, "", 2, "cannot read " + Fixture("") + ": it is a folder"},
      // A level that reads well but that the game could never end.
      {{"--level-file", Data("levels_unplayable/level_4.json")},
       "",
       1,
       "level_4.json: holds no coloured bubble for the cannon to shoot; it cannot be played"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args) + " " + c.script);
    const PlayRun run = Play(c.args, c.script);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.fragment), std::string::npos) << run.err;
  }
}

}  // namespace
