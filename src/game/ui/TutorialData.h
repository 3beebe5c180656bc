#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Vec3.h"

namespace game {

// One tutorial: what to show first, where to point, how the focus shrinks,
// and what a tap or a cancel does. Passed to the tutorial popup as its data.
struct TutorialData {
  using Action = std::function<void()>;

  TutorialData() = default;
  TutorialData(bool showPopupDescription, engine::Vec3 target, float startScale, float endScale, Action cancel,
               Action click)
      : isShowPopupDescription(showPopupDescription),
        positionTarget(target),
        startSizeScale(startScale),
        endSizeScale(endScale),
        cancelAction(std::move(cancel)),
        clickAction(std::move(click)) {}

  bool isShowPopupDescription = false;
  // World position of the thing to tap; its z is ignored.
  engine::Vec3 positionTarget{};
  // The focus rectangle's size at the start and the end, as multiples of its layout size.
  float startSizeScale = 1.0f;
  float endSizeScale = 1.0f;
  Action cancelAction;
  Action clickAction;

  // The words: the description box's heading and text, and the line shown
  // beside the hand once the player may tap.
  std::string title;
  std::string description;
  std::string hint;
};

}  // namespace game
