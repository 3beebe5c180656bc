/*
 * Runs the base Show, then sets where_ from data only when it holds exactly an int; another type
 * casts to null.
 */
#include "game/ui/popups/SettingPopup.h"

namespace game {

void SettingPopup::Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback closeCallback,
                        bool isShowSuperImage) {
  GamePopup::Show(popup, isHideLastPopup, data, std::move(closeCallback), isShowSuperImage);
  if (const int* where = std::any_cast<int>(&data); where != nullptr && (*where == 1 || *where == 2)) where_ = *where;
}

}  // namespace game
