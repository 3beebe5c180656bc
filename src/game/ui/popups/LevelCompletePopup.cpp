/*
 * Presents a won level. Show starts two things side by side: a tween that counts the score up, and
 * the WinAnimation routine, which brings in the title, the bursts and the stars in turn and ends
 * by showing the buttons. Meanwhile OnUpdate keeps the hopping dogs in drawing order. Score, stars
 * and the kind of goal are read from the gameplay session, and both buttons hide the popup and
 * lead to the world panel by way of PopupSteps.
 */
#include "game/ui/popups/LevelCompletePopup.h"

#include <algorithm>
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/fx/SmallDog.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/PopupSteps.h"

namespace game {

void LevelCompletePopup::Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback onClose,
                              bool showSuperImage) {
  // It brings its own backdrop.
  (void)showSuperImage;
  GamePopup::Show(popup, isHideLastPopup, data, std::move(onClose), false);
  buttonsShown_ = false;
  if (replayButton != nullptr) replayButton->SetActive(false);
  if (okButton != nullptr) okButton->SetActive(false);
  UiManager* ui = UiManager::Instance();
  if (ui != nullptr) ui->HideGameplayPanel();
  SoundManager::Play(SoundType::Count_score_victory);

  Gameplay* gameplay = Gameplay::Instance();
  const int score = gameplay != nullptr ? gameplay->Session().Score() : 0;
  if (scoreText != nullptr) scoreText->SetText("0");
  GetRuntime()
      .Tweens()
      .Float(0.0f, static_cast<float>(score), kScoreCountTime,
             [this](float value) {
               if (scoreText != nullptr) scoreText->SetText(std::to_string(static_cast<int>(value)));
             })
      .SetSnapping()
      .SetTarget(this);

  // The level flow has saved the result; this shows it.
  starGet_ = gameplay != nullptr ? gameplay->Session().GetStarCount() : 0;

  ShowWhatWasSaved();
  // A routine left from an earlier opening would light stars and show buttons alongside the new
  // one, so it is stopped first.
  StopAllRoutines();
  StartRoutine(WinAnimation());
}

// Without a gameplay object the level counts as one without diamonds, so the dogs are shown.
void LevelCompletePopup::ShowWhatWasSaved() {
  const Gameplay* gameplay = Gameplay::Instance();
  // The goal the mission showed: diamonds when the level asks for any.
  const bool diamonds = gameplay != nullptr && gameplay->Session().GameLevelJson().target_bubbles.type_4 != 0;
  if (rescuedText != nullptr) rescuedText->SetText(diamonds ? kCollectedDiamondsCaption : kRescuedDogsCaption);
  if (diamondsOnPopup != nullptr) diamondsOnPopup->SetActive(diamonds);
  if (!diamonds) {
    ShowDogs();
    return;
  }
  // No pup was in the level: none hops about.
  numberDogSave = 0;
  for (SmallDog* dog : smallDogsOnPopup) dog->GetNode().SetActive(false);
}

// Reuses the dogs already in the list and makes only those lacking: with one dog from the layout,
// i = 1 and i = 2 go through makeDog, and later openings find all three.
void LevelCompletePopup::ShowDogs() {
  numberDogSave = kNumberDogSave;
  for (int i = 0; i < kNumberDogSave; ++i) {
    if (static_cast<std::size_t>(i) < smallDogsOnPopup.size()) {
      smallDogsOnPopup[static_cast<std::size_t>(i)]->GetNode().SetActive(true);
    } else if (makeDog) {
      // A null result is not stored, as the loops over this list use its entries unchecked.
      if (SmallDog* dog = makeDog(i % kNumberDogSave)) smallDogsOnPopup.push_back(dog);
    }
  }
  // Without makeDog, or when it gives nothing, fewer dogs exist than wanted; the count drops to
  // what the list holds, so the loops here and in OnUpdate stay in range.
  numberDogSave = std::min(numberDogSave, static_cast<int>(smallDogsOnPopup.size()));
  const engine::Vec3 from = botLeft != nullptr ? botLeft->LocalPosition() : engine::Vec3{};
  const engine::Vec3 to = topRight != nullptr ? topRight->LocalPosition() : engine::Vec3{};
  for (int i = 0; i < numberDogSave; ++i) {
    smallDogsOnPopup[static_cast<std::size_t>(i)]->DoMoveAroundOnLevelCompletePopup(from, to);
  }
  for (std::size_t i = kNumberDogSave; i < smallDogsOnPopup.size(); ++i) {
    smallDogsOnPopup[i]->GetNode().SetActive(false);
  }
}

