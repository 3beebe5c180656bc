#pragma once

#include "game/ui/GamePopup.h"

namespace engine {
class Node;
class UiText;
}  // namespace engine

namespace game {

// Asks before leaving a level (false: home to the map) or playing it again
// from the start (true: no life is spent, no boosters).
class QuitLevelPopup : public GamePopup {
 public:
  static constexpr const char* kName = "QuitLevelPopup";

  // Set by the layout: the question, and the one of the two buttons shown.
  engine::UiText* questionText = nullptr;
  engine::Node* leaveButton = nullptr;
  engine::Node* restartButton = nullptr;

  bool IsRestart() const { return isRestart; }

  void Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback closeCallback,
            bool isShowSuperImage) override;
  void Click_Ok();

 private:
  bool isRestart = false;
};

}  // namespace game
