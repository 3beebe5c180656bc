#pragma once

#include "game/ui/GamePopup.h"

namespace game {

// Asks whether to leave the game (the back key on the map).
class QuitGamePopup : public GamePopup {
 public:
  static constexpr const char* kName = "QuitGamePopup";
};

}  // namespace game
