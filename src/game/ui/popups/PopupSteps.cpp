/*
 * Ends a level and returns to the map, and puts an interstitial before a given step for players
 * far enough along.
 */
#include "game/ui/popups/PopupSteps.h"

#include "game/ads/AdsController.h"
#include "game/core/SaveLoadData.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelFlow.h"
#include "game/ui/UiManager.h"

namespace game {

void PopupSteps::BackToMap() {
  // The flow ends the level as lost and posts User_Exit_Game.
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Flow().Leave();
  if (UiManager* ui = UiManager::Instance()) ui->ShowWorldPanel();
}

void PopupSteps::ThroughInterstitial(std::function<void()> step) {
  AdsController* ads = AdsController::ExistingInstance();
  // At a level max of 2 the step runs at once; at 3 it is handed to the ads controller, if one
  // exists.
  if (SaveLoadData::GetCurrentLevelMax() < kFirstInterstitialLevelMax || ads == nullptr) {
    if (step) step();
    return;
  }
  ads->ShowInterstitialAd(std::move(step), nullptr);
}

}  // namespace game
