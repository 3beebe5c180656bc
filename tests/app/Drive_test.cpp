// `morvelinta drive` as a test of the screens uses it: the real binary and
// the whole game from its title, commands in, one JSON answer a line out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/DriveRunner.h"

namespace {

using testing_support::DriveRun;
using testing_support::DriveRunner;

// The fixture for running command scripts through the real program. Its Drive wrapper checks the
// form of every answer, so each test below need only check the contents. The help and bad command
// line tests call the runner directly, because they expect no JSON answers.
class DriveTest : public ::testing::Test {
 protected:
  // Runs the script and checks each answer line: it must parse, hold "ok", and hold "error" when
  // "ok" is false. These are EXPECT checks, so a bad answer fails the test yet the run is still
  // returned; callers assert the number of answers before they index them.
  DriveRun Drive(const std::string& script, std::vector<std::string> args = {}) {
    DriveRun run = runner_.Drive(script, std::move(args));
    for (std::size_t i = 0; i < run.answers.size(); ++i) {
      const auto& a = run.answers[i];
      EXPECT_FALSE(a.is_discarded()) << "answer " << i << " is not JSON:\n" << run.out;
      // A discarded value is no JSON object, and value() below would throw on it.
      if (a.is_discarded()) continue;
      EXPECT_TRUE(a.contains("ok")) << a;
      // A missing "ok" counts as false here, so such an answer must explain itself with "error" as
      // well.
      if (a.value("ok", false) == false) {
        EXPECT_TRUE(a.contains("error")) << a;
      }
    }
    return run;
  }

  DriveRunner runner_;
};

TEST_F(DriveTest, HelpListsEveryCommand) {
  const DriveRun run = runner_.Drive("", {"--help"});
  EXPECT_EQ(run.exitCode, 0);
  for (const char* word : {"state", "tap ID", "tap-at X Y", "drag X1 Y1 X2 Y2", "shoot X Y", "key NAME", "wait S",
                           "clock +S", "screenshot FILE", "quit", "--levels DIR", "\"ok\"", "\"error\""}) {
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  }
}

TEST_F(DriveTest, ABadCommandLineIsRefused) {
  // Each case breaks the command line in its own way: a value that is no size, number or time, an
  // option without its value, and --frames, which is refused here even with a sound number.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--size", "huge"},
                                                                                    {"--levels"},
                                                                                    {"--frames", "3"},
                                                                                    {"--seed", "-1"},
                                                                                    {"--device-time", "soon"},
                                                                                    {"--device-time"}}) {
    // A valid command waits on the input, so the empty output below shows that the refusal came
    // before any command was answered.
    const DriveRun run = runner_.Drive("state\n", args);
    EXPECT_EQ(run.exitCode, 2) << args[0];
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("morvelinta:"), std::string::npos);
  }
}

