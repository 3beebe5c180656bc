#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace app {

class LevelCalibrator;

// `morvelinta generate`: lays out and calibrates levels of the campaign plan
// and writes their files, with one JSON line a level saying how it came out.
class GenerateCommand {
 public:
  static int Main(const std::vector<std::string>& args, std::FILE* out);
  static std::string Usage();
};

}  // namespace app
