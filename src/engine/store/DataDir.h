#pragma once

#include <string>

namespace engine {

// Where the player's data lives: the override when given, else
// $XDG_DATA_HOME/morvelinta, else ~/.local/share/morvelinta.
class DataDir {
 public:
  static std::string Resolve(const std::string& override);
  // Creates the folder and its parents; false (with a log line) on failure.
  static bool Ensure(const std::string& dir);
};

}  // namespace engine
