#pragma once

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/bubbles/SweepEffect.h"

namespace engine {
class Node;
class RigidBody2D;
class SkeletonAnimation;
class SkeletonData;
}  // namespace engine

namespace game {

class BaseBehaviour;
class BehaviourDictionary;
class BubbleGridMatrix;
class Boundary;

// One bubble: on the grid, in flight as the shot, or thrown out as a bonus at
// the end of a won level. Pooled: Init once per object, SetData on each reuse.
class Bubble : public engine::Component {
 public:
  static constexpr int MAX_COLLIDE = 3;
  static constexpr int kGridOrderNormal = 1200;
  static constexpr int kGridOrderSpecial = 1300;
  static constexpr int kFallingOrder = 1500;
  // The colour index of a score text in the plain style (no colour's).
  static constexpr int kPlainScoreText = -1;

  // ---- set when the template is built
  engine::SkeletonAnimation* normalSkeleton = nullptr;
  engine::SkeletonAnimation* specialsSkeleton = nullptr;
  // Skeleton data of each dog skin set.
  std::vector<std::shared_ptr<const engine::SkeletonData>> specialsDataAsset;
  std::string anim_idle = "idle";
  std::string anim_fire_ball = "fire_ball";
  std::string anim_electric_ball = "electric_ball";
  std::string anim_to_ong = "to_ong";
  std::string anim_black_hole = "black_hole";
  std::string anim_fish = "fish";
  engine::RigidBody2D* bubbleRigidbody = nullptr;
  engine::Vec2 forceAddMin{0.1f, 0.5f};
  engine::Vec2 forceAddMax{0.3f, 0.7f};
  engine::Vec2 torqueAdd{0.01f, 0.02f};  // x: least, y: most
  engine::Vec2 forceAddMin1{0.1f, 0.5f};
  engine::Vec2 forceAddMax1{0.3f, 0.7f};

  // ---- state
  int Index() const { return index_; }
  BaseBehaviour* Behaviour() const { return behaviour_; }
  int BehaviourId() const { return behaviourId_; }
  int SwipeId() const { return swipeId_; }
  bool IsActive() const;
  int IndexDogSprite() const { return indexDogSprite_; }
  int CurrentCollide() const { return currentCollide_; }
  bool IsShowOnScreen() const { return isShowOnScreen_; }
  bool IsFalling() const { return fallRoutine_ != 0; }
  engine::Vec2 ForceAdd() const { return forceAdd_; }
  const std::vector<engine::Node*>& ChildTransform() const { return childTransform_; }
  int NormalSortingOrder() const { return normalOrder_; }
  int SpecialSortingOrder() const { return specialOrder_; }
  bool IsListeningShootDone() const { return listening_; }
  engine::Node* Trail() const { return trail_; }

  // One stage of the squash a normal bubble plays where its fall ends: a y
  // scale and a move (z = 0) of the same duration.
  struct SquashStep {
    float scaleY;
    engine::Vec2 move;
    float duration;
  };
  // Squash, rebound and settle for squash ratio k, bubble radius r, y scale s
  // at landing and landing speed v (v.y > 0 for a falling bubble): with
  // b = r (1 - k), down b, up 2b, up 2b while the y scale goes to k s,
  // (2 - k) s and 0.75 s, over b / v.y, 2b / v.y and b / v.y.
  static std::array<SquashStep, 3> SquashSteps(float k, float r, float s, engine::Vec2 v);

  // ---- operations
  void Init();
  void SetData(engine::Vec3 localPosition, engine::Vec3 localScale, int index, int type);
  void ChangeBehaviour(int targetBehaviourId);
  void ResetBubble();
  void Fall(std::function<void()> fallDoneCb);
  void Sweep(SweepEffect sweepEffect);
  // The pop where this bubble went, in its colour.
  void PlaySweepEffect(engine::Vec3 position) const;
  void Push(engine::Vec3 direction, float timePush);
  // Still swaying from a shot that landed near it: it shows off its cell,
  // and an aim traced now meets it where it is passing.
  bool IsNudged() const { return pushTweener_.IsActive(); }
  void PhysicMove(float selfDestroyTime, std::function<void()> callback);
  // The same, its 500 shown no lower than scoreTextMinY (world): thrown from
  // beside the shot counter, the text must not sit on the counter's line.
  void PhysicMove(float selfDestroyTime, std::function<void()> callback, float scoreTextMinY);
  void SetTargetPosition(int index, engine::Vec3 targetPosition, engine::Vec3 direction);
  void Collide();
  void ShowTrail();
  void HideTrail();
  void PlayAnim();
  void OnUserShootDone(const std::any& param);
  void ChangeTimeBubble();

 protected:
  void OnDisable() override;

 private:
  void SetIdentity(int type);
  void ShowSpecialSkeleton();
  void ShowNormalSkeleton(bool fromChange);
  void SetIdleAnimation(int id);
  // ---- the skeletons
  void ShowOnNormalSkeleton();
  void SetNormalSkin(int id);
  void SetIdle(const std::string& animation);
  void SetSkeletonTimeScale(float scale);
  void EnsureAnchors(std::size_t count, bool inactive);
  void RegisterBig(int id, bool fromChange);
  void FollowShootDoneRule();
  void Listen(bool on);
  void StopPhysics();
  void ReparentOutOfGrid();
  void ThrowImpulse(engine::Vec2 min, engine::Vec2 max);
  void SetOrders(int normal, int special);
  bool InView() const;
  void ShowScore(int score);
  engine::Routine FallRoutine();
  // Reports the end of the fall under way, if any, to whoever started it:
  // once, however the fall ends (landed, swept, disabled, reused).
  void EndFall();
  engine::Routine ThrowRoutine(float selfDestroyTime, std::function<void()> callback, float scoreTextMinY);
  engine::Routine Squash(engine::Vec2 landingSpeed);

  int index_ = -1;
  BaseBehaviour* behaviour_ = nullptr;
  int behaviourId_ = -1;
  int swipeId_ = -1;
  BubbleGridMatrix* bubbleGridMatrix_ = nullptr;
  BehaviourDictionary* behaviourDictionary_ = nullptr;
  Boundary* boundary_ = nullptr;
  float bubbleRadius_ = 0.25f;
  engine::RoutineId fallRoutine_ = 0;
  std::function<void()> fallDoneCb_;
  engine::Tween pushTweener_;
  engine::Node* trail_ = nullptr;
  std::vector<engine::Node*> childTransform_;
  int currentCollide_ = 0;
  int indexDogSprite_ = 0;
  engine::Vec2 forceAdd_{};
  bool isShowOnScreen_ = false;
  float maxTopPosition_ = 0.0f;
  int normalOrder_ = kGridOrderNormal;
  int specialOrder_ = kGridOrderSpecial;
  bool listening_ = false;
};

}  // namespace game
