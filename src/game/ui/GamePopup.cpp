/*
 * Keeps the open popups in one shared list, front on top, and matches node activity and the
 * overlay to it. Show takes a popup out of the list before putting it in front; Hide takes it out,
 * runs the close callback, then restores whatever is in front by then.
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
  // One that is open already moves to the top; it is never listed twice.
  if (popup != nullptr)
    currentPopups.erase(std::remove(currentPopups.begin(), currentPopups.end(), popup), currentPopups.end());
  // Without isHideLastPopup this switches the popup below on, rather than leaving it as it was.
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
  // Kept on the popup Show was called on, replacing its earlier callback even with an empty one.
  closeCallback = std::move(callback);
}

void GamePopup::Hide(bool isStopCurrentSound) {
  (void)isStopCurrentSound;
  const auto listed = std::find(currentPopups.begin(), currentPopups.end(), this);
  if (listed == currentPopups.end()) {
    GetNode().SetActive(false);  // not open: nothing else to close
    return;
  }
  // Worked out before the erase, which invalidates the iterator.
  const bool onTop = listed == currentPopups.begin();
  GetNode().SetActive(false);
  currentPopups.erase(listed);
  if (onTop) {
    if (auto* ui = UiManager::Instance()) ui->HideSuperImage();
  }
  if (closeCallback) {
    // The callback may show another popup, which then sits on top.
    CloseCallback callback = closeCallback;
    callback();
  }
  // One closed from under another leaves the top one as it is.
  if (!onTop) return;
  if (!currentPopups.empty()) {
    GamePopup* below = currentPopups.front();
    below->GetNode().SetActive(true);
    if (below->isShowSuperImage) {
      if (auto* ui = UiManager::Instance()) ui->ShowSuperImage(below->RectTransform(), below->Margin);
    }
  }
}

void GamePopup::ClearAllPopup() {
  // Works on a copy, so a popup that changes the list while being switched off cannot upset the
  // loop.
  const std::vector<GamePopup*> open = currentPopups;
  for (GamePopup* popup : open) popup->GetNode().SetActive(false);
  currentPopups.clear();
}

void GamePopup::OnDestroy() {
  currentPopups.erase(std::remove(currentPopups.begin(), currentPopups.end(), this), currentPopups.end());
}

}  // namespace game
