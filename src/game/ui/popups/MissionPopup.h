#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "game/level/LevelJSON.h"
#include "game/level/TargetBubbles.h"
#include "game/ui/GamePopup.h"
#include "game/ui/TutorialData.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// The level's goal, shown when the opening move ends, over its own backdrop
// in the overlay's colour. When its show ends it starts the support
// character, opens the tutorial of the levels that have one, applies the
// boosters chosen before the level and lets the first turn begin. It closes
// by itself and ignores the back key.
class MissionPopup : public GamePopup {
 public:
  static constexpr const char* kName = "MissionPopup";
  // Seconds it stays up before it closes by itself.
  static constexpr float kShowTime = 1.5f;
  // The dog picture is drawn larger than the diamond.
  static constexpr float kDogIconScale = 0.7f;

  // Set by the layout.
  engine::UiImage* background = nullptr;
  engine::UiText* levelText = nullptr;
  engine::UiImage* missionIcon = nullptr;
  engine::UiText* missionCountText = nullptr;
  engine::UiText* missionText = nullptr;
  std::string missionDog = "ui/mission_dog";
  std::string missionDiamond = "ui/mission_diamond";
  // The last tutorial record opened from here.
  TutorialData tutorialData;

  // "Find 3 diamonds" on a diamond level, else "Free 2 pups".
  static std::string GoalLine(const TargetBubbles& target);
  // What the goal counts: the diamonds, else the largest of the dog targets.
  static int GoalCount(const TargetBubbles& target);

  void Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback callback,
            bool showSuperImage) override;
  void OnEscapeKeyClicked() override {}
  // The end of its show.
  void OnEndAnimation();
  // Applies the boosters chosen before the level.
  void ActiveSupportItem();
  // Animation event.
  void PlaySound(int soundType);

 protected:
  // Covered by another popup the node is hidden and its timer stops with it;
  // shown again, the timer goes on with the time it had left.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine CloseLater(float seconds);
  void StartTimer();

  // Whether its own close is still to come, and how long it has been shown.
  bool closePending_ = false;
  float shownFor_ = 0.0f;
  double shownSince_ = 0.0;
  engine::RoutineId timer_ = 0;

  LevelJSON gameLevel;
};

}  // namespace game
