#pragma once

#include "game/ui/GamePopup.h"

namespace game {

// Asks whether to leave the game (the back key on the map, the settings'
// quit button); its quit button ends the program.
class QuitGamePopup : public GamePopup {
 public:
  static constexpr const char* kName = "QuitGamePopup";
  static constexpr const char* kTitle = "Quit?";
  static constexpr const char* kMessage = "Leave the game now?\nYour progress is saved.";

  void Click_QuitGame();
};

}  // namespace game
