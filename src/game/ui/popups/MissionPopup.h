#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "game/level/TargetBubbles.h"
#include "game/ui/GamePopup.h"
#include "game/ui/TutorialData.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// The level's goal, shown when the opening move ends; it closes by itself and ignores the back key.
class MissionPopup : public GamePopup {
 public:
  static constexpr const char* kName = "MissionPopup";
  // Seconds it stays up before it closes by itself.
  static constexpr float kShowTime = 1.5f;

  // The goal's picture and line (set by the layout).
  engine::UiImage* missionIcon = nullptr;
  engine::UiText* missionText = nullptr;
  std::string missionDog = "ui/mission_dog";
  std::string missionDiamond = "ui/mission_diamond";
  // The last tutorial record opened from here.
  TutorialData tutorialData;

  // "Find 3 diamonds" on a diamond level, else "Free 2 pups".
  static std::string GoalLine(const TargetBubbles& target);

  void Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback closeCallback,
            bool isShowSuperImage) override;
  void OnEscapeKeyClicked() override {}
  // The end of its show: charges the support character and closes.
  void OnEndAnimation();

 private:
  engine::Routine CloseLater();
};

}  // namespace game
