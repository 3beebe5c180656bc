#pragma once

#include "game/ui/GamePopup.h"

namespace game {

// The level asked for could not be started (its file is missing, broken, or
// describes a level that could never end): says so over the map, in plain
// words; the log line beside it says why. Its OK and close buttons (and the
// back key) close it; the life spent on Play has already come back.
class LevelUnavailablePopup : public GamePopup {
 public:
  static constexpr const char* kName = "LevelUnavailablePopup";
  static constexpr const char* kTitle = "Oops!";
  static constexpr const char* kMessage = "This level can't be played\nright now. Your life is kept.";
};

}  // namespace game
