#pragma once

#include <array>
#include <string>

#include "game/ui/GamePopup.h"

namespace engine {
class UiImage;
}

namespace game {

// Out of shots the first time: five seconds to watch a video for ten more
// shots, once a level. When the count runs out, or on close (and the back
// key), the level is lost.
class CountdownPopup : public GamePopup {
 public:
  static constexpr const char* kName = "CountdownPopup";
  static constexpr int kCountdownSeconds = 5;

  // Set by the layout: the big digit and its pictures, element i the digit i + 1.
  engine::UiImage* countdownText = nullptr;
  std::array<std::string, kCountdownSeconds> numberText{};

  int CountdownTime() const { return countdownTime; }
  bool Watching() const { return watching_; }

  void Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback closeCallback,
            bool isShowSuperImage) override;
  void OnEscapeKeyClicked() override { Click_ClosePopup(); }
  void Click_WatchVideo();
  void Click_ClosePopup();

 protected:
  void OnUpdate() override;

 private:
  void ShowDigit(int digit);
  void OpenFailed();

  int countdownTime = 0;
  float lastUpdateUI = 0.0f;
  // A video asked for here is on screen.
  bool watching_ = false;
};

}  // namespace game
