// The real program, run as a player or a script would run it. Every run gets
// --data-dir in a temp folder, and HOME and XDG_DATA_HOME point into it too,
// so nothing ever lands in the real home.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ProgramRunner.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;

using RunResult = testing_support::ProgramRun;

// A fresh fixture is built for each test, so no test sees another's files. The home and xdg
// folders are created up front so that TearDown can look into them, while data_ is only a path:
// the program has to make that folder itself, and its absence shows that a run wrote nothing.
class BinaryTest : public ::testing::Test {
 protected:
  BinaryTest() : data_(tmp_.Path() / "data"), home_(tmp_.Path() / "home"), xdg_(tmp_.Path() / "xdg") {
    fs::create_directories(home_);
    fs::create_directories(xdg_);
  }

  void TearDown() override {
    // Whatever the run did, it stayed inside its --data-dir.
    EXPECT_TRUE(fs::is_empty(home_));
    EXPECT_TRUE(fs::is_empty(xdg_));
  }

  RunResult Start(const std::vector<std::string>& args) {
    // The working folder is the temp one as well, so a relative path used by the program would
    // also resolve inside it.
    return testing_support::RunProgram(
        {.args = args, .folder = tmp_.Path(), .env = {{"HOME", home_.string()}, {"XDG_DATA_HOME", xdg_.string()}}});
  }

  // Must stay the first member: members are initialised in declaration order, and the three paths
  // below are built from tmp_.Path().
  TempDir tmp_;
  fs::path data_;
  fs::path home_;
  fs::path xdg_;
};

