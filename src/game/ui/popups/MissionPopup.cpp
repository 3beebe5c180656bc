/*
 * Shows the goal of the current level for a short time and then closes itself. Show picks the
 * picture and the line from the session's target bubbles and starts CloseLater, which waits
 * kShowTime and calls OnEndAnimation; that charges the helper first and hides the popup last.
 */
#include "game/ui/popups/MissionPopup.h"

#include <string>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/bubbles/CharacterSupport.h"
#include "game/level/Gameplay.h"

namespace game {

void MissionPopup::Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback closeCallback,
                        bool isShowSuperImage) {
  GamePopup::Show(popup, isHideLastPopup, data, std::move(closeCallback), isShowSuperImage);
  // With no Gameplay the icon and text stay as they were, but the timer below still starts, so the
  // popup closes either way.
  if (const Gameplay* gameplay = Gameplay::Instance()) {
    const TargetBubbles& target = gameplay->Session().GameLevelJson().target_bubbles;
    if (missionIcon != nullptr) missionIcon->SetSprite(target.type_4 != 0 ? missionDiamond : missionDog);
    if (missionText != nullptr) missionText->SetText(GoalLine(target));
  }
  StartRoutine(CloseLater());
}

std::string MissionPopup::GoalLine(const TargetBubbles& target) {
  // Diamonds take precedence over dogs: type_4 of 3 gives "Find 3 diamonds" whatever DogTarget
  // says, matching the icon choice in Show.
  if (target.type_4 != 0) {
    return "Find " + std::to_string(target.type_4) + (target.type_4 == 1 ? " diamond" : " diamonds");
  }
  const int dogs = target.DogTarget();
  return "Free " + std::to_string(dogs) + (dogs == 1 ? " pup" : " pups");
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
