#pragma once

#include "game/ui/GamePopup.h"

namespace engine {
class UiText;
}

namespace game {

// Lost for good: back to the map by Replay (while lives are left) or by
// close; the back key acts as its close button.
class LevelFailedPopup : public GamePopup {
 public:
  static constexpr const char* kName = "LevelFailedPopup";

  // Set by the layout.
  engine::UiText* levelText = nullptr;

  void Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback closeCallback,
            bool isShowSuperImage) override;
  void OnEscapeKeyClicked() override { Click_Close(); }
  void Click_Replay();
  void Click_Close();

 private:
  void BackToMap();
};

}  // namespace game
