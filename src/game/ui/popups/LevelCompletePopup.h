#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/ui/GamePopup.h"
#include "game/ui/popups/SmallDogComparer.h"

namespace engine {
class Node;
class UiText;
}  // namespace engine

namespace game {

class SmallDog;

// The level is won: the score counts up, the stars earned light one by one,
// the result is saved, and three rescued dogs hop about (on a diamond level
// the diamonds collected shine there instead). Next (and the back
// key) goes on to the next level's popup on the map; Replay spends a life
// and comes back to this one's.
class LevelCompletePopup : public GamePopup {
 public:
  static constexpr const char* kName = "LevelCompletePopup";
  static constexpr float kScoreCountTime = 1.0f;
  static constexpr int kNumberDogSave = 3;
  // The win animation: the title drops in, each star lights, the buttons come.
  static constexpr float kTitleTime = 0.5f;
  static constexpr float kStarTime = 0.4f;
  static constexpr float kButtonTime = 0.3f;

  // Set by the layout.
  engine::Node* title = nullptr;
  engine::UiText* scoreText = nullptr;
  engine::Node* replayButton = nullptr;
  engine::Node* okButton = nullptr;
  std::array<engine::Node*, 3> stars{};
  std::vector<SmallDog*> smallDogsOnPopup;
  // Makes another dog under the first one's parent, like dog i of the layout.
  std::function<SmallDog*(int i)> makeDog;
  engine::Node* botLeft = nullptr;
  engine::Node* topRight = nullptr;
  std::array<engine::Node*, 2> particles{};
  // What the player brought home, under the score: its caption, and the
  // diamonds shown in the dogs' place on a diamond level.
  engine::UiText* rescuedText = nullptr;
  engine::Node* diamondsOnPopup = nullptr;
  static constexpr const char* kRescuedDogsCaption = "The pups you rescued";
  static constexpr const char* kCollectedDiamondsCaption = "The diamonds you collected";

  // The stars the animation lights ("Star Get").
  int StarGet() const { return starGet_; }
  int NumberDogSave() const { return numberDogSave; }
  // Whether the score count and the star animation are over.
  bool ButtonsShown() const { return buttonsShown_; }

  void Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback closeCallback,
            bool isShowSuperImage) override;
  void OnEscapeKeyClicked() override { Click_Ok(); }
  void Click_Ok();
  void Click_Replay();
  // Animation events.
  void ShowButton();
  void PlaySound(int soundType);
  void OnTitleEvent();

 protected:
  void OnUpdate() override;

 private:
  engine::Routine WinAnimation();
  void ShowDogs();
  // The dogs, or on a diamond level the diamonds, with their caption.
  void ShowWhatWasSaved();

  int starGet_ = 0;
  int numberDogSave = 0;
  bool buttonsShown_ = false;
  SmallDogComparer smallDogComparer;
};

}  // namespace game
