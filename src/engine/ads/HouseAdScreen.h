#pragma once

#include <string>

#include "engine/ads/AdKind.h"

namespace engine {

// The full-screen house ad on show, as the game's UI draws it: a card for the
// app-open ad, an ad with a countdown and a close button for the others.
struct HouseAdScreen {
  AdKind kind = AdKind::Interstitial;
  std::string unitId;
  std::string headline;
  // Seconds of the countdown still to run; it starts when the ad has opened.
  float secondsLeft = 0.0f;
  // Seconds until the close button is there; 0 once it is.
  float secondsUntilClose = 0.0f;
  // The close button is there.
  bool canClose = false;
  // A rewarded ad watched to the end: its reward has been granted.
  bool watchedFully = false;
};

}  // namespace engine
