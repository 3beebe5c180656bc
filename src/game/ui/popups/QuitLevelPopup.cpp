#include "game/ui/popups/QuitLevelPopup.h"

#include "engine/scene/Node.h"
#include "engine/ui/UiText.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/SaveLoadData.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/MoreLifePopup.h"

namespace game {

void QuitLevelPopup::Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback onClose,
                          bool showSuperImage) {
  GamePopup::Show(popup, isHideLastPopup, data, std::move(onClose), showSuperImage);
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
  if (isRestart && SaveLoadData::Data().LifeCount <= 0) {
    if (ui != nullptr) ui->ShowPopup<MoreLifePopup>(std::any(false));
    return;
  }
  DefaultClosePopup();
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Session().EndSession(false);
  EventDispatcherExtension::PostEvent(EventID::User_Exit_Game);
  if (ui == nullptr) return;
  if (isRestart) {
    if (GameplayPanel* panel = ui->CurrentGameplayPanel()) panel->Restart();
  } else {
    ui->ShowWorldPanel();
  }
}

}  // namespace game
