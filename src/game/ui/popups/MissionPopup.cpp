#include "game/ui/popups/MissionPopup.h"

#include <optional>
#include <string>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/bubbles/CharacterSupport.h"
#include "game/level/Gameplay.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/TutorialPopup.h"

namespace game {

void MissionPopup::Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback callback,
                        bool showSuperImage) {
  GamePopup::Show(popup, isHideLastPopup, data, std::move(callback), showSuperImage);
  if (const Gameplay* gameplay = Gameplay::Instance()) {
    const TargetBubbles& target = gameplay->Session().GameLevelJson().target_bubbles;
    if (missionIcon != nullptr) missionIcon->SetSprite(target.type_4 != 0 ? missionDiamond : missionDog);
    if (missionText != nullptr) missionText->SetText(GoalLine(target));
  }
  StartRoutine(CloseLater());
}

std::string MissionPopup::GoalLine(const TargetBubbles& target) {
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
  // Hiding the popup stops the routine this may run in at its next wait;
  // the rest of this call still runs.
  DefaultClosePopup();
  const Gameplay* gameplay = Gameplay::Instance();
  const int level = gameplay != nullptr ? gameplay->Session().Level() : -1;
  // The helper is charged as the goal goes away; on its first level its
  // booster is free.
  if (CharacterSupport* support = CharacterSupport::Instance()) {
    support->StartNewGame(level == CharacterSupport::kFirstLevel ? 1 : 0);
  }
  // A level that teaches something opens its tutorial now, each time it starts.
  if (std::optional<TutorialData> tutorial = TutorialPopup::ForLevel(level)) {
    tutorialData = *tutorial;
    if (UiManager* ui = UiManager::Instance()) ui->ShowPopup<TutorialPopup>(std::any(*tutorial));
  }
}

}  // namespace game