void LevelCompletePopup::OnUpdate() {
  // One dog needs no ordering, and a diamond level has set the count to 0.
  if (numberDogSave < 2) return;
  const auto end = smallDogsOnPopup.begin() + numberDogSave;
  // A stable sort keeps dogs that compare equal in the order of the frame before, so they don't
  // swap back and forth. It reorders the list itself: an index does not stand for the same dog
  // from frame to frame.
  std::stable_sort(smallDogsOnPopup.begin(), end, smallDogComparer);
  for (int i = 0; i < numberDogSave; ++i) {
    // Counting from 1 leaves sibling 0 under the dogs.
    smallDogsOnPopup[static_cast<std::size_t>(i)]->GetNode().SetSiblingIndex(static_cast<std::size_t>(i) + 1);
  }
}

// Each co_await holds the sequence back. With a title and three stars the buttons come after about
// 0.5 + 3 * 0.4 = 1.7 s; with no stars they follow the title directly.
engine::Routine LevelCompletePopup::WinAnimation() {
  engine::TweenManager& tweens = GetRuntime().Tweens();
  for (engine::Node* star : stars) {
    if (star != nullptr) star->SetActive(false);
  }
  for (engine::Node* burst : particles) {
    if (burst != nullptr) burst->SetActive(false);
  }
  if (title != nullptr) {
    title->SetLocalScale({0.2f, 0.2f, 1.0f});
    co_await tweens.Scale(*title, 1.0f, kTitleTime).SetEase(engine::Ease::OutBack);
  }
  OnTitleEvent();
  for (int i = 0; i < starGet_ && i < static_cast<int>(stars.size()); ++i) {
    engine::Node* star = stars[static_cast<std::size_t>(i)];
    if (star == nullptr) continue;
    star->SetActive(true);
    star->SetLocalScale({0.0f, 0.0f, 1.0f});
    // The pop lasts 0.3 s of the star's 0.4 s, so a star has settled before the next one lights.
    tweens.Scale(*star, 1.0f, kStarTime * 0.75f).SetEase(engine::Ease::OutBack);
    // Star i plays the sound i places after Ui_star_1, so the star sounds must stay next to each
    // other in SoundType.
    PlaySound(static_cast<int>(SoundType::Ui_star_1) + i);
    co_await engine::Seconds(kStarTime);
  }
  ShowButton();
}

void LevelCompletePopup::OnTitleEvent() {
  SoundManager::Play(SoundType::Fire_victory);
  engine::TweenManager& tweens = GetRuntime().Tweens();
  for (engine::Node* burst : particles) {
    if (burst == nullptr) continue;
    burst->SetActive(true);
    burst->SetLocalScale({0.3f, 0.3f, 1.0f});
    // The burst is captured by value because the callback runs after this loop has ended.
    tweens.Scale(*burst, 1.4f, 0.6f).SetEase(engine::Ease::OutQuad).OnComplete([burst] { burst->SetActive(false); });
  }
}

// Takes a plain number since the star sounds are computed; one outside the enum's range is
// ignored.
void LevelCompletePopup::PlaySound(int soundType) {
  if (soundType >= 0 && soundType < kSoundTypeCount) SoundManager::Play(static_cast<SoundType>(soundType));
}

void LevelCompletePopup::ShowButton() {
  buttonsShown_ = true;
  engine::TweenManager& tweens = GetRuntime().Tweens();
  for (engine::Node* button : {replayButton, okButton}) {
    if (button == nullptr) continue;
    button->SetActive(true);
    button->SetLocalScale({0.5f, 0.5f, 1.0f});
    tweens.Scale(*button, 1.0f, kButtonTime);
  }
}

void LevelCompletePopup::Click_Ok() {
  Hide(true);
  UiManager* ui = UiManager::Instance();
  // The panel moves on to the next level before the map is asked for, not in the callback.
  if (ui != nullptr && ui->CurrentGameplayPanel() != nullptr) ui->CurrentGameplayPanel()->NextLevel();
  // The callback captures nothing and looks the manager up when it runs, so it doesn't depend on
  // this popup.
  PopupSteps::ThroughInterstitial([] {
    if (auto* manager = UiManager::Instance()) manager->ShowWorldPanel();
  });
}

void LevelCompletePopup::Click_Replay() {
  // No life here: the level popup's Play, which starts the attempt, spends it.
  Hide(true);
  PopupSteps::ThroughInterstitial([] {
    if (auto* manager = UiManager::Instance()) manager->ShowWorldPanel();
  });
}

}  // namespace game
