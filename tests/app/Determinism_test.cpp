// The same level, seed and shot script give the same game, turn by turn, in
// every build: `play` prints the whole state (score, shots, the cannon's
// queue, every cell of the grid) after each command, and the hash of each
// line must match tests/data/determinism/expected.txt, which the normal and
// the sanitizer build are both held to.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/PlayRunner.h"
#include "support/TempDir.h"

namespace {

using testing_support::PlayRunner;

const std::string kDir = std::string(MORVELINTA_TEST_DATA) + "/determinism";

// FNV-1a, 64 bits, as 16 hex digits: short, and any change to a line shows.
std::string Hash(const std::string& text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// "<script> <turn> <hash>" lines of the expected file for one script.
std::vector<std::string> Expected(const std::string& script) {
  std::vector<std::string> lines;
  std::istringstream in(ReadText(kDir + "/expected.txt"));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(script + " ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

struct Case {
  const char* script;  // tests/data/determinism/<script>.txt
  const char* level;
  const char* seed;
};

// A turning level, a diamond level, a level late in the campaign with many
// special kinds, and a script of odd aims, swaps and waits on the first one.
const Case kCases[] = {
    {"turning_level_495", "495", "7"},
    {"diamonds_level_101", "101", "3"},
    {"specials_level_988", "988", "11"},
    {"odd_aims_level_101", "101", "2"},
};

std::vector<std::string> Played(PlayRunner& runner, const Case& c) {
  const auto run = runner.Play({"--level", c.level, "--seed", c.seed}, ReadText(kDir + "/" + c.script + ".txt"));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> lines;
  std::istringstream out(run.out);
  int turn = 0;
  for (std::string line; std::getline(out, line);) {
    lines.push_back(std::string(c.script) + " " + std::to_string(turn++) + " " + Hash(line));
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

TEST(Determinism, EachTurnHashesAsRecordedInEveryBuild) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.script);
    PlayRunner runner;
    const auto played = Played(runner, c);
    const auto expected = Expected(c.script);
    ASSERT_GT(expected.size(), 5u) << "no figures recorded for " << c.script;
    // On a change of the rules the expected lines are these:
    EXPECT_EQ(Joined(played), Joined(expected)) << "played:\n" << Joined(played);
  }
}

TEST(Determinism, ASecondPlayInTheSameDataFolderIsTheSame) {
  // Saved progress and lives must not change how a level plays.
  PlayRunner runner;
  const auto first = Played(runner, kCases[0]);
  const auto second = Played(runner, kCases[0]);
  EXPECT_EQ(Joined(first), Joined(second));
}

}  // namespace
