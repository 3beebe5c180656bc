#pragma once

#include <any>
#include <functional>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/shooting/AnimationDogState.h"
#include "game/shooting/CannonAim.h"
#include "game/shooting/CannonAmmo.h"
#include "game/shooting/CannonDog.h"

namespace engine {
class Node;
class SkeletonAnimation;
class TrackEntry;
struct AnimationEvent;
}  // namespace engine

namespace game {

class BubbleFactory;
class BubbleGridManager;
class BubbleGridMatrix;
class ShootContainer;
class UiText;

// The cannon the dog carries, the one the rest of the game talks to: it
// fires, shows the queue of bubbles to fire (its rules in CannonAmmo) and the
// shot counter, and runs its aim (CannonAim) and its dog (CannonDog).
class BubbleCannon : public engine::Component {
 public:
  static BubbleCannon* Instance() { return instance_; }

  static constexpr const char* anim_idle = "idle";
  static constexpr const char* anim_fire_ball = "fire_ball";
  static constexpr const char* anim_electric_ball = "electric_ball";
  static constexpr int kLevelWithBlueFirst = 649;
  // The win's bonus throws the shots left over at most this many tenths of
  // a second.
  static constexpr int kMostBonusThrows = 40;
  // How far above the shot counter (world units) the bonus's 500s show.
  static constexpr float kBonusTextClearance = 1.0f;

  // ---- set when the scene is built (the aim's and the dog's parts in them)
  ShootContainer* shootContainer = nullptr;
  engine::Node* ballsLeft = nullptr;
  // The rescued dogs of the win popup, hidden as a level starts.
  std::vector<engine::Node*> rescuedDogs;
  UiText* bulletCountText = nullptr;
  std::vector<engine::SkeletonAnimation*> bulletSkeletons;
  engine::Node* ballOnDog = nullptr;
  engine::Node* swapButton = nullptr;
  float scaleOutTime = 0.2f;
  float scaleInTime = 0.2f;

  // ---- its parts
  CannonAim& Aim() { return aim_; }
  const CannonAim& Aim() const { return aim_; }
  CannonDog& Dog() { return dog_; }
  const CannonDog& Dog() const { return dog_; }

  // ---- aiming
  // Traces the aim line for the loaded bullet.
  void UpdateLine();
  // Hides the line; a dog that was aiming eases back to rest.
  void RemoveLine();
  bool IsEmptyBullet() const;

  // ---- firing
  void Shoot();
  void OnEventShot(engine::TrackEntry& entry, const engine::AnimationEvent& event);
  void OnShotComplete(engine::TrackEntry& entry);

  // ---- ammunition
  void LoadAmmo();
  void CheckSpawnBubble();
  int GetSpawnBubbleId();
  void SwapBubble();
  bool CanEquipItemSupport(int itemID) const;
  void WaitingSupportCharacter();
  void EquipItemSupport(int itemID, engine::Vec3 ballInCharaterSupportPosition);
  void ActiveTwoSubBullet();
  void GameContinue();
  void WinAnimation(std::function<void()> action);
  void UpdateUI(bool needShowBulletSkeleton);
  engine::Vec3 SwapButtonPosition() const;

  // ---- state, for the HUD and tests
  const std::vector<int>& BulletIds() const { return ammo_.BulletIds(); }
  int BulletIdCount() const { return ammo_.BulletIdCount(); }
  bool IsCanShoot() const { return isCanShoot; }
  bool IsSwappingBullet() const { return isSwappingBullet; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void TakeSceneReferences();
  // Once: stands the cannon at the bottom of the view and takes its parts.
  void SetUp();
  void Fire();
  void FinishShot();
  void HandleInput();
  void FollowDog();
  void ShowFigure(std::size_t i, bool shown);
  void ShowBulletCount();
  void PutAwayEmptyQueue();
  // The dog's mood and the last-shots warning for the shots left; out of
  // shots, the queue put away.
  void ShowShotsLeft(int count);
  void OnBulletCountChange(const std::any& param);
  void OnGameOver(const std::any& param);
  void OnGameWin();
  // The few-shots-left warning for `count` shots, while the level is played.
  void ShowLastShotsWarning(int count);
  void RefillSpawnable();
  bool GridReady() const;
  bool HasLoadedBullet() const;
  void StartBoneReturn();
  void RotateFigures(std::vector<engine::Vec3>& positions, std::vector<engine::Vec3>& scales);
  engine::Routine NewBulletRoutine();
  engine::Routine SwapRoutine();
  engine::Routine EquipRoutine(engine::Vec3 from);
  engine::Routine ActiveTwoSubBulletRoutine();
  engine::Routine WinRoutine(std::function<void()> action);

  static BubbleCannon* instance_;

  BubbleGridManager* gridManager = nullptr;
  BubbleGridMatrix* bubbleGridMatrix = nullptr;
  BubbleFactory* factory = nullptr;
  bool enabledOnce = false;
  bool isCanShoot = false;

  CannonAim aim_{*this};
  CannonDog dog_{*this};
  CannonAmmo ammo_;
  engine::Vec3 subBulletSkeletonPosition{};
  bool isSwappingBullet = false;
  // The last shot went with none left; the queue moves on when shots come back.
  bool waitingForShots_ = false;
  engine::Sequence bulletCountTextSequence;
};

}  // namespace game
