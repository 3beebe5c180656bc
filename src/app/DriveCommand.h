#pragma once

#include <cstdio>
#include <istream>

#include "app/CommandLine.h"

namespace app {

// `morvelinta drive`: reads commands one a line and answers each with one
// JSON object on one line (DriveUsage lists them).
class DriveCommand {
 public:
  static int Run(const Options& options, std::istream& commands, std::FILE* out);
};

}  // namespace app
