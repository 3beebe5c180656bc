#pragma once

#include "game/ui/GamePopup.h"

namespace game {

// No video could be had: says so. Its close button (and the back key) closes it.
class NoWifiPopup : public GamePopup {
 public:
  static constexpr const char* kName = "NoWifiPopup";
  static constexpr const char* kTitle = "No connection";
  static constexpr const char* kMessage = "No video is available right now.\nTry again later.";
};

}  // namespace game
