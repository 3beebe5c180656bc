#pragma once

#include <string>
#include <vector>

namespace app {

// Runs the program for its command line and returns the exit code: 0 done,
// 1 the game could not run, 2 a bad command line.
class Launcher {
 public:
  static int Main(const std::vector<std::string>& args);

 private:
  static int Run(const std::vector<std::string>& args);
};

}  // namespace app
