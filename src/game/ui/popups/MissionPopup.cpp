#include "game/ui/popups/MissionPopup.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/bubbles/CharacterSupport.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"
#include "game/shooting/BubbleCannon.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/TutorialPopup.h"

namespace game {

namespace {
// Shots the extra-shots booster adds.
constexpr int kMoreBubbleShots = 3;
}  // namespace

void MissionPopup::Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback onClose,
                        bool showSuperImage) {
  // It paints its own backdrop in the overlay's colour.
  (void)showSuperImage;
  GamePopup::Show(popup, isHideLastPopup, data, std::move(onClose), false);
  if (const Gameplay* gameplay = Gameplay::Instance()) gameLevel = gameplay->Session().GameLevelJson();
  if (levelText != nullptr) levelText->SetText("Level " + std::to_string(gameLevel.id + 1));
  const TargetBubbles& target = gameLevel.target_bubbles;
  const bool diamonds = target.type_4 != 0;
  if (missionIcon != nullptr) {
    missionIcon->SetSprite(diamonds ? missionDiamond : missionDog);
    missionIcon->SetNativeSize();
    const float scale = diamonds ? 1.0f : kDogIconScale;
    missionIcon->GetNode().SetLocalScale({scale, scale, 1.0f});
  }
  if (missionCountText != nullptr) missionCountText->SetText("x" + std::to_string(GoalCount(target)));
  if (missionText != nullptr) missionText->SetText(GoalLine(target));
  if (background != nullptr) {
    if (auto* ui = UiManager::Instance()) background->SetColour(ui->SuperImageColor());
  }
  StopAllRoutines();
  PlaySound(static_cast<int>(SoundType::Popup_level_info));
  closePending_ = true;
  shownFor_ = 0.0f;
  StartTimer();
}

void MissionPopup::StartTimer() {
  if (timer_ != 0) StopRoutine(timer_);
  shownSince_ = GetRuntime().GetClock().Time();
  timer_ = StartRoutine(CloseLater(kShowTime - shownFor_));
}

void MissionPopup::OnEnable() {
  if (closePending_) StartTimer();
}

void MissionPopup::OnDisable() {
  // The routine stops with the node; keep what it had counted.
  timer_ = 0;
  if (closePending_) shownFor_ += static_cast<float>(GetRuntime().GetClock().Time() - shownSince_);
}

int MissionPopup::GoalCount(const TargetBubbles& target) {
  if (target.type_4 != 0) return target.type_4;
  return std::max({target.type_1, target.type_2, target.type_3});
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

engine::Routine MissionPopup::CloseLater(float seconds) {
  co_await engine::Seconds(seconds);
  timer_ = 0;
  OnEndAnimation();
}

void MissionPopup::OnEndAnimation() {
  closePending_ = false;
  const int level = gameLevel.id;
  // Hiding the popup stops the routine this may run in at its next wait;
  // the rest of this call still runs, and may open a popup of its own.
  DefaultClosePopup();
  // The helper is charged as the goal goes away; on its first level its
  // booster is free.
  if (CharacterSupport* support = CharacterSupport::Instance()) {
    support->StartNewGame(level == CharacterSupport::kFirstLevel ? 1 : 0);
  }
  // A level that teaches something opens its tutorial now, each time it
  // starts. The helper's applies the boosters as it closes; the swap's
  // level is below the chest's, so no booster can be waiting there.
  if (std::optional<TutorialData> tutorial = TutorialPopup::ForLevel(level)) {
    tutorialData = *tutorial;
    CloseCallback afterwards;
    if (level == TutorialPopup::kSupportTutorialLevel) afterwards = [this] { ActiveSupportItem(); };
    if (UiManager* ui = UiManager::Instance()) ui->ShowPopup<TutorialPopup>(std::any(*tutorial), afterwards);
  } else {
    ActiveSupportItem();
  }
  EventDispatcherExtension::PostEvent(EventID::Shoot_Done);
}

void MissionPopup::ActiveSupportItem() {
  Gameplay* gameplay = Gameplay::Instance();
  if (gameplay == nullptr) return;
  GameSession& session = gameplay->Session();
  if (session.IsActiveTwoSubBullet()) {
    if (auto* cannon = BubbleCannon::Instance()) cannon->ActiveTwoSubBullet();
  }
  if (session.IsAddMoreBubble()) session.AddBullet(kMoreBubbleShots);
}

void MissionPopup::PlaySound(int soundType) {
  if (soundType >= 0 && soundType < kSoundTypeCount) SoundManager::Play(static_cast<SoundType>(soundType));
}

}  // namespace game