TEST_F(DriveTest, TheTitleShowsItsPlayButtonOnceTheCoverHasGone) {
  const DriveRun run = Drive("state\nwait 2.5\nstate\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // One answer for each of the four commands, in order: 0 and 2 are the states, 1 the wait, 3 the
  // quit.
  ASSERT_EQ(run.answers.size(), 4u);
  const auto& covered = run.answers[0];
  EXPECT_EQ(covered["scene"], "title");
  EXPECT_EQ(covered["popups"], nlohmann::json::array());
  // Under the loading cover nothing can be tapped.
  EXPECT_EQ(DriveRunner::Button(covered, "play"), nullptr);
  // The whole object is compared, so an extra field in the answer to a wait would fail this.
  EXPECT_EQ(run.answers[1], nlohmann::json({{"ok", true}}));
  const auto& title = run.answers[2];
  EXPECT_EQ(title["scene"], "title");
  const nlohmann::json* play = DriveRunner::Button(title, "play");
  ASSERT_NE(play, nullptr) << title;
  EXPECT_EQ((*play)["text"], "Play");
  // Centred across a 540-pixel window, in its lower half, and of a finger's size.
  EXPECT_NEAR((*play)["x"].get<double>(), 270.0, 0.5);
  EXPECT_GT((*play)["y"].get<double>(), 480.0);
  EXPECT_LT((*play)["y"].get<double>(), 960.0);
  EXPECT_GT((*play)["w"].get<double>(), 100.0);
  EXPECT_GT((*play)["h"].get<double>(), 40.0);
  EXPECT_EQ(title["lives"], 5);
  EXPECT_EQ(title["countdown"], "Full");
  EXPECT_EQ(title["level_max"], 1);
  // The clock counts game time from the start, so the one wait of 2.5 s accounts for nearly all of
  // it; 0.05 s leaves room for three frames of 1/60 s.
  EXPECT_NEAR(title["time"].get<double>(), 2.5, 0.05);
  EXPECT_FALSE(title.contains("score"));
  EXPECT_EQ(run.answers[3], nlohmann::json({{"ok", true}}));
}

TEST_F(DriveTest, TappingPlayLeavesTheTitleForTheMainScene) {
  // No quit is sent: the script simply ends, and the exit code must still be 0.
  const DriveRun run = Drive("wait 2.5\ntap play\nwait 3\nstate\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.answers.size(), 4u);
  EXPECT_EQ(run.answers[1]["ok"], true);
  EXPECT_EQ(run.answers[1]["tapped"], "play");
  EXPECT_NE(run.answers[3]["scene"], "title");
  EXPECT_EQ(DriveRunner::Button(run.answers[3], "play"), nullptr);
}

TEST_F(DriveTest, ATapFindsAButtonByItsLabelToo) {
  // "Play" is the button's text and "play" its id; the answer names the id whichever was used.
  const DriveRun run = Drive("wait 2.5\ntap Play\nwait 3\nstate\n");
  ASSERT_EQ(run.answers.size(), 4u);
  EXPECT_EQ(run.answers[1]["tapped"], "play");
  EXPECT_NE(run.answers[3]["scene"], "title");
}

TEST_F(DriveTest, UnknownCommandsIdsAndBadArgumentsAreErrorsAndTheGameGoesOn) {
  // Thirteen lines to refuse, a comment, a blank line and one good state: 13 + 1 = 14 answers.
  // None of the waits is valid, so no wait carries the game past the title's cover.
  const DriveRun run = Drive(
      "dance\ntap nothing_here\ntap play\nwait\nwait -1\nwait soon\ntap-at 10\ndrag 1 2 3\nkey space\nclock 30\n"
      "clock +1.5\nshoot 100 100\nstate extra\n# a comment\n\nstate\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Comments and blank lines get no answer; every other line gets one.
  ASSERT_EQ(run.answers.size(), 14u) << run.out;
  for (std::size_t i = 0; i < 13; ++i) EXPECT_EQ(run.answers[i]["ok"], false) << i << " " << run.answers[i];
  EXPECT_NE(run.answers[0]["error"].get<std::string>().find("unknown command \"dance\""), std::string::npos);
  EXPECT_NE(run.answers[1]["error"].get<std::string>().find("nothing_here"), std::string::npos);
  // The title's Play is still under its cover: nothing to tap yet.
  EXPECT_NE(run.answers[2]["error"].get<std::string>().find("play"), std::string::npos);
  // Answer 11 belongs to "shoot 100 100", whose arguments are well formed; it is refused because
  // the title is showing.
  EXPECT_NE(run.answers[11]["error"].get<std::string>().find("not in a level"), std::string::npos);
  EXPECT_EQ(run.answers[13]["ok"], true);
  EXPECT_EQ(run.answers[13]["scene"], "title");
}

TEST_F(DriveTest, TheEndOfTheInputLeavesAsQuitDoes) {
  const DriveRun run = Drive("wait 0.5\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.answers.size(), 1u);
  const DriveRun again = Drive("state\n");
  ASSERT_EQ(again.answers.size(), 1u);
  EXPECT_EQ(again.answers[0]["lives"], 5);
}

TEST_F(DriveTest, AScreenshotIsWrittenAndABadPathIsAnError) {
  const std::string file = (runner_.Folder().Path() / "title.png").string();
  // The wait lets the cover go before the picture is taken. The second path lies in a folder that
  // does not exist, and must give an error answer rather than end the run.
  const DriveRun run = Drive("wait 2.5\nscreenshot " + file + "\nscreenshot /no/such/folder/x.png\n");
  ASSERT_EQ(run.answers.size(), 3u);
  EXPECT_EQ(run.answers[1]["ok"], true);
  EXPECT_TRUE(std::filesystem::exists(file));
  // The size rules out an empty or barely started file; the picture's content is not checked.
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  EXPECT_EQ(run.answers[2]["ok"], false);
}

}  // namespace
