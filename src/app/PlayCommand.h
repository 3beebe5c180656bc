#pragma once

#include <cstdio>
#include <istream>

#include "app/CommandLine.h"

namespace app {

// `morvelinta play`: reads shot commands and prints the state after each.
class PlayCommand {
 public:
  static int Run(const Options& options, std::istream& commands, std::FILE* out);
};

}  // namespace app
