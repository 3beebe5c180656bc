/*
 * Confirms leaving or restarting a level with one shared OK handler. Show stores the choice in
 * isRestart, which sets the question, the visible button and the path Click_Ok takes. Both paths
 * close the popup and end the running level through its flow before the panel restarts or the map
 * appears.
 */
#include "game/ui/popups/QuitLevelPopup.h"

#include "engine/scene/Node.h"
#include "engine/ui/UiText.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelFlow.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/MoreLifePopup.h"

namespace game {

void QuitLevelPopup::Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback onClose,
                          bool showSuperImage) {
  GamePopup::Show(popup, isHideLastPopup, data, std::move(onClose), showSuperImage);
  // Without a bool payload the popup asks about leaving.
  const bool* restart = std::any_cast<bool>(&data);
  isRestart = restart != nullptr && *restart;
  if (questionText != nullptr) {
    questionText->SetText(isRestart ? "Play this level\nagain from the start?"
                                    : "Leave this level?\nIts life is lost.");
  }
  if (leaveButton != nullptr) leaveButton->SetActive(!isRestart);
  if (restartButton != nullptr) restartButton->SetActive(isRestart);
}

void QuitLevelPopup::Click_Ok() {
  UiManager* ui = UiManager::Instance();
  Gameplay* gameplay = Gameplay::Instance();
  // A level the rules have ended is its ending's: neither left nor restarted
  // from here (the popup closes when that happens; this is the last word).
  if (gameplay != nullptr && gameplay->Session().IsEndGame()) {
    DefaultClosePopup();
    return;
  }
  // Checked before anything is closed or ended: a refused restart opens MoreLifePopup and leaves
  // the current level running. Leaving skips this check, and works even without a Gameplay.
  if (isRestart && (gameplay == nullptr || !gameplay->Flow().CanPlay())) {
    if (ui != nullptr) ui->ShowPopup<MoreLifePopup>(std::any(false));
    return;
  }
  DefaultClosePopup();
  // Lost, with User_Exit_Game posted.
  if (gameplay != nullptr) gameplay->Flow().Leave();
  if (ui == nullptr) return;
  if (isRestart) {
    if (GameplayPanel* panel = ui->CurrentGameplayPanel()) panel->Restart();
  } else {
    ui->ShowWorldPanel();
  }
}

}  // namespace game
