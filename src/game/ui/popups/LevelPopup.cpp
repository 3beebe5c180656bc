/*
 * Prepares a level before it is played. Show takes the level index from its data, clears the
 * boosters of the last opening and decides whether the chest is offered; a watched video then sets
 * one of two booster flags, and the chest's animation event pops the matching icon. Click_Play
 * hands the level and both flags to the level flow behind the loading overlay, and falls back to
 * the map when the level can't be started.
 */
#include "game/ui/popups/LevelPopup.h"

#include <any>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdsController.h"
#include "game/audio/SoundManager.h"
#include "game/core/SaveLoadData.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelFlow.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/LevelUnavailablePopup.h"
#include "game/ui/popups/MoreLifePopup.h"

namespace game {

// The listener is added once here rather than in Show, which runs at each opening and would stack
// up listeners.
void LevelPopup::OnStart() {
  if (chestSkeleton != nullptr) {
    chestSkeleton->GetState().AddEventListener(
        [this](engine::TrackEntry&, const engine::AnimationEvent&) { OnChestEvent(); });
  }
}

// The lock's own active state is the record of the offer, so Show must set it; with no lock in the
// layout the answer is false.
bool LevelPopup::ChestOffered() const { return chestLock != nullptr && !chestLock->ActiveSelf(); }

void LevelPopup::ShowResult() {
  const auto [best, starPass] = SaveLoadData::LoadLevelInformation(levelPlay);
  for (std::size_t i = 0; i < stars.size(); ++i) {
    // With starPass 2 the stars at 0 and 1 are lit; with -1 none is.
    if (stars[i] != nullptr) stars[i]->SetActive(static_cast<int>(i) < starPass);
  }
  if (bestScoreText == nullptr) return;
  // A level never passed has no best score to show (its stars are -1).
  const bool passed = starPass >= 0;
  bestScoreText->GetNode().SetActive(passed);
  if (passed) bestScoreText->SetText("Best score: " + std::to_string(best));
}

void LevelPopup::Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback onClose,
                      bool showSuperImage) {
  GamePopup::Show(popup, isHideLastPopup, data, std::move(onClose), showSuperImage);
  // The chest and booster state outlives an opening, so it is reset here; otherwise a booster won
  // for one level would carry over to the next.
  chestClickable_ = true;
  if (chestButton != nullptr) chestButton->SetInteractable(true);
  isActiveTwoSubBullet = false;
  isAddMoreBubble = false;
  if (activeTwoSubBulletIcon != nullptr) activeTwoSubBulletIcon->GetNode().SetActive(false);
  if (addMoreBubbleIcon != nullptr) addMoreBubbleIcon->GetNode().SetActive(false);
  // The cast matches only an exact int. Data of another integer type, or none, gives null, and
  // levelPlay keeps its earlier value.
  if (const int* level = std::any_cast<int>(&data)) {
    levelPlay = *level;
  } else {
    engine::Log::Warning("LevelPopup", "opened without a level index; it shows level " + std::to_string(levelPlay + 1));
  }
  if (levelText != nullptr) levelText->SetText("Level " + std::to_string(levelPlay + 1));
  ShowResult();

  const AdsController* ads = AdsController::ExistingInstance();
  // The index counts from 0, so 8 is the ninth level. Lock and chest are set from this one value
  // and so don't show together.
  const bool offer = levelPlay >= kFirstChestLevel && ads != nullptr && ads->IsRewardVideoAvailable();
  if (chestLock != nullptr) chestLock->SetActive(!offer);
  if (chestRays != nullptr) chestRays->SetActive(offer);
  if (chestHint != nullptr) chestHint->SetText(kChestClosedHint);
  if (chestSkeleton != nullptr) {
    chestSkeleton->GetNode().SetActive(offer);
    if (offer) chestSkeleton->GetState().SetAnimation(0, idleAnim, true);
  }
}

