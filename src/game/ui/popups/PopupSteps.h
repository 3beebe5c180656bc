#pragma once

#include <functional>

namespace game {

// The two steps the level's popups share on the way out of a level.
class PopupSteps {
 public:
  // From this level on (0-based CurrentLevelMax) the way back to the map
  // passes an interstitial.
  static constexpr int kFirstInterstitialLevelMax = 3;

  // The level ends as lost, User_Exit_Game is posted (both by the level
  // flow) and the map comes back behind the loading overlay.
  static void BackToMap();
  // Runs step at once before the fourth level is unlocked; afterwards once
  // an interstitial has closed (at once when none can be shown).
  static void ThroughInterstitial(std::function<void()> step);
};

}  // namespace game
