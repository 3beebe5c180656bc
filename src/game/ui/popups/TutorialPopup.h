#pragma once

#include <optional>

#include "engine/core/Vec2.h"
#include "engine/tween/Tween.h"
#include "game/ui/GamePopup.h"
#include "game/ui/TutorialData.h"

namespace engine {
class Node;
class RectTransform;
class UiText;
}  // namespace engine

namespace game {

class SuperImage;

// Darkens the screen but for one rectangle round the thing to tap, which
// shrinks onto it; then the hand shows and a tap there does the tutorial's
// action. While the focus shrinks no tap, cancel or back key counts, and the
// skip button is hidden; on the description box before it, skip and the
// back key leave the tutorial as they do once the focus has settled.
class TutorialPopup : public GamePopup {
 public:
  static constexpr const char* kName = "TutorialPopup";
  // Seconds the focus takes to shrink onto its target.
  static constexpr float kFocusTime = 1.0f;
  // The level ids that teach something: the swap on the third level, the
  // helper character on the sixteenth.
  static constexpr int kSwapTutorialLevel = 2;
  static constexpr int kSupportTutorialLevel = 15;

  // The tutorial a level starts with, if it has one.
  static std::optional<TutorialData> ForLevel(int level);

  // Set by the layout.
  SuperImage* background = nullptr;
  engine::RectTransform* popupDescription = nullptr;
  engine::RectTransform* focusArea = nullptr;
  engine::Node* hand = nullptr;
  engine::UiText* titleText = nullptr;
  engine::UiText* descriptionText = nullptr;
  engine::UiText* hintText = nullptr;
  engine::Node* skipButton = nullptr;

  void Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback closeCallback,
            bool isShowSuperImage) override;
  // The description box's button: on to the focus.
  void FocusToTargetArea();
  // The focus area's button.
  void DoClickAction();
  // The skip button.
  void DoCancelAction();
  void OnEscapeKeyClicked() override;

  bool IsCanDoAction() const { return isCanDoAction; }
  const TutorialData& Data() const { return tutorialData; }
  engine::Vec2 FocusAreaSize() const { return focusAreaSize; }

 protected:
  void OnCreate() override;

 private:
  // The canvas's size, which the focus and the description box keep inside.
  engine::Vec2 ScreenSize() const;
  // Whether skip and the back key leave the tutorial now, and shows skip so.
  void SetCanCancel(bool can);
  // Runs the cancel action once; false when leaving is not allowed now.
  bool Cancel();

  engine::Vec2 focusAreaSize{};
  TutorialData tutorialData;
  bool isCanDoAction = false;
  bool isCanCancel = false;
  engine::Tween focusTween;
};

}  // namespace game
