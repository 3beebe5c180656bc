/*
 * Switches sound and music, opens the policy and rating links, and leads to the quit, replay and
 * home confirmations. The two switches live in the saved record, which OnStart reads and each
 * click flips, saves and then passes on to the button and the SoundManager. Show takes an int
 * telling map from level and chooses the visible buttons by it.
 */
#include "game/ui/popups/SettingPopup.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/SaveLoadData.h"
#include "game/ui/ChangeSpriteButton.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/QuitGamePopup.h"

namespace game {
namespace {

// Confirms leaving or restarting the level; opened by its name, as every popup can be.
constexpr const char* kQuitLevelPopup = "QuitLevelPopup";

}  // namespace

void SettingPopup::OnStart() {
  const SaveLoadData& record = SaveLoadData::Data();
  if (soundButton != nullptr) soundButton->ChangeState(record.IsSoundOn);
  if (musicButton != nullptr) musicButton->ChangeState(record.IsMusicOn);
}

void SettingPopup::Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback callback,
                        bool showSuperImage) {
  GamePopup::Show(popup, isHideLastPopup, data, std::move(callback), showSuperImage);
  const int* where = std::any_cast<int>(&data);
  // The payload must hold exactly an int of 1 or 2. Anything else keeps the previous place and
  // button visibility, so where_ stays 0 until a valid value arrives.
  if (where == nullptr || (*where != kOnMap && *where != kInLevel)) return;
  where_ = *where;
  const bool onMap = where_ == kOnMap;
  if (quitGameButton != nullptr) quitGameButton->SetActive(onMap);
  if (replayButton != nullptr) replayButton->SetActive(!onMap);
  if (homeButton != nullptr) homeButton->SetActive(!onMap);
}

void SettingPopup::Click_Sound() {
  SaveLoadData& record = SaveLoadData::Data();
  record.IsSoundOn = !record.IsSoundOn;
  // The record is saved before the button and the sound manager are updated, so the choice is kept
  // even when neither exists.
  SaveLoadData::SaveData();
  if (soundButton != nullptr) soundButton->ChangeState(record.IsSoundOn);
  if (auto* sound = SoundManager::Instance()) sound->SettingSoundChanged();
}

void SettingPopup::Click_Music() {
  SaveLoadData& record = SaveLoadData::Data();
  record.IsMusicOn = !record.IsMusicOn;
  SaveLoadData::SaveData();
  if (musicButton != nullptr) musicButton->ChangeState(record.IsMusicOn);
  if (auto* sound = SoundManager::Instance()) sound->SettingMusicChanged();
}

// The links are the build's own settings; nothing from outside goes into them.
void SettingPopup::Click_Policy() { GetRuntime().App().OpenURL(Constants::POLICY_LINK()); }

void SettingPopup::Click_Rate() { GetRuntime().App().OpenURL(Constants::APP_LINK()); }

void SettingPopup::Click_QuitGame() {
  // The settings close first, so the confirmation opens in their place; cancelling it does not
  // rely on this popup.
  DefaultClosePopup();
  if (auto* ui = UiManager::Instance()) ui->ShowPopup<QuitGamePopup>();
}

void SettingPopup::Click_Replay() {
  DefaultClosePopup();
  // The bool is what QuitLevelPopup reads as isRestart: true here asks about replaying, false in
  // Click_Home about leaving.
  if (auto* ui = UiManager::Instance()) ui->ShowPopup(kQuitLevelPopup, std::any(true), {}, true, true);
}

void SettingPopup::Click_Home() {
  DefaultClosePopup();
  if (auto* ui = UiManager::Instance()) ui->ShowPopup(kQuitLevelPopup, std::any(false), {}, true, true);
}

}  // namespace game
