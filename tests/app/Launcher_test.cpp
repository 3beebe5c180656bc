/*
 * Calls the program's entry point in this process with whole command lines, and judges each run by
 * its exit code, its output streams and the files it leaves. Code 0 is a finished run, 2 a command
 * line that is refused, and 1 a level that cannot be read or played. Runs that name a data folder
 * put it under a temporary directory of the test's own. GoogleTest allows one capture of a stream
 * at a time, so each capture is collected before the next begins.
 */
#include "app/Launcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using app::Launcher;
using testing_support::ReadFile;
using testing_support::TempDir;

TEST(Launcher, HelpGoesToStdoutAndExitsZero) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = Launcher::Main({"--help"});
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find("--headless"), std::string::npos);
  EXPECT_TRUE(err.empty()) << err;
}

TEST(Launcher, ABadCommandLineGoesToStderrAndExitsTwo) {
  TempDir tmp;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // The faulty value stands between sound options, and the data folder is named before it. The
  // missing store.json below shows that nothing was saved there although that option had already
  // been given.
  const int code = Launcher::Main({"--data-dir", tmp.Str(), "--frames", "abc", "--headless"});
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 2);
  EXPECT_TRUE(out.empty()) << out;
  EXPECT_NE(err.find("--frames \"abc\""), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(tmp.Path() / "store.json"));
}

TEST(Launcher, HeadlessRunsItsFramesAndSavesTheStore) {
  TempDir tmp;
  // Neither "not" nor "yet" exists, so the run has to create the nested folders before it can
  // save.
  const fs::path dir = tmp.Path() / "not" / "yet";
  EXPECT_EQ(Launcher::Main({"--headless", "--frames", "30", "--seed", "5", "--data-dir", dir.string()}), 0);
  // Asserted, since the parse on the next line needs a file to read.
  ASSERT_TRUE(fs::is_regular_file(dir / "store.json"));
  EXPECT_TRUE(nlohmann::json::parse(ReadFile(dir / "store.json")).is_object());
}

TEST(Launcher, ALevelStartThatCannotBeDoneHasItsExitCode) {
  TempDir tmp;
  tmp.Write("bad.json", "[]");
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string message;
  };
  // Only level 0 gives code 2, since its number is wrong whatever levels exist. The others are
  // well formed command lines whose level is absent, unreadable, of the wrong JSON kind or
  // unplayable, and give 1.
  const std::vector<Case> cases = {
      {{"--headless", "--frames", "3", "--level", "0"}, 2, "bad --level \"0\": levels are numbered from 1"},
      {{"--headless", "--frames", "3", "--level-file", (tmp.Path() / "none.json").string()}, 1, "cannot read"},
      {{"--headless", "--frames", "3", "--level-file", (tmp.Path() / "bad.json").string()},
       1,
       (tmp.Path() / "bad.json").string() + ": not a JSON object"},
      {{"--headless", "--frames", "3", "--level", "1001", "--booster", "fire"}, 1, "level 1001 cannot be played"},
      // It reads well, but no shot could ever be fired: the game would never end it.
      {{"--headless", "--frames", "3", "--level-file",
        std::string(MORVELINTA_TEST_DATA) + "/levels_unplayable/level_4.json"},
       1,
       std::string(MORVELINTA_TEST_DATA) +
           "/levels_unplayable/level_4.json: holds no coloured bubble for the cannon to shoot; it cannot be played"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    // The data folder is added here to keep it out of the table; the cases share one folder, one
    // after another.
    args.insert(args.end(), {"--data-dir", (tmp.Path() / "data").string()});
    testing::internal::CaptureStderr();
    const int code = Launcher::Main(args);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.code);
    // The program's name is joined to the expected text, so the message must begin right after
    // "morvelinta: ", though it may go on beyond what the case lists.
    EXPECT_NE(err.find("morvelinta: " + c.message), std::string::npos) << err;
  }
}

TEST(Launcher, AHeadlessAimedLevelFileIsPictured) {
  TempDir tmp;
  const fs::path shot = tmp.Path() / "aim.png";
  const std::string level = std::string(MORVELINTA_TEST_ASSETS) + "/../tests/fixtures/levels/every_kind.json";
  testing::internal::CaptureStderr();
  // The aim needs a cannon that is ready, so the run is given 300 frames, 5 s at 1/60 s each, to
  // get through the level's opening and load the booster. The picture is of frame 300, the last
  // one.
  const int code = Launcher::Main({"--headless", "--frames", "300", "--size", "270x480", "--seed", "3", "--level-file",
                                   level, "--booster", "rainbow", "--aim", "-1", "1", "--screenshot", shot.string(),
                                   "--data-dir", (tmp.Path() / "data").string()});
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(code, 0) << err;
  // A run whose picture holds no aim says so on stderr, so the absence of that text is the check
  // that the aim was showing.
  EXPECT_EQ(err.find("shows no aim"), std::string::npos) << err;
  EXPECT_NE(err.find("screenshot of frame 300"), std::string::npos) << err;
  EXPECT_TRUE(fs::is_regular_file(shot));
}

}  // namespace
