#include "game/ui/popups/PopupSteps.h"

#include "game/ads/AdsController.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/SaveLoadData.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"
#include "game/ui/UiManager.h"

namespace game {

void PopupSteps::BackToMap() {
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Session().EndSession(false);
  EventDispatcherExtension::PostEvent(EventID::User_Exit_Game);
  if (UiManager* ui = UiManager::Instance()) ui->ShowWorldPanel();
}

void PopupSteps::ThroughInterstitial(std::function<void()> step) {
  AdsController* ads = AdsController::ExistingInstance();
  if (SaveLoadData::GetCurrentLevelMax() < kFirstInterstitialLevelMax || ads == nullptr) {
    if (step) step();
    return;
  }
  ads->ShowInterstitialAd(std::move(step), nullptr);
}

}  // namespace game
