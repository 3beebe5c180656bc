/*
 * Polls the ads controller after a frame until an ad of the requested kind can be shown, then asks
 * for it once. An early return leaves asked_ false, so the next frame tries again.
 */
#include "app/AdPreview.h"

#include "game/ads/AdsController.h"

namespace app {

void AdPreview::AfterFrame() {
  if (Done()) return;
  game::AdsController* ads = game::AdsController::ExistingInstance();
  // The controller may not exist yet in the first frames.
  if (ads == nullptr) return;
  switch (*kind_) {
    case engine::AdKind::Interstitial:
      if (!game::AdsController::IsFullAdsAvailable()) return;
      ads->ShowInterstitialAd(nullptr, nullptr);
      break;
    case engine::AdKind::Rewarded:
      if (!ads->IsRewardVideoAvailable()) return;
      ads->ShowRewardVideo(nullptr, nullptr, nullptr);
      break;
    case engine::AdKind::AppOpen:
      if (!ads->IsAdAvailable()) return;
      ads->ShowAppOpenAd();
      break;
    case engine::AdKind::Banner:
      if (!ads->IsBannerAvailable()) return;
      ads->ShowBanner();
      break;
  }
  asked_ = true;
}

}  // namespace app
