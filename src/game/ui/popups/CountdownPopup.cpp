/*
 * Runs a short countdown during which the player may watch a reward video to go on with the level.
 * Show resets the count and OnUpdate takes it down second by second; it ends in OpenFailed, which
 * swaps this popup for the failed one, or in the video's reward, which hides it and has the level
 * flow continue. watching_ joins the two paths by freezing the count until a video callback clears
 * it.
 */
#include "game/ui/popups/CountdownPopup.h"

#include "engine/runtime/Runtime.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsController.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelFlow.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/LevelFailedPopup.h"
#include "game/ui/popups/NoWifiPopup.h"

namespace game {

void CountdownPopup::Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback onClose,
                          bool showSuperImage) {
  GamePopup::Show(popup, isHideLastPopup, data, std::move(onClose), showSuperImage);
  lastUpdateUI = static_cast<float>(GetRuntime().GetClock().Time());
  countdownTime = kCountdownSeconds;
  watching_ = false;
  ShowDigit(kCountdownSeconds);
}

void CountdownPopup::ShowDigit(int digit) {
  if (countdownText == nullptr || digit < 1 || digit > kCountdownSeconds) return;
  countdownText->SetSprite(numberText[static_cast<std::size_t>(digit - 1)]);
  countdownText->SetNativeSize();
}

void CountdownPopup::OnUpdate() {
  const float now = static_cast<float>(GetRuntime().GetClock().Time());
  // While the video plays the offer stands still: the player is watching it.
  if (watching_) {
    // Dragging the mark along with the clock gives the current digit a full second once the video
    // is over.
    lastUpdateUI = now;
    return;
  }
  if (countdownTime <= 0 || now - lastUpdateUI < 1.0f) return;
  // Stepping by a whole second keeps the remainder: a step taken at 1.02 s leaves the next due at
  // 2.00 s, not 2.02 s.
  lastUpdateUI += 1.0f;
  --countdownTime;
  if (countdownTime <= 0) {
    OpenFailed();
    return;
  }
  ShowDigit(countdownTime);
}

void CountdownPopup::OpenFailed() {
  Hide(true);
  if (auto* ui = UiManager::Instance()) ui->ShowLevelFailed();
}

void CountdownPopup::Click_WatchVideo() {
  AdsController* ads = AdsController::ExistingInstance();
  if (ads == nullptr || !ads->IsRewardVideoAvailable()) {
    if (auto* ui = UiManager::Instance()) ui->ShowPopup<NoWifiPopup>();
    return;
  }
  watching_ = true;
  ads->ShowRewardVideo(
      [this] {
        watching_ = false;
        Hide(true);
        if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Flow().Continue();
      },
      [this] { watching_ = false; }, [this] { watching_ = false; });
}

void CountdownPopup::Click_ClosePopup() { OpenFailed(); }

}  // namespace game
