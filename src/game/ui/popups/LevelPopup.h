#pragma once

#include <array>
#include <string>

#include "engine/core/Vec2.h"
#include "game/ui/GamePopup.h"

namespace engine {
class Button;
class Node;
class RectTransform;
class SkeletonGraphic;
class UiText;
}  // namespace engine

namespace game {

// Opened by the map with a level index: its title, the stars and best score
// of a level already passed, the booster chest (from
// the ninth level on, when a video can be had) and Play, which spends a
// life and takes the player into the level behind the loading overlay.
class LevelPopup : public GamePopup {
 public:
  static constexpr const char* kName = "LevelPopup";
  // The chest is offered from this level index on.
  static constexpr int kFirstChestLevel = 8;
  // The boosters' pop when the chest opens.
  static constexpr float kIconPopTime = 0.5f;
  static constexpr float kIconRiseTime = 0.2f;

  // Set by the layout.
  engine::UiText* levelText = nullptr;
  engine::SkeletonGraphic* chestSkeleton = nullptr;
  engine::Button* chestButton = nullptr;
  std::string idleAnim = "idle";
  std::string idleOpenAnim = "idle_open";
  std::string openAnim = "open";
  // Under the chest: what a tap on it does, then what it gave.
  engine::UiText* chestHint = nullptr;
  static constexpr const char* kChestClosedHint = "Watch a video to open it";
  static constexpr const char* kChestOpenHint = "Your booster is ready: tap Play";
  engine::Node* chestLock = nullptr;
  // The light turning behind the chest, shown with it.
  engine::Node* chestRays = nullptr;
  engine::RectTransform* activeTwoSubBulletIcon = nullptr;
  engine::RectTransform* addMoreBubbleIcon = nullptr;
  // The stars earned on the level (lit ones over empty slots) and its best score.
  std::array<engine::Node*, 3> stars{};
  engine::UiText* bestScoreText = nullptr;

  int LevelPlay() const { return levelPlay; }
  bool IsActiveTwoSubBullet() const { return isActiveTwoSubBullet; }
  bool IsAddMoreBubble() const { return isAddMoreBubble; }
  // Whether the chest is shown (not the lock).
  bool ChestOffered() const;

  void Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback closeCallback,
            bool isShowSuperImage) override;
  void Click_Chest();
  void Click_Play();

 protected:
  void OnStart() override;

 private:
  // The level's saved result: its stars, and its best score once passed.
  void ShowResult();
  void OnChestEvent();
  void PopIcon(engine::RectTransform& icon);

  int levelPlay = 0;
  bool isActiveTwoSubBullet = false;
  bool isAddMoreBubble = false;
  bool chestClickable_ = true;
};

}  // namespace game