TEST_F(BinaryTest, HelpListsEveryOptionAndExitsZero) {
  const RunResult run = Start({"--help", "--data-dir", data_.string()});
  EXPECT_EQ(run.exitCode, 0);
  for (const char* option : {"--size", "--headless", "--frames", "--seed", "--data-dir", "--help"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
  EXPECT_TRUE(run.err.empty()) << run.err;
  // Help was given a data folder and still must not write a store there.
  EXPECT_FALSE(fs::exists(data_ / "store.json"));
}

TEST_F(BinaryTest, HeadlessRunsItsFramesAndWritesTheStore) {
  const std::vector<std::vector<std::string>> cases = {
      {"--headless", "--frames", "60", "--seed", "7"},
      {"--frames", "1", "--headless"},
      {"--headless", "--frames", "0", "--seed", "18446744073709551615"},
  };
  // A folder of its own for each case means that store.json can only come from that case's run.
  // Neither the numbered folder nor the one below it exists yet, so the program must create the
  // whole path, even with 0 frames.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const fs::path dir = data_ / std::to_string(i) / "made-by-the-run";
    std::vector<std::string> args = cases[i];
    args.push_back("--data-dir");
    args.push_back(dir.string());
    SCOPED_TRACE(testing::PrintToString(args));
    const RunResult run = Start(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    ASSERT_TRUE(fs::is_regular_file(dir / "store.json")) << run.err;
    // With exceptions turned off, broken JSON gives a discarded value instead of a throw. That
    // value is not an object, so the next line fails the check and the loop goes on to the
    // remaining cases.
    const auto doc = nlohmann::json::parse(ReadFile(dir / "store.json"), nullptr, false);
    EXPECT_TRUE(doc.is_object());
  }
}

TEST_F(BinaryTest, ABadCommandLineGetsAClearMessageAndExitCodeTwo) {
  struct Case {
    std::vector<std::string> args;  // --data-dir comes first in each
    std::string fragment;
  };
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--size", "12x"}, "--size \"12x\""},
      {{"--headless", "--frames", "-3"}, "--frames \"-3\""},
      {{"--headless", "--frames", "abc"}, "--frames \"abc\""},
      {{"--headless", "--frames", "5", "--seed", "x"}, "--seed \"x\""},
      {{"--size"}, "--size needs a value"},
      {{"--headless"}, "--headless needs --frames"},
      {{"--frames", "5"}, "--frames goes with --headless"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--data-dir", data_.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(testing::PrintToString(args));
    const RunResult run = Start(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
    // Searching backwards from position 0 can match only at position 0, so this is a test for a
    // prefix: the message has to open with the program's name.
    EXPECT_EQ(run.err.rfind("morvelinta: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.fragment), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(data_)) << "a bad command line wrote data";
  }
}

}  // namespace

namespace {

TEST_F(BinaryTest, CheckLevelsPassesTheShippedLevels) {
  // The macro is a string literal, joined to "/levels" by the compiler.
  const RunResult run = Start({"check-levels", MORVELINTA_TEST_ASSETS "/levels"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  // The number of levels is left open, so adding levels does not break this. The comma before the
  // 0 matters: "10 problems" would not match.
  EXPECT_NE(run.out.find(" levels checked, 0 problems\n"), std::string::npos) << run.out;
}

TEST_F(BinaryTest, CheckLevelsNamesEveryBadFileAndNoGoodOne) {
  const fs::path folder = fs::path(MORVELINTA_TEST_DATA) / "levels_bad";
  const RunResult run = Start({"check-levels", folder.string()});
  EXPECT_EQ(run.exitCode, 1);
  // The files expected to pass. Another good level in the folder has to be listed here; a bad one
  // needs no entry, since the loop below expects a problem line for any level file not listed.
  const std::vector<std::string> good = {"level_1.json", "level_2.json"};
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("level_", 0) != 0 || entry.path().extension() != ".json") continue;
    ++files;
    const bool isGood = std::find(good.begin(), good.end(), name) != good.end();
    // Every problem line starts with the file's name.
    const bool named = run.out.rfind(name + ": ", 0) == 0 || run.out.find("\n" + name + ": ") != std::string::npos;
    // Checks both directions at once: a bad file that is not named fails, and so does a good file
    // that is.
    EXPECT_EQ(named, !isGood) << name << "\n" << run.out;
  }
  EXPECT_NE(run.out.find(std::to_string(files) + " levels checked, "), std::string::npos) << run.out;
}

TEST_F(BinaryTest, CheckLevelsWithNoFolderChecksTheLevelsTheGamePlays) {
  // Run from a folder with no levels in it: the game's own are checked.
  int shipped = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(MORVELINTA_TEST_ASSETS) / "levels")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("level_", 0) == 0 && entry.path().extension() == ".json") ++shipped;
  }
  ASSERT_GT(shipped, 0);
  const RunResult run =
      testing_support::RunProgram({.args = {"check-levels"},
                                   .folder = tmp_.Path(),
                                   .env = {{"HOME", home_.string()}, {"XDG_DATA_HOME", xdg_.string()}},
                                   .unset = {"MORVELINTA_ASSETS"},
                                   .workingDir = tmp_.Path()});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find(std::to_string(shipped) + " levels checked, 0 problems\n"), std::string::npos) << run.out;
}

// check-levels on a folder of test levels: every problem line, in order, and
// the count.
struct CheckCase {
  const char* name;
  const char* folder;  // in tests/data
  const char* out;
};

