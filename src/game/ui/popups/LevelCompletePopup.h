#pragma once

#include "game/ui/GamePopup.h"

namespace game {

// The level is won. Its OK button (and the back key) closes it.
class LevelCompletePopup : public GamePopup {
 public:
  static constexpr const char* kName = "LevelCompletePopup";
};

}  // namespace game
