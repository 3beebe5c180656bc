#pragma once

#include "engine/routine/Routine.h"
#include "game/ui/GamePopup.h"

namespace game {

// The level's goal, shown when the opening move ends; it closes by itself and ignores the back key.
class MissionPopup : public GamePopup {
 public:
  static constexpr const char* kName = "MissionPopup";
  // Seconds it stays up before it closes by itself.
  static constexpr float kShowTime = 1.5f;

  void Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback closeCallback,
            bool isShowSuperImage) override;
  void OnEscapeKeyClicked() override {}
  // The end of its show: charges the support character and closes.
  void OnEndAnimation();

 private:
  engine::Routine CloseLater();
};

}  // namespace game
