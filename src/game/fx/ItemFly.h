#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/ItemFlyType.h"

namespace engine {
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Bubble;
class SpawnItemFly;

// One flying item: a star to its HUD slot, a freed dog to the mission icon,
// a bee to the bubble it stings, a shot text down to the cannon, or a
// shuriken along the cells it cuts. It delivers what it stands for on
// arrival and goes back to its spawner's pool, exactly once per flight,
// also when the flight is cut short (deactivated, or the player leaves).
class ItemFly : public engine::Component {
 public:
  // Layout of the template.
  ItemFlyType itemFlyType = ItemFlyType::Star;
  engine::Vec3 startScale{1.0f, 1.0f, 1.0f};
  float timeShow = 0.3f;
  float timeWaitToFly = 0.5f;
  float flyTime = 0.6f;
  engine::Vec3 endScale{1.0f, 1.0f, 1.0f};
  engine::SpriteRenderer* lightBg = nullptr;
  engine::SpriteRenderer* dogIcon = nullptr;
  std::vector<std::string> dogSprites;
  engine::SkeletonAnimation* beeSkeleton = nullptr;
  std::string flyAnim = "fly";
  std::string hitAnim = "hit";
  engine::SpriteRenderer* spriteRenderer = nullptr;
  // Pictures of -3, +3 and +5.
  std::vector<std::string> spritesText;

  void InitStar(engine::Vec3 startPos, engine::Vec3 targetPos, int indexStar);
  void InitDog(int indexDogSprite, engine::Vec3 startPos, engine::Vec3 targetPos);
  void InitBee(engine::Vec3 startPos, Bubble& targetBubble, std::function<void()> actionCallback);
  void InitText(int value, engine::Vec3 startPos);
  void InitShuriken(const std::vector<engine::Vec3>& shurikenPosition, float flyTime);

  bool IsInPool() const { return isInPool; }
  int AnimState() const { return animState; }
  int Value() const { return value_; }

  // The bend of a curved flight: off the straight line by half a unit,
  // above it for a flight downwards. A level flight bends nowhere.
  static engine::Vec2 GetCenterPoint(engine::Vec2 start, engine::Vec2 target);
  // The launch velocity that reaches end with its apex maxY above the
  // higher of the two points, under the given gravity (negative y).
  static engine::Vec2 GetVelocityByMaxPositionReach(engine::Vec2 start, engine::Vec2 end, float maxY,
                                                    engine::Vec2 gravity);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Begin(engine::Vec3 startPos, engine::Vec3 targetPos);
  void Launch(engine::Routine flight);
  engine::Tween Keep(engine::Tween tween);
  void Return();
  void CutShort();
  void OnUserExit();
  void Strike();
  void OnBeeEvent();
  void OnBeeEnd();

  engine::Routine StarFlight();
  engine::Routine DogFlight();
  engine::Routine BeeFlight();
  engine::Routine TextFlight();
  engine::Routine ShurikenEnd();

  SpawnItemFly* spawnItemFly = nullptr;
  std::vector<engine::Tween> tweeners;
  engine::RoutineId doFlyRoutine = 0;
  engine::Vec2 targetPosition{};
  engine::Vec2 startPosition{};
  int indexStar = 0;
  bool isInPool = true;
  int animState = 0;
  Bubble* targetBubble = nullptr;
  int targetIndex = -1;
  std::function<void()> actionCallback;
  int value_ = 0;
  int indexDogSprite_ = 0;
  bool listening_ = false;
  bool beeHooked_ = false;
};

}  // namespace game
