#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/core/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Graphic;
class Node;
class SkeletonAnimation;
class SpriteRenderer;
class TrackEntry;
struct AnimationEvent;
}  // namespace engine

namespace game {

class BehaviourDictionary;

// The helper beside the cannon on the later levels. Its heart gauge fills as
// the player shoots; after 14 shots it holds a booster (fire ball, rainbow or
// shuriken) as a ball in its wing. A tap (through an interstitial unless the
// booster is free) makes it throw the ball to the cannon, which loads it as
// the next shot. Each level starts with it charged at once.
class CharacterSupport : public engine::Component {
 public:
  enum class AnimationState { Idle = 0, Action = 1 };

  // The character appears from this level id on (players see it as 16).
  static constexpr int kFirstLevel = 15;
  // Seconds the gauge takes to fill when a level starts, and the ball's pop.
  static constexpr float kChargeTime = 0.5f;
  static constexpr float kBallPopTime = 0.2f;

  static CharacterSupport* Instance() { return instance_; }
  // The bubble id of a booster: 1 fire ball, 2 rainbow, 3 shuriken; 0 otherwise.
  static int BoosterId(int supportType);

  // ---- set when the scene is built
  // The tap target over the character; enabled only while a booster is ready.
  engine::Graphic* boxCollider = nullptr;
  engine::SkeletonAnimation* skeletonCharacter = nullptr;
  // The booster ball, skinned like a bubble.
  engine::SkeletonAnimation* skeletonBall = nullptr;
  std::string idleAnim = "idle";
  std::string actionAnim = "throw";
  // The glow while a booster is ready.
  engine::Node* light = nullptr;
  // The gauge: its width is the fill.
  engine::SpriteRenderer* fullHeart = nullptr;
  float minHeartValue = 0.0f;
  float maxHeartValue = 1.0f;
  // Seconds of one gauge step.
  float maxRunCollectTime = 0.75f;
  // Where the ball's skins come from; the game's dictionary when null.
  BehaviourDictionary* behaviourDictionary = nullptr;

  // ---- operations
  // Charges the character at once; 0 draws the booster, 1 to 3 gives that one free.
  void StartNewGame(int supportId);
  void Click_UseSupport();
  // Empties the gauge (a new level, or after a throw); hides the character below kFirstLevel.
  void ResetSupport(const std::any& param);
  void OnUserShoot(const std::any& param);
  void OnGameover(const std::any& param);
  void OnAnimationStateComplete(engine::TrackEntry& entry);
  void OnEventAnimation(engine::TrackEntry& entry, const engine::AnimationEvent& event);

  // ---- state, for the tutorial and tests
  AnimationState GetAnimationState() const { return animationState; }
  int TotalBubbleShooted() const { return totalBubbleShooted; }
  int SupportType() const { return supportType; }
  bool IsFreeSupport() const { return isFreeSupport; }
  bool IsColliderEnabled() const;
  float GaugeWidth() const;
  bool IsBallShown() const;
  bool IsLightShown() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void SetUpOnce();
  void StopGauge();
  void SetGaugeWidth(float width);
  void SetCollider(bool enabled);
  void ShowBall(bool shown);
  void ShowLight(bool shown);
  void SkinBall(int id);
  int DrawSupportType();
  // Light, sound and tap target: the booster can be used.
  void BecomeReady();
  bool CanUse() const;
  void OnInterstitialReward();
  void Throw();
  void ReleaseBall();
  void FinishThrow();

  engine::Routine GaugeRoutine();
  engine::Routine StartRoutineCharge(int supportId);
  engine::Routine AnimateGauge(float from, float to, float duration);
  engine::Routine BallPop();

  static CharacterSupport* instance_;

  AnimationState animationState = AnimationState::Idle;
  int totalBubbleShooted = 0;
  engine::RoutineId gaugeRoutine = 0;
  int supportType = 0;
  bool isFreeSupport = false;
  engine::Vec3 skeletonBallStartScale{1.0f, 1.0f, 1.0f};
  // Where the ball rests; every pop ends there, even after one was cut short.
  engine::Vec3 skeletonBallRestPosition{};
  bool setUp_ = false;
  // The throw hands the ball over once.
  bool ballReleased_ = false;
  // What the ad callbacks hold: they may come after this component is gone.
  std::shared_ptr<CharacterSupport*> self_;
};

}  // namespace game
