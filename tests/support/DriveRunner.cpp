/*
 * Runs one script through the program as its standard input and parses what it printed, a JSON
 * value a line, into the answers that tests look buttons up in.
 */
#include "support/DriveRunner.h"

#include <sstream>
#include <utility>

namespace testing_support {

DriveRun DriveRunner::Drive(const std::string& script, std::vector<std::string> args) {
  args.insert(args.begin(), "drive");
  args.push_back("--data-dir");
  args.push_back(DataDir());
  const std::string name = "drive_" + std::to_string(++runs_) + ".txt";
  const ProgramRun run =
      RunProgram({.args = std::move(args), .folder = tmp_.Path(), .input = tmp_.Write(name, script)});
  DriveRun result{run.exitCode, {}, run.out, run.err};
  std::istringstream in(run.out);
  std::string line;
  while (std::getline(in, line)) result.answers.push_back(nlohmann::json::parse(line, nullptr, false));
  return result;
}

// The result points into `state`, so it holds only while that JSON value lives unchanged.
const nlohmann::json* DriveRunner::Button(const nlohmann::json& state, const std::string& id) {
  if (!state.contains("buttons")) return nullptr;
  for (const auto& b : state["buttons"]) {
    if (b.value("id", "") == id) return &b;
  }
  return nullptr;
}

}  // namespace testing_support
