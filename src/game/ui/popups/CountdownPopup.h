#pragma once

#include "game/ui/GamePopup.h"

namespace game {

// Out of shots the first time: the offer to continue. The back key acts as its close button.
class CountdownPopup : public GamePopup {
 public:
  static constexpr const char* kName = "CountdownPopup";
};

}  // namespace game
