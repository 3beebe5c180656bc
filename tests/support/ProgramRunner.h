#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// What one run of the game's binary left behind.
struct ProgramRun {
  int exitCode = -1;  // 128 + the signal when it was killed; -1 when it never ran
  std::string out;
  std::string err;
};

// One run of the game's binary, in a process of its own, as a person or a
// script would start it.
struct ProgramCall {
  std::vector<std::string> args;
  // Where its standard output and error are kept while it runs.
  std::filesystem::path folder;
  // Its standard input, when not empty.
  std::filesystem::path input;
  // Set in its environment, and taken out of it.
  std::vector<std::pair<std::string, std::string>> env;
  std::vector<std::string> unset;
  // The folder it starts in, when not empty (else the test's own).
  std::filesystem::path workingDir;
};

ProgramRun RunProgram(const ProgramCall& call);

}  // namespace testing_support