void LevelPopup::Click_Chest() {
  // Once a booster has been won the chest gives no second one in the same opening.
  if (!chestClickable_ || isActiveTwoSubBullet || isAddMoreBubble) return;
  AdsController* ads = AdsController::ExistingInstance();
  if (ads == nullptr) return;
  ads->ShowRewardVideo(
      [this] {
        // The booster is drawn only when the reward comes in. The flag is set before the opening
        // animation starts, because OnChestEvent reads it to choose the icon.
        if (GetRuntime().GetRandom().Range(0, 2) == 1) {
          isAddMoreBubble = true;
        } else {
          isActiveTwoSubBullet = true;
        }
        if (chestSkeleton != nullptr) chestSkeleton->GetState().SetAnimation(0, openAnim, false);
        chestClickable_ = false;
        if (chestButton != nullptr) chestButton->SetInteractable(false);
        if (chestHint != nullptr) chestHint->SetText(kChestOpenHint);
      },
      nullptr, nullptr);
}

// Runs on an event from the chest's skeleton, whichever it is, since the listener doesn't look at
// the name. It replaces the opening animation with the open chest's idle loop.
void LevelPopup::OnChestEvent() {
  if (chestSkeleton != nullptr) chestSkeleton->GetState().SetAnimation(0, idleOpenAnim, true);
  if (isActiveTwoSubBullet && activeTwoSubBulletIcon != nullptr) PopIcon(*activeTwoSubBulletIcon);
  if (isAddMoreBubble && addMoreBubbleIcon != nullptr) PopIcon(*addMoreBubbleIcon);
}

void LevelPopup::PopIcon(engine::RectTransform& icon) {
  engine::Node& node = icon.GetNode();
  engine::TweenManager& tweens = GetRuntime().Tweens();
  node.SetActive(true);
  node.SetLocalScale({0.0f, 0.0f, 1.0f});
  tweens.Scale(node, 1.0f, kIconPopTime).SetEase(engine::Ease::OutBounce);
  // The resting height must be read before the icon is moved to the origin. An icon laid out at y
  // = 120 jumps to 0 and rises back to 120 in 0.2 s, while its scale bounces for 0.5 s.
  const float y = icon.AnchoredPosition().y;
  icon.SetAnchoredPosition({0.0f, 0.0f});
  tweens.MoveAnchoredY(icon, y, kIconRiseTime);
}

void LevelPopup::Click_Play() {
  UiManager* ui = UiManager::Instance();
  if (Gameplay::Instance() == nullptr || !Gameplay::Instance()->Flow().CanPlay()) {
    if (ui != nullptr) ui->ShowPopup<MoreLifePopup>(std::any(false));
    return;
  }
  Hide(true);
  if (ui == nullptr) return;
  // Copies go into the callback instead of this, so what is played stays as it was at the tap,
  // whatever happens to the popup after it is hidden.
  const int level = levelPlay;
  const bool twoSubBullets = isActiveTwoSubBullet;
  const bool moreBubbles = isAddMoreBubble;
  ui->ShowLoading(true, [ui, level, twoSubBullets, moreBubbles] {
    if (auto* sound = SoundManager::Instance()) sound->StopMusic();
    if (auto* ads = AdsController::ExistingInstance()) ads->HideBanner();
    ui->ShowGameplayPanel();
    // The flow spends the life and loads the level through the HUD.
    Gameplay* gameplay = Gameplay::Instance();
    // The gameplay panel is shown before this call because the level loads through it. On success
    // the overlay stays until the level is placed.
    if (gameplay != nullptr && gameplay->Flow().Play(level, twoSubBullets, moreBubbles)) {
      ui->HideLoadingWhenLevelPlaced();
      return;
    }
    // A level that cannot be read or played: back to the map (the flow gave
    // the life back), where the player is told so in plain words; the log
    // above says why.
    engine::Log::Error("LevelPopup", "level " + std::to_string(level + 1) + " could not be loaded; back to the map");
    ui->ShowWorldPanel([ui] { ui->ShowPopup<LevelUnavailablePopup>(); });
  });
}

}  // namespace game