const CheckCase kCheckCases[] = {
    // level_30 is level_1 with its dogs made plain bubbles: it asks for two
    // dogs and holds none, so it can never be won. level_1 holds its dogs.
    {"ADogLevelWithoutItsDogs", "levels_unwinnable",
     "level_30.json: asks for 2 dogs and holds 0; it cannot be won\n2 levels checked, 1 problems\n"},
    // level_1 is sound. level_2 holds only the leading row and level_4 only
    // steel, level_7 only ice and dogs in air bubbles: the cannon would find
    // no colour to load and the level would never end. level_3 asks for
    // nothing and level_6 for -3 dogs, won before a shot; level_5 asks for
    // twelve diamonds where eleven lie under the top row.
    {"EveryLevelTheGameCouldNotPlayOut", "levels_unplayable",
     "level_2.json: holds no bubbles; it cannot be played\n"
     "level_3.json: asks for no dogs and no diamonds; it would be won before a shot\n"
     "level_4.json: holds no coloured bubble for the cannon to shoot; it cannot be played\n"
     "level_5.json: asks for 12 diamonds and holds 11; it cannot be won\n"
     "level_6.json: target_bubbles \"type_1\" is negative (-3)\n"
     "level_7.json: holds no coloured bubble for the cannon to shoot; it cannot be played\n"
     "7 levels checked, 6 problems\n"},
    // level_1 is sound. level_2 is it with a dog in column 10 of a row with
    // an even y, half past the right wall; level_3 has a three-cell ice
    // reaching there from the row above.
    {"ACellTheGridCannotShowInFull", "levels_offgrid",
     "level_2.json: bubbles[32] row y 2, column x 10 is past the right wall (a row with an even y sits half a "
     "bubble right and has columns 0 to 9): its bubble would show cut by the screen's edge\n"
     "level_3.json: bubbles[21] the big bubble 201 at row y 1, column x 10 covers row y 2, column x 10, past "
     "the right wall (a row with an even y sits half a bubble right and has columns 0 to 9): it would show "
     "cut by the screen's edge\n"
     "3 levels checked, 2 problems\n"},
};

class BinaryCheckTest : public BinaryTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(BinaryCheckTest, CheckLevelsNamesEachProblemOfTheFolder) {
  const CheckCase& c = GetParam();
  const RunResult run = Start({"check-levels", (fs::path(MORVELINTA_TEST_DATA) / c.folder).string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, c.out);
}

INSTANTIATE_TEST_SUITE_P(Folders, BinaryCheckTest, testing::ValuesIn(kCheckCases),
                         [](const testing::TestParamInfo<CheckCase>& p) { return std::string(p.param.name); });

TEST_F(BinaryTest, TheGamePlaysACellTheGridCannotShowInFullAsItStandsAndSaysSo) {
  const fs::path folder = fs::path(MORVELINTA_TEST_DATA) / "levels_offgrid";
  // The game still plays it, with the dog (11) in that cell (21) as it
  // always has, and says why check-levels fails it.
  const fs::path script = tmp_.Path() / "wait.txt";
  std::ofstream(script) << "wait 1\n";
  const RunResult play = testing_support::RunProgram(
      {.args = {"play", "--level-file", (folder / "level_2.json").string(), "--data-dir", data_.string()},
       .folder = tmp_.Path(),
       .input = script,
       .env = {{"HOME", home_.string()}, {"XDG_DATA_HOME", xdg_.string()}}});
  EXPECT_EQ(play.exitCode, 0) << play.err;
  EXPECT_NE(play.err.find("morvelinta: warning: " + (folder / "level_2.json").string() +
                          ": bubbles[32] row y 2, column x 10 is past the right wall"),
            std::string::npos)
      << play.err;
  EXPECT_NE(play.out.find("[21,11]"), std::string::npos) << play.out;
}

TEST_F(BinaryTest, CheckLevelsOnAMissingFolderFails) {
  const RunResult run = Start({"check-levels", (tmp_.Path() / "nowhere").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("no such folder"), std::string::npos) << run.out;
  // The missing folder itself counts as the one problem, which is why the exit code is 1 although
  // no level was read.
  EXPECT_NE(run.out.find("0 levels checked, 1 problems"), std::string::npos) << run.out;
}

TEST_F(BinaryTest, CatalogueMatchesTheCapabilityTable) {
  const RunResult run = Start({"catalogue"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The whole output is compared character by character, so a change to the catalogue needs the
  // expected file changed with it.
  EXPECT_EQ(run.out, ReadFile(fs::path(MORVELINTA_TEST_DATA) / "catalogue_expected.tsv"));
}

}  // namespace
