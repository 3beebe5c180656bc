/*
 * Offers one life for watching an ad and counts down to the next free one. Show picks the content
 * variant from its bool payload; from then on every update rebuilds the countdown line from the
 * saved record, so the popup holds no timer state. The ad button either starts an ad, whose second
 * callback closes the popup and adds the life, or opens NoWifiPopup.
 */
#include "game/ui/popups/MoreLifePopup.h"

#include "engine/scene/Node.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdsController.h"
#include "game/core/LivesCountdown.h"
#include "game/core/SaveLoadData.h"
#include "game/core/Services.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/NoWifiPopup.h"

namespace game {

void MoreLifePopup::Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback onClose,
                         bool showSuperImage) {
  GamePopup::Show(popup, isHideLastPopup, data, std::move(onClose), showSuperImage);
  // Only a payload of exactly type bool counts; an empty one or another type shows the no-lives
  // variant.
  const bool* hasLives = std::any_cast<bool>(&data);
  const bool more = hasLives != nullptr && *hasLives;
  if (moreLife != nullptr) moreLife->SetActive(more);
  if (emptyLife != nullptr) emptyLife->SetActive(!more);
  ShowNextLife();
}

std::string MoreLifePopup::NextLifeLine(std::time_t last, std::time_t now, int lifeCount) {
  const LivesCountdown::Result r = LivesCountdown::Compute(last, now, LivesCountdown::kDefaultTimePerLife, lifeCount);
  if (r.secondsLeft <= 0) return {};  // full
  return "Next life in " + LivesCountdown::Text(r.secondsLeft);
}

void MoreLifePopup::OnUpdate() { ShowNextLife(); }

void MoreLifePopup::ShowNextLife() {
  if (nextLifeText == nullptr) return;
  // Read from the record on the device's clock, as the map counts it: the
  // map's own count stands still while a level is played.
  const SaveLoadData& record = SaveLoadData::Data();
  const auto last = LivesCountdown::ParseDate(record.LastDateTimeAddLife);
  // A date that cannot be parsed gives an empty line, which hides the text just as full lives do.
  const std::string line = last ? NextLifeLine(*last, Services::Now(), record.LifeCount) : std::string{};
  nextLifeText->GetNode().SetActive(!line.empty());
  nextLifeText->SetText(line);
}

void MoreLifePopup::Click_WatchVideo() {
  AdsController* ads = AdsController::ExistingInstance();
  if (ads == nullptr || !AdsController::IsFullAdsAvailable()) {
    if (auto* ui = UiManager::Instance()) ui->ShowPopup<NoWifiPopup>();
    return;
  }
  // The callback captures this, so the popup object must outlive the ad.
  ads->ShowInterstitialAd(nullptr, [this] {
    DefaultClosePopup();
    SaveLoadData::AddLife(1);
  });
}

}  // namespace game
