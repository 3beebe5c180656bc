#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ProgramRunner.h"
#include "support/TempDir.h"

namespace testing_support {

// What one run of `morvelinta play` left behind.
using PlayRun = ProgramRun;

// A level file of tests/fixtures/levels.
std::string FixtureLevel(const std::string& name);

// Runs the real binary's `play` in a process of its own, as a script or a
// person would: the script goes in on standard input, and every run of one
// runner keeps its save data in the runner's own folder.
class PlayRunner {
 public:
  PlayRun Play(std::vector<std::string> args, const std::string& script);
  // The save data folder every run of this runner uses.
  std::string DataDir() const { return (tmp_.Path() / "data").string(); }

  // The output, one JSON value a line; a line that is not JSON is discarded
  // (is_discarded() is true), so a test can say which line was wrong.
  static std::vector<nlohmann::json> Lines(const std::string& out);

 private:
  TempDir tmp_;
};

}  // namespace testing_support
