#pragma once

#include "game/ui/GamePopup.h"

namespace game {

// Lost for good. The back key acts as its close button.
class LevelFailedPopup : public GamePopup {
 public:
  static constexpr const char* kName = "LevelFailedPopup";
};

}  // namespace game
