/*
 * Runs the program with a script as its standard input and a save folder that stays the same from
 * run to run, and parses its output line by line.
 */
#include "support/PlayRunner.h"

#include <filesystem>
#include <sstream>
#include <utility>

namespace testing_support {

std::string FixtureLevel(const std::string& name) {
  return (std::filesystem::path(MORVELINTA_TEST_DATA) / ".." / "fixtures" / "levels" / name).string();
}

PlayRun PlayRunner::Play(std::vector<std::string> args, const std::string& script) {
  args.insert(args.begin(), "play");
  args.push_back("--data-dir");
  args.push_back(DataDir());
  return RunProgram({.args = std::move(args), .folder = tmp_.Path(), .input = tmp_.Write("script.txt", script)});
}

std::vector<nlohmann::json> PlayRunner::Lines(const std::string& out) {
  // Parsing without exceptions gives every line an entry, so positions in the result match the
  // output's lines.
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return lines;
}

}  // namespace testing_support
