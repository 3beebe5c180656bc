/*
 * Keeps the open popups on one static stack whose front is the visible top. Show inserts at the
 * front, Hide removes the front and reactivates what is then first, and both set the shared
 * overlay to suit the new top.
 */
#include "game/ui/GamePopup.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiManager.h"

namespace game {

std::vector<GamePopup*> GamePopup::currentPopups;

engine::RectTransform* GamePopup::RectTransform() {
  if (rectTransform == nullptr) rectTransform = engine::RectTransform::Of(GetNode());
  return rectTransform;
}

void GamePopup::Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback callback,
                     bool showSuperImage) {
  (void)data;
  // Passing false does more than leave the popup below alone: it sets it active.
  if (!currentPopups.empty()) currentPopups.front()->GetNode().SetActive(!isHideLastPopup);
  if (popup != nullptr) {
    popup->GetNode().SetActive(true);
    popup->isShowSuperImage = showSuperImage;
    if (auto* ui = UiManager::Instance()) {
      if (showSuperImage) {
        ui->ShowSuperImage(popup->RectTransform(), popup->Margin);
      } else {
        ui->HideSuperImage();
      }
    }
    currentPopups.insert(currentPopups.begin(), popup);
  }
  // Stored on the object Show was called on, which Hide compares with the top before running it.
  closeCallback = std::move(callback);
}

void GamePopup::Hide(bool isStopCurrentSound) {
  (void)isStopCurrentSound;
  if (!currentPopups.empty()) {
    GamePopup* top = currentPopups.front();
    top->GetNode().SetActive(false);
    if (auto* ui = UiManager::Instance()) ui->HideSuperImage();
    currentPopups.erase(currentPopups.begin());
    if (top == this && closeCallback) {
      // The callback may show another popup, which then sits on top.
      CloseCallback callback = closeCallback;
      callback();
    }
  }
  if (!currentPopups.empty()) {
    GamePopup* below = currentPopups.front();
    below->GetNode().SetActive(true);
    if (below->isShowSuperImage) {
      if (auto* ui = UiManager::Instance()) ui->ShowSuperImage(below->RectTransform(), below->Margin);
    }
  }
}

void GamePopup::ClearAllPopup() {
  // Walks a copy, so a change to the stack during deactivation cannot upset the loop.
  const std::vector<GamePopup*> open = currentPopups;
  for (GamePopup* popup : open) popup->GetNode().SetActive(false);
  currentPopups.clear();
}

void GamePopup::OnDestroy() {
  currentPopups.erase(std::remove(currentPopups.begin(), currentPopups.end(), this), currentPopups.end());
}

}  // namespace game
