#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Sequence.h"
#include "game/shooting/AnimationDogState.h"
#include "game/shooting/BubbleFound.h"
#include "game/shooting/CannonAmmo.h"

namespace engine {
class Camera;
class Node;
class SkeletonAnimation;
class TrackEntry;
struct AnimationEvent;
}  // namespace engine

namespace game {

class AimObject;
class Boundary;
class BubbleFactory;
class BubbleGridManager;
class BubbleGridMatrix;
class ShootContainer;
class UiText;

// The cannon the dog carries: aiming with the bouncing preview, firing, the
// queue of bubbles to fire (its rules in CannonAmmo), the shot counter and
// the dog's moods.
class BubbleCannon : public engine::Component {
 public:
  static BubbleCannon* Instance() { return instance_; }

  static constexpr const char* anim_idle = "idle";
  static constexpr const char* anim_fire_ball = "fire_ball";
  static constexpr const char* anim_electric_ball = "electric_ball";
  static constexpr int kLevelWithBlueFirst = 649;
  // The flattest aim, in degrees above the level: a pointer off the screen's
  // side (a script's aim, a captured mouse) would give a path that climbs
  // next to nothing each bounce and never arrives.
  static constexpr float kMinAimDegrees = 1.0f;
  // At the flattest aim a path meets the top in about a hundred bounces; one
  // that has not ended by this many is cut there.
  static constexpr int kMaxBounces = 300;
  // The win's bonus throws the shots left over at most this many tenths of
  // a second.
  static constexpr int kMostBonusThrows = 40;

  // ---- set when the scene is built
  engine::Node* spawner = nullptr;         // the muzzle; its up axis is the aim
  engine::Node* showBubbleLine = nullptr;  // aiming shows only above this height
  std::vector<AimObject*> aimObjects;
  engine::Node* effectFocusContainer = nullptr;
  engine::Prefab effectFocus1Temp{"EffectFocus1"};
  engine::Prefab effectFocus2Temp{"EffectFocus2"};
  float bubbleMoveSpeed = 18.0f;
  ShootContainer* shootContainer = nullptr;
  engine::SkeletonAnimation* dog = nullptr;
  std::string leanBone = "cannon";  // the dog's bone that leans toward the aim
  std::string idleAnim = "idle", aimAnim = "aim", happyAnim = "happy", sadAnim = "sad", shootAnim = "shoot",
              sad2Anim = "sad2";
  engine::Node* ballsLeft = nullptr;
  // The rescued dogs of the win popup, hidden as a level starts.
  std::vector<engine::Node*> rescuedDogs;
  UiText* bulletCountText = nullptr;
  std::vector<engine::SkeletonAnimation*> bulletSkeletons;
  engine::Node* ballOnDog = nullptr;
  engine::Node* swapButton = nullptr;
  float scaleOutTime = 0.2f;
  float scaleInTime = 0.2f;
  // Dot pictures: entry 0 for boosters and empty, entry id + 1 for colour id.
  std::vector<std::string> aimObjectSprites;

