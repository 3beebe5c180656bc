#include "game/ui/popups/MissionPopup.h"

namespace game {

void MissionPopup::Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback closeCallback,
                        bool isShowSuperImage) {
  GamePopup::Show(popup, isHideLastPopup, data, std::move(closeCallback), isShowSuperImage);
  StartRoutine(CloseLater());
}

engine::Routine MissionPopup::CloseLater() {
  co_await engine::Seconds(kShowTime);
  DefaultClosePopup();
}

}  // namespace game
