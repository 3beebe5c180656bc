#pragma once

#include <any>
#include <optional>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/level/GameRule.h"
#include "game/level/LevelJSON.h"
#include "game/ui/StarInformation.h"

namespace engine {
class Node;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// The in-level heads-up display: the score counting up to each new total,
// three stars spawned as flying stars when the shown score passes the
// level's thresholds (lit when they arrive), and the mission icon with its
// "{0}/{1}" counter. It also starts levels (LoadGame) and marks the top-left
// corner of the play area.
class GameplayPanel : public engine::Component {
 public:
  static GameplayPanel* Instance() { return instance_; }

  // The count-up reaches a new score this many seconds after it changed.
  static constexpr float kCountUpTime = 0.4f;

  // Set by the layout.
  engine::Node* gameplayArea = nullptr;
  engine::UiText* scoreText = nullptr;
  engine::UiImage* missionIcon = nullptr;
  std::string dogMissionSprite = "ui/mission_dog";
  std::string diamondMissionSprite = "ui/mission_diamond";
  engine::UiText* missionRemainingText = nullptr;
  StarInformation star1, star2, star3;
  engine::Node* topLeft = nullptr;
  // Where flying dogs go (world units) when there is no mission icon.
  engine::Vec3 missionIconPosition{-1.9f, 4.45f, 0.0f};

  int CurrentLevel() const { return currentLevel_; }
  // The world x and y of the play area's top-left marker, with the camera at
  // its home position.
  engine::Vec2 TopLeftPosition() const;

  // Starts a level: the score and stars reset, the mission shown.
  bool LoadGame(int level, bool isFirstLoad, bool isActiveTwoSubBullet, bool isAddMoreBubble);
  // The same for a level read from a file (a tool's or a test's, outside the
  // numbered levels); Restart plays it again.
  void LoadGame(const LevelJSON& level, bool isFirstLoad, bool isActiveTwoSubBullet, bool isAddMoreBubble);
  void Restart();
  void NextLevel();
  void Open();
  void Close();

  void ShowStarAndEffect(int index);
  void UpdateDogCount();
  // A rescued dog flies from the bubble to the mission icon.
  void SpawnDog(int indexDogSprite, engine::Vec3 worldPosition);
  // A flying dog arrived at the mission icon.
  void DogCollected();
  void Click_Setting();
  // Where flying dogs land: the mission icon's centre in the world.
  engine::Vec3 MissionTarget() const;

  // What the HUD shows now.
  int ShownScore() const { return static_cast<int>(currentShowScore); }
  int TargetScore() const { return targetScore; }
  int IndexStarShowNext() const { return indexStarShowNext; }
  bool StarShown(int index) const;
  int DogsSpawned() const { return dogsSpawned_; }
  int DogsCollected() const { return dogsCollected_; }
  // Whether the mission icon's collected pulse is playing.
  bool MissionIconAnimating() const { return iconPulse_ > 0.0f; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void ResetForLevel(bool loaded);
  void CoverFirstLoad(bool isFirstLoad);
  void OnScoreChange(const std::any& param);
  // A freed dog on the bus (ItemFlyRequest of kind Dog).
  void OnDogRescued(const std::any& param);
  void CountUp(float dt);
  void CheckStars();
  StarInformation* Star(int index);
  engine::Vec3 StarTarget(int index);
  engine::Routine HideBeforePlay();

  static GameplayPanel* instance_;
  int currentLevel_ = 0;
  std::optional<LevelJSON> levelFromFile_;
  GameRule rule;
  float runScoreTime = 0.0f;
  int targetScore = 0;
  float currentShowScore = 0.0f;
  int indexStarShowNext = 1;
  int dogsSpawned_ = 0;
  int dogsCollected_ = 0;
  float iconPulse_ = 0.0f;
  bool levelStarted_ = false;
};

}  // namespace game
