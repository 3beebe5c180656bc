#pragma once

#include "engine/scene/Component.h"
#include "game/core/SaveLoadData.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/UiManager.h"

namespace game {

// Opens the first unlocked level when the main scene starts, as the level
// popup's Play would: a first load, no boosters.
class FirstLevelStart : public engine::Component {
 protected:
  void OnStart() override {
    auto* ui = UiManager::Instance();
    GameplayPanel* panel = ui != nullptr ? ui->CurrentGameplayPanel() : nullptr;
    if (panel == nullptr) return;
    ui->ShowGameplayPanel();
    panel->LoadGame(SaveLoadData::GetCurrentLevelMax(), true, false, false);
  }
};

}  // namespace game
