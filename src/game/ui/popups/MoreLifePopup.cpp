#include "game/ui/popups/MoreLifePopup.h"

#include "engine/scene/Node.h"
#include "game/ads/AdsController.h"
#include "game/core/SaveLoadData.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/NoWifiPopup.h"

namespace game {

void MoreLifePopup::Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback onClose,
                         bool showSuperImage) {
  GamePopup::Show(popup, isHideLastPopup, data, std::move(onClose), showSuperImage);
  const bool* hasLives = std::any_cast<bool>(&data);
  const bool more = hasLives != nullptr && *hasLives;
  if (moreLife != nullptr) moreLife->SetActive(more);
  if (emptyLife != nullptr) emptyLife->SetActive(!more);
}

void MoreLifePopup::Click_WatchVideo() {
  AdsController* ads = AdsController::ExistingInstance();
  if (ads == nullptr || !AdsController::IsFullAdsAvailable()) {
    if (auto* ui = UiManager::Instance()) ui->ShowPopup<NoWifiPopup>();
    return;
  }
  ads->ShowInterstitialAd(nullptr, [this] {
    DefaultClosePopup();
    SaveLoadData::AddLife(1);
  });
}

}  // namespace game
