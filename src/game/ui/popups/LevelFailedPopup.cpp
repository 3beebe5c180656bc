/*
 * Shows which level was lost and leads back to the map. Both buttons end in BackToMap, but Replay
 * first asks the level flow whether another attempt can be played and otherwise opens the popup
 * for more lives.
 */
#include "game/ui/popups/LevelFailedPopup.h"

#include <string>

#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelFlow.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/MoreLifePopup.h"
#include "game/ui/popups/PopupSteps.h"

namespace game {

void LevelFailedPopup::Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback onClose,
                            bool showSuperImage) {
  GamePopup::Show(popup, isHideLastPopup, data, std::move(onClose), showSuperImage);
  const Gameplay* gameplay = Gameplay::Instance();
  const int level = gameplay != nullptr ? gameplay->Session().Level() : 0;
  // Levels are counted from 0 inside the game, so index 0 reads "Level 1".
  if (levelText != nullptr) levelText->SetText("Level " + std::to_string(level + 1));
  SoundManager::Play(SoundType::Acoustic_guitar);
}

void LevelFailedPopup::BackToMap() {
  PopupSteps::ThroughInterstitial([this] {
    // Hiding inside the callback keeps this popup up until ThroughInterstitial lets the step go
    // on.
    Hide(true);
    PopupSteps::BackToMap();
  });
}

void LevelFailedPopup::Click_Replay() {
  const Gameplay* gameplay = Gameplay::Instance();
  if (gameplay == nullptr || !gameplay->Flow().CanPlay()) {
    if (auto* ui = UiManager::Instance()) ui->ShowPopup<MoreLifePopup>(std::any(false));
    return;
  }
  BackToMap();
}

void LevelFailedPopup::Click_Close() { BackToMap(); }

}  // namespace game
