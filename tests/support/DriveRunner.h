#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ProgramRunner.h"
#include "support/TempDir.h"

namespace testing_support {

// One run of `morvelinta drive`: the exit code, the answers (one JSON value
// a line; a line that is not JSON is discarded, is_discarded() true) and the log.
struct DriveRun {
  int exitCode = -1;
  std::vector<nlohmann::json> answers;
  std::string out;
  std::string err;
};

// Runs the real binary's `drive` in a process of its own with a script of
// commands on its standard input, as a player's test would. Every run of one
// runner keeps its save data in the runner's own folder, so a second run is
// the program started again on the same device.
class DriveRunner {
 public:
  DriveRun Drive(const std::string& script, std::vector<std::string> args = {});

  const TempDir& Folder() const { return tmp_; }
  std::string DataDir() const { return (tmp_.Path() / "data").string(); }

  // The button of a state answer with that id; null when it is not there.
  static const nlohmann::json* Button(const nlohmann::json& state, const std::string& id);

 private:
  TempDir tmp_;
  int runs_ = 0;
};

}  // namespace testing_support