  // ---- aiming
  engine::Vec3 RotateTowardPointer(engine::Vec2 pointerScreen);
  static void EquationsOfStraightLine(engine::Vec2 A, engine::Vec2 B, float& a, float& b, float& c);
  void UpdateLine();
  // The cell a shot aimed at this screen point would land in, by the same
  // path the aim line takes, leaving the cannon, its dots and its aim as they
  // were; -1 when the path leaves at the bottom or finds no free cell. What a
  // player could work out by aiming and letting go elsewhere: the solver asks.
  int PreviewLanding(engine::Vec2 pointerScreen);
  void RemoveLine();
  bool IsPointerOverUI() const;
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
  bool IsShowLineShot() const { return isShowLineShot; }
  bool IsSwappingBullet() const { return isSwappingBullet; }
  AnimationDogState DogState() const { return animationDogState; }
  int IndexOnGrid() const { return indexOnGrid; }
  const std::vector<engine::Vec3>& PointsMoveBubble() const { return pointsMoveBubble; }
  float LengthMoveBubbleTotal() const { return lengthMoveBubbleTotal; }
  const std::vector<std::shared_ptr<BubbleFound>>& BubblesFoundFinal() const { return bubblesFoundFinal; }
  int ShownAimObjects() const;
  const std::vector<engine::Vec3>& PositionsEffectFocus1() const { return positionsEffectFocus1; }
  const std::vector<engine::Vec3>& PositionsEffectFocus2() const { return positionsEffectFocus2; }
  const std::vector<engine::Node*>& EffectsFocus1() const { return effectsFocus1; }
  const std::vector<engine::Node*>& EffectsFocus2() const { return effectsFocus2; }
  int LastIndexOnGrid() const { return lastIndexOnGrid; }
  float LeanAngle() const { return leanAngle; }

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
  void CastSegment(engine::Vec3 start);
  void AddPathPoint(engine::Vec3 point, int& counted, int& placed, engine::Vec3& cursor);
  void TakeFreeTopCell(float topX, engine::Vec3& point);
  void UpdateAimObject(int& numberAimObjectShow, int& currentAimObjectIndex, engine::Vec3& nextPosition);
  void PlaceBoosterMarkers(engine::Vec3 endPoint);
  void SetDogAnimation(const std::string& animation, AnimationDogState state);
  void ShowFigure(std::size_t i, bool shown);
  void ShowBulletCount();
  void OnBulletCountChange(const std::any& param);
  void OnGameOver(const std::any& param);
  void RefillSpawnable();
  bool GridReady() const;
  bool HasLoadedBullet() const;
  void StartBoneReturn();
  void RotateFigures(std::vector<engine::Vec3>& positions, std::vector<engine::Vec3>& scales);
  engine::Routine BoneReturn();
  engine::Routine NewBulletRoutine();
  engine::Routine SwapRoutine();
  engine::Routine EquipRoutine(engine::Vec3 from);
  engine::Routine ActiveTwoSubBulletRoutine();
  engine::Routine WinRoutine(std::function<void()> action);

  static BubbleCannon* instance_;

  engine::Camera* mainCamera = nullptr;
  BubbleGridManager* gridManager = nullptr;
  BubbleGridMatrix* bubbleGridMatrix = nullptr;
  Boundary* boundary = nullptr;
  BubbleFactory* factory = nullptr;
  bool enabledOnce = false;

  float bubbleRadius = 0.25f;
  float minLeft = 0.0f, maxRight = 0.0f, maxTop = 0.0f, minBot = 0.0f;
  bool isCanShoot = false;
  bool isShowLineShot = false;
  bool previewOnly_ = false;  // UpdateLine traces the path and shows nothing
  bool isTouchToShot = false;
  AnimationDogState animationDogState = AnimationDogState::Idle;
  engine::Vec3 lookPosition{};
  float leanAngle = 90.0f;  // world direction of the lean bone's x axis
  engine::Vec3 directionShoot{};
  engine::Vec3 lastdirectionShoot{};
  engine::Vec3 originPosition{};
  std::vector<engine::Vec3> pointsMoveBubble;
  float lengthMoveBubble = 0.0f;
  float lengthMoveBubbleTotal = 0.0f;
  float factorA = 0.0f, factorB = 0.0f, factorC = 0.0f;
  float maxYCheck = 0.0f;
  std::vector<std::shared_ptr<BubbleFound>> bubblesFoundNow;
  std::vector<std::shared_ptr<BubbleFound>> bubblesFoundFinal;
  std::shared_ptr<BubbleFound> bubbleCutFinalFound;
  bool isFound = false;
  int indexOnGrid = -1;
  int lastIndexOnGrid = -1000;
  std::vector<engine::Node*> effectsFocus1, effectsFocus2;
  std::vector<engine::Vec3> positionsEffectFocus1, positionsEffectFocus2;
  engine::RoutineId boneReturn = 0;

  CannonAmmo ammo_;
  engine::Vec3 subBulletSkeletonPosition{};
  bool isSwappingBullet = false;
  // The last shot went with none left; the queue moves on when shots come back.
  bool waitingForShots_ = false;
  engine::Sequence bulletCountTextSequence;
};

}  // namespace game
