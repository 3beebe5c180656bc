#include "game/ui/popups/MissionPopup.h"

#include "game/bubbles/CharacterSupport.h"
#include "game/level/Gameplay.h"

namespace game {

void MissionPopup::Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback closeCallback,
                        bool isShowSuperImage) {
  GamePopup::Show(popup, isHideLastPopup, data, std::move(closeCallback), isShowSuperImage);
  StartRoutine(CloseLater());
}

engine::Routine MissionPopup::CloseLater() {
  co_await engine::Seconds(kShowTime);
  OnEndAnimation();
}

void MissionPopup::OnEndAnimation() {
  // The helper is charged as the goal goes away; on its first level its
  // booster is free.
  if (CharacterSupport* support = CharacterSupport::Instance()) {
    const Gameplay* gameplay = Gameplay::Instance();
    const bool first = gameplay != nullptr && gameplay->Session().Level() == CharacterSupport::kFirstLevel;
    support->StartNewGame(first ? 1 : 0);
  }
  // Last: hiding the popup stops the routine this may run in.
  DefaultClosePopup();
}

}  // namespace game
