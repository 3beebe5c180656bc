/*
 * Carries one pooled bubble from placement to removal. Init caches the grid's helpers, SetData
 * places the bubble and gives it an identity, and ChangeBehaviour swaps that identity in place. It
 * leaves by being swept, falling, being thrown or taking its last hit, and each way ends with the
 * node going inactive, where OnDisable settles what is still pending. Plaster and time bubbles
 * also listen for finished shots and step through their levels. Looks and sounds go out over the
 * presentation bus, scores to the gameplay session.
 */
#include "game/bubbles/Bubble.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/core/Constants.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/PresentationBus.h"
#include "game/grid/Boundary.h"
#include "game/grid/BubbleGridExecutor.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/Gameplay.h"

namespace game {
namespace {

using B = BehaviourDictionary;

// Both ends are included.
bool InRange(int id, int from, int to) { return id >= from && id <= to; }
bool IsMinus3(int id) { return InRange(id, 20, 26); }
bool IsPlus3(int id) { return InRange(id, 30, 36); }
bool IsPlus5(int id) { return InRange(id, 1260, 1266); }
bool IsShotChanger(int id) { return IsMinus3(id) || IsPlus3(id) || IsPlus5(id); }
bool IsRope(int id) { return InRange(id, 1250, 1256); }
// The plaster ids are not one run: level 5 is 107 and levels 4 to 0 are 1301 to 1305.
bool IsPlaster(int id) { return id == B::TYPE_PLASTER_LEVEL_5 || InRange(id, 1301, 1305); }
bool IsSpine(int id) { return id == B::TYPE_SPINE_LEVEL_3 || id == 1306 || id == 1307; }
bool IsBig3(int id) { return id == B::TYPE_ICE_3 || id == B::TYPE_ICE_3_BREAK; }
bool IsBig7(int id) { return id == B::TYPE_ICE_7 || id == B::TYPE_ICE_7_BREAK; }

// The change in shots a kind announces when swept; 0 means it shows no text.
int ShotText(int id) {
  if (IsMinus3(id)) return -3;
  if (IsPlus3(id)) return 3;
  if (IsPlus5(id)) return 5;
  return 0;
}

// A bubble draws only for how it looks and moves off the grid, never for
// what the game decides.
engine::Random& Rng() { return engine::Runtime::Current().GetLookRandom(); }

}  // namespace

bool Bubble::IsActive() const { return GetNode().ActiveSelf(); }

// Without a grid or gameplay instance the cached pointers keep their earlier values, so later code
// tests them before use. The bubble ends inactive and waits for SetData.
void Bubble::Init() {
  if (auto* grid = BubbleGridManager::Instance()) {
    boundary_ = grid->WallBoundary();
    bubbleGridMatrix_ = grid->Matrix();
    if (bubbleGridMatrix_ != nullptr) {
      bubbleRadius_ = bubbleGridMatrix_->BubbleRadius();
      maxTopPosition_ = bubbleGridMatrix_->MaxTopPosition();
    }
  }
  if (auto* gameplay = Gameplay::Instance()) behaviourDictionary_ = &gameplay->Dictionary();
  GetNode().SetActive(false);
}

// ---- identity ------------------------------------------------------------------

void Bubble::SetIdentity(int type) {
  // Id, behaviour and colour family change together here. An unregistered id gives a null
  // behaviour, which callers have to test, and is its own family. Collide is the exception that
  // moves the id alone.
  behaviourId_ = type;
  behaviour_ = B::GetBehaviour(type, true);
  swipeId_ = B::GetSwipeId(type);
}

void Bubble::SetData(engine::Vec3 localPosition, engine::Vec3 localScale, int index, int type) {
  engine::Node& node = GetNode();
  // The fall of the last life is closed before anything is overwritten, so whoever waits for it
  // gets its callback first.
  if (fallRoutine_ != 0) {
    StopRoutine(fallRoutine_);
    fallRoutine_ = 0;
  }
  EndFall();
  // A pooled bubble can come back while a push or the squash of its last
  // life is still playing (tweens go on on an inactive node); a fresh bubble
  // must not be carried off by them.
  pushTweener_.Kill(false);
  GetRuntime().Tweens().KillTarget(&node);
  // A plaster or time bubble has to be seen afresh in each life before it starts counting.
  isShowOnScreen_ = false;
  SetOrders(kGridOrderNormal, kGridOrderSpecial);

  node.SetLocalScale(localScale);
  node.SetLocalPosition(localPosition);
  node.SetLocalRotation(0.0f);
  index_ = index;
  node.SetName("Bb-" + std::to_string(index));
  currentCollide_ = 0;

  // The aliases have no behaviour of their own, so they must become real ids before SetIdentity
  // looks them up.
  if (type == B::ALIAS_AIR) type = B::TYPE_AIR;
  if (type == B::ALIAS_AIR_DOG) type = B::TYPE_AIR_DOG;
  // The grid is called while this bubble already has its new place and index but still the
  // identity of its last life.
  if (type == B::TYPE_ROTATION_DOG) {
    if (auto* grid = BubbleGridManager::Instance()) grid->MoveAllBubbleToNewParent(*this);
  }

  SetIdentity(type);
  // The skeleton stands still until PlayAnim sets its speed back to 1.
  SetSkeletonTimeScale(0.0f);
  CancelInvoke("PlayAnim");

  float startDelayBound = 3.0f;
  if (behaviour_ != nullptr && behaviour_->IsSpecial()) {
    RegisterBig(type, false);
    // The counter is shared by all bubbles and runs 0, 1, 2, 0, so dogs placed one after another
    // take different skin sets. It has to stay below the number of dog skeletons the dictionary
    // loads.
    Gameplay::IndexDogUse = (Gameplay::IndexDogUse + 1) % 3;
    indexDogSprite_ = Gameplay::IndexDogUse;
    ShowSpecialSkeleton();
    startDelayBound = 3.5f;
  } else {
    ShowNormalSkeleton(false);
  }

  // Bubbles of a level start their idle at different moments, not in step.
  node.SetActive(true);
  Invoke("PlayAnim", Rng().Range(0.5f, startDelayBound), [this] { PlayAnim(); });
  FollowShootDoneRule();
}

// Keeps the node, the index, the hit count and the dog skin set; only the identity and what
// follows from it change. The shot rule runs last because it reads the new id.
void Bubble::ChangeBehaviour(int targetBehaviourId) {
  SetIdentity(targetBehaviourId);
  if (behaviour_ != nullptr && behaviour_->IsSpecial()) {
    RegisterBig(targetBehaviourId, true);
    ShowSpecialSkeleton();
  } else {
    ShowNormalSkeleton(true);
  }
  FollowShootDoneRule();
}

// On first placement each big ice, whole or cracked, takes its cells. On a change only the whole
// ones do, since a cracked one already holds them.
void Bubble::ShowNormalSkeleton(bool fromChange) {
  const int id = behaviourId_;
  ShowOnNormalSkeleton();
  if (!fromChange) {
    SetIdleAnimation(id);
    if (IsBig3(id)) {
      // The bubble itself and two anchors make up the three cells; the large ice below uses six
      // anchors for seven.
      EnsureAnchors(2, false);
      if (bubbleGridMatrix_ != nullptr) bubbleGridMatrix_->SetBubbleBig3(*this, childTransform_);
    } else if (IsBig7(id)) {
      EnsureAnchors(6, false);
      if (bubbleGridMatrix_ != nullptr) bubbleGridMatrix_->SetBubbleBig7(*this, childTransform_);
    }
    return;
  }
  // A change: a whole big ice gets its anchors (made inactive) and its cells;
  // a cracked one keeps what it has and only shows its setup pose.
  if (id == B::TYPE_ICE_3) {
    EnsureAnchors(2, true);
    if (bubbleGridMatrix_ != nullptr) bubbleGridMatrix_->SetBubbleBig3(*this, childTransform_);
  } else if (id == B::TYPE_ICE_7) {
    EnsureAnchors(6, true);
    if (bubbleGridMatrix_ != nullptr) bubbleGridMatrix_->SetBubbleBig7(*this, childTransform_);
  }
  if (id != B::TYPE_ICE_3_BREAK && id != B::TYPE_ICE_7_BREAK) SetIdleAnimation(id);
}

void Bubble::SetIdleAnimation(int id) {
  std::string name;
  switch (id) {
    case B::TYPE_BOLT: name = anim_electric_ball; break;
    case B::TYPE_FIRE: name = anim_fire_ball; break;
    case B::TYPE_HIVE: name = anim_to_ong; break;
    case B::TYPE_BLACK_HOLE: name = anim_black_hole; break;
    case B::TYPE_FISH: name = anim_fish; break;
    default: {
      // These kinds keep an empty animation name. The run 1301 to 1313 takes in the lower plaster
      // levels, the worn spines, the time steps, the cracked ices and the broken cloud; 20 to 27
      // takes in the rainbow as well as the minus 3 kinds. What is left, such as plain colours,
      // ropes and the shuriken, idles.
      const bool setupPoseOnly = InRange(id, 20, 27) || InRange(id, 30, 36) || IsPlus5(id) || InRange(id, 1301, 1313) ||
                                 id == B::TYPE_STEEL || id == B::TYPE_ICE || id == B::TYPE_METEORITE ||
                                 id == B::TYPE_PLASTER_LEVEL_5 || id == B::TYPE_BOMB || id == B::TYPE_SPINE_LEVEL_3 ||
                                 id == B::TYPE_AIR || id == B::TYPE_CLOUD_BALL || id == B::TYPE_ICE_3 ||
                                 id == B::TYPE_ICE_7 || id == B::TYPE_TIME_3;
      if (!setupPoseOnly) name = anim_idle;
    }
  }
  SetIdle(name);
}

// Anchors are made only when too few exist and are then kept for later lives. A bubble with two
// that is asked for six creates four more; one with six that is asked for two keeps all six.
void Bubble::EnsureAnchors(std::size_t count, bool inactive) {
  while (childTransform_.size() < count) {
    engine::Node& anchor = GetRuntime().CreateNode("Anchor-" + std::to_string(childTransform_.size()), &GetNode());
    // Only new anchors are switched off; those from an earlier call keep their state.
    if (inactive) anchor.SetActive(false);
    childTransform_.push_back(&anchor);
  }
  for (engine::Node* anchor : childTransform_) anchor->SetParent(&GetNode(), true);
}

// Only the dogs in big air bubbles, 207 and 206, take extra cells; other dogs pass through
// unchanged.
void Bubble::RegisterBig(int id, bool fromChange) {
  (void)fromChange;
  if (bubbleGridMatrix_ == nullptr) return;
  if (id == B::TYPE_AIR_DOG_3) {
    EnsureAnchors(2, false);
    bubbleGridMatrix_->SetBubbleBig3(*this, childTransform_);
  } else if (id == B::TYPE_AIR_DOG_7) {
    EnsureAnchors(6, false);
    bubbleGridMatrix_->SetBubbleBig7(*this, childTransform_);
  }
}

// The first level of a countdown starts listening and the last one stops. The levels between leave
// the state as it is, so a bubble placed directly at one of them does not count down.
void Bubble::FollowShootDoneRule() {
  if (behaviourId_ == B::TYPE_PLASTER_LEVEL_5 || behaviourId_ == B::TYPE_TIME_3) Listen(true);
  if (behaviourId_ == B::TYPE_PLASTER_LEVEL_0 || behaviourId_ == B::TYPE_TIME_0) Listen(false);
}

void Bubble::Listen(bool on) {
  // Keeps the bubble registered at most once, so a single finished shot cannot step it twice.
  if (on == listening_) return;
  listening_ = on;
  // Adding and removing build the callback from the same method and object, so that the dispatcher
  // can pair them.
  const auto callback = ActionCallback::Bind<&Bubble::OnUserShootDone>(this);
  if (on) {
    EventDispatcherExtension::AddListener(EventID::Shoot_Done, callback);
  } else {
    EventDispatcherExtension::RemoveListener(EventID::Shoot_Done, callback);
  }
}

void Bubble::PlayAnim() { SetSkeletonTimeScale(1.0f); }

void Bubble::SetOrders(int normal, int special) {
  normalOrder_ = normal;
  specialOrder_ = special;
  // The skeletons are what draws the bubble: the order has to reach them.
  if (normalSkeleton != nullptr) normalSkeleton->SetSortingOrder(normal);
  if (specialsSkeleton != nullptr) specialsSkeleton->SetSortingOrder(special);
}

// ---- leaving -------------------------------------------------------------------

void Bubble::ResetBubble() {
  if (fallRoutine_ != 0) StopRoutine(fallRoutine_);
  // Cleared before the node goes inactive. The EndFall after it covers a node that was already
  // inactive and so gets no OnDisable.
  fallRoutine_ = 0;
  GetNode().SetActive(false);
  EndFall();
}

void Bubble::OnDisable() {
  // Routines stop with the component; what else it started stops here. A
  // fall cut short (a turning grid sweeping the bubble off a wall) still
  // ends: the win waits for every fall to report.
  fallRoutine_ = 0;
  EndFall();
  StopPhysics();
  // A bubble back in the pool must not go on counting shots.
  Listen(false);
  CancelInvoke();
}

void Bubble::StopPhysics() {
  if (bubbleRigidbody == nullptr) return;
  // Reverses what ThrowImpulse switches on, so the physics no longer moves the node.
  bubbleRigidbody->SetDynamic(false);
  bubbleRigidbody->SetSimulated(false);
}

void Bubble::ShowScore(int score) { PresentationBus::ShowScoreText(swipeId_, score, GetNode().Position()); }

void Bubble::Sweep(SweepEffect sweepEffect) {
  // Several effects can reach the same bubble. The first one deactivates it, so the score and the
  // rescued dog count once.
  if (!IsActive()) return;
  engine::Node& node = GetNode();
  const engine::Vec3 position = node.Position();
  node.SetActive(false);

  ShowScore(Constants::SCORE_BUBBLE_SWEEP);
  // The first argument counts swept bubbles and the second fallen ones; FallRoutine passes 0 and
  // 1.
  if (auto* gameplay = Gameplay::Instance()) gameplay->Session().UpdateScore(1, 0);

  const int id = behaviourId_;
  if (behaviour_ != nullptr && behaviour_->IsSpecial()) {
    if (bubbleGridMatrix_ != nullptr) bubbleGridMatrix_->SpecialBubbleCollected();
    PresentationBus::RescueDog(indexDogSprite_, position);
    if (bubbleGridMatrix_ != nullptr) {
      // A dog in a big air bubble gives back its extra cells, just as the big ices do below.
      if (id == B::TYPE_AIR_DOG_7) bubbleGridMatrix_->ClearBubbleBig7(*this);
      if (id == B::TYPE_AIR_DOG_3) bubbleGridMatrix_->ClearBubbleBig3(*this);
    }
  }

  // A big ice leaves all its cells whatever look it goes with; a burnt one
  // left behind would swallow the next shot.
  if (bubbleGridMatrix_ != nullptr) {
    if (IsBig3(id)) bubbleGridMatrix_->ClearBubbleBig3(*this);
    if (IsBig7(id)) bubbleGridMatrix_->ClearBubbleBig7(*this);
  }

  auto sweepFx = [&] { PlaySweepEffect(position); };
  if (sweepEffect == SweepEffect::Fire) {
    // Fire replaces the effect and sound of the kind it burns. Only shot changers keep their pop
    // on top of it.
    PresentationBus::PlayEffect({.kind = EffectKind::Fire, .position = position, .node = node.Parent()});
    if (IsShotChanger(id)) {
      sweepFx();
      PresentationBus::PlaySound(SoundType::Bubble_bounce);
    }
  } else if (InRange(id, 0, 6)) {
    sweepFx();
    // A plain colour makes its own sound only when the shuriken takes it; other sweeps of it are
    // silent here.
    if (sweepEffect == SweepEffect::Shuriken) PresentationBus::PlaySound(SoundType::Bubblepop_1);
  } else if (IsShotChanger(id)) {
    sweepFx();
    PresentationBus::PlaySound(SoundType::Bubble_bounce);
  } else if (id == B::TYPE_RAINBOW) {
    PresentationBus::PlayEffect(EffectKind::Rainbow, position);
    PresentationBus::PlaySound(SoundType::Booster_color_pop);
  } else if (id == B::TYPE_SHURIKEN) {
    PresentationBus::PlayEffect(EffectKind::Shuriken, position);
    PresentationBus::PlaySound(SoundType::Booster_phitieu_pop);
  } else if (id == B::TYPE_BOLT) {
    PresentationBus::PlayEffect(EffectKind::Bolt, position);
    PresentationBus::PlaySound(SoundType::Bolt);
  } else if (id == B::TYPE_STEEL) {
    PresentationBus::PlayEffect(EffectKind::Steel, position);
    PresentationBus::PlaySound(SoundType::Ice_impact_heavy_1);
  } else if (id == B::TYPE_ICE) {
    PresentationBus::PlaySound(SoundType::Ice_detroy);
  } else if (id == B::TYPE_METEORITE) {
    PresentationBus::PlayEffect(EffectKind::Meteorite, position);
    PresentationBus::PlaySound(SoundType::Bubble_rock_destroyed);
  } else if (IsPlaster(id)) {
    PresentationBus::PlayEffect(EffectKind::PlasterBubbleExplosion, position);
  } else if (id == B::TYPE_FIRE) {
    PresentationBus::PlayEffect(EffectKind::Bomb, position);
    PresentationBus::PlaySound(SoundType::Burn);
  } else if (id == B::TYPE_BOMB) {
    PresentationBus::PlayEffect(EffectKind::Bomb, position);
    PresentationBus::PlaySound(SoundType::Bomb_3x3);
  } else if (id == B::TYPE_HIVE) {
    PresentationBus::PlayEffect(EffectKind::HiveExplosion, position);
    PresentationBus::PlaySound(SoundType::Bomb_3x3);
  } else if (IsSpine(id)) {
    PresentationBus::PlayEffect(EffectKind::SpineExplosion, position);
    PresentationBus::PlaySound(SoundType::Garock);
  } else if (id == B::TYPE_AIR) {
    PresentationBus::PlayEffect(EffectKind::AirBubble, position);
    PresentationBus::PlaySound(SoundType::White_bubble_pop);
  } else if (IsBig3(id) || IsBig7(id)) {
    // Its cells were freed above, with its own effect and sound.
  } else if (IsRope(id)) {
    PresentationBus::PlayEffect(EffectKind::Rope, position);
  } else {
    sweepFx();
    PresentationBus::PlaySound(SoundType::Bubble_bounce);
  }

  // A burnt shot changer changes the shots too.
  if (const int shots = ShotText(id); shots != 0) {
    PresentationBus::SpawnText(shots, position);
  }
}

void Bubble::ReparentOutOfGrid() {
  auto* grid = BubbleGridManager::Instance();
  // While the grid rotates the bubble keeps its parent.
  if (grid == nullptr || grid->IsGridRotation()) return;
  // Out from under the grid root, so a scroll no longer carries it.
  GetNode().SetParent(grid->GetNode().Parent(), true);
}

void Bubble::ThrowImpulse(engine::Vec2 min, engine::Vec2 max) {
  if (bubbleRigidbody == nullptr) return;
  // The body is switched on before the impulses, because a body that is static or not simulated
  // would not take them.
  bubbleRigidbody->SetSimulated(true);
  bubbleRigidbody->SetDynamic(true);
  // The minimum and maximum describe one side only, and the random sign mirrors the throw to the
  // left or right.
  const float side = Rng().Range(0, 2) == 0 ? -1.0f : 1.0f;
  forceAdd_.x = side * Rng().Range(min.x, max.x);
  forceAdd_.y = Rng().Range(min.y, max.y);
  bubbleRigidbody->AddImpulse(forceAdd_);
  const float torque = Rng().Range(torqueAdd.x, torqueAdd.y);
  // The spin takes the opposite sign to the sideways push: thrown left it gets the torque as
  // drawn, thrown right its negative.
  bubbleRigidbody->AddTorqueImpulse(forceAdd_.x < 0.0f ? torque : -torque);
}

void Bubble::Fall(std::function<void()> fallDoneCb) {
  if (!IsActive()) {
    // An inactive bubble has nothing to drop, but its caller may be counting falls, so it reports
    // at once.
    if (fallDoneCb) fallDoneCb();
    return;
  }
  if (fallRoutine_ != 0) StopRoutine(fallRoutine_);
  fallRoutine_ = 0;
  // A second fall first reports the end of the one it replaces; storing the new callback before
  // this would lose the old one.
  EndFall();
  pushTweener_.Kill(false);
  SetOrders(kFallingOrder, kFallingOrder);
  fallDoneCb_ = std::move(fallDoneCb);
  fallRoutine_ = StartRoutine(FallRoutine());
}

void Bubble::EndFall() {
  // Taken out first: the callback may start a new fall of this bubble.
  std::function<void()> done = std::move(fallDoneCb_);
  // A moved-from function has no guaranteed state, so it is emptied by hand. This makes each
  // callback run at most once.
  fallDoneCb_ = nullptr;
  if (done) done();
}

// Throws the bubble, waits frame by frame until it is at or below the bottom, squashes normal
// kinds, then plays the landing effect, scores and deactivates the node. Cutting it short skips
// the effect and the score, but OnDisable still reports the end.
engine::Routine Bubble::FallRoutine() {
  // A falling plaster or time bubble must not step on when the next shot ends.
  Listen(false);
  ReparentOutOfGrid();
  ThrowImpulse(forceAddMin, forceAddMax);

  engine::Node& node = GetNode();
  // Without a boundary the bottom lies so far down that the bubble practically never lands.
  const float bottom = boundary_ != nullptr ? boundary_->BoundaryBot() : -1e9f;
  engine::Vec3 current = node.Position();
  engine::Vec3 previous = current;
  for (;;) {
    // Keeps the last two positions, whose difference gives the landing speed. If the loop ends on
    // its first pass they are equal and the speed is zero.
    previous = current;
    current = node.Position();
    if (current.y <= bottom) break;
    co_await engine::NextFrame{};
  }

  node.SetLocalRotation(0.0f);
  StopPhysics();

  const int id = behaviourId_;
  if (B::IsNormalBubble(id)) {
    const float dt = GetRuntime().GetClock().DeltaTime();
    // A fifth of the landing speed, with y turned positive for downward motion. Moving 0.1 across
    // and 0.2 down in 0.02 seconds gives (1, 2).
    const engine::Vec2 speed =
        dt > 0.0f ? engine::Vec2{(current.x - previous.x) / dt / 5.0f, (current.y - previous.y) / dt / -5.0f}
                  : engine::Vec2{};
    // A bubble that starts falling at or below the bottom has no landing
    // speed to squash with.
    if (speed.y > 0.0f) co_await Squash(speed);
  }

  const engine::Vec3 position = node.Position();
  if (id == B::TYPE_STEEL) {
    PresentationBus::PlayEffect(EffectKind::Steel, position);
    PresentationBus::PlaySound(SoundType::Ice_impact_heavy_1);
  } else if (id == B::TYPE_METEORITE) {
    PlaySweepEffect(position);
    PresentationBus::PlaySound(SoundType::Bubble_rock_destroyed);
  } else if (IsPlaster(id)) {
    PresentationBus::PlayEffect(EffectKind::PlasterBubbleExplosion, position);
  } else if (IsSpine(id)) {
    PresentationBus::PlayEffect(EffectKind::SpineExplosion, position);
    PresentationBus::PlaySound(SoundType::Garock);
  } else if (id == B::TYPE_AIR) {
    PresentationBus::PlayEffect(EffectKind::AirBubble, position);
    PresentationBus::PlaySound(SoundType::White_bubble_pop);
  } else if (IsBig3(id)) {
    // The big ice gives back its cells here and shows no landing effect of its own.
    if (bubbleGridMatrix_ != nullptr) bubbleGridMatrix_->ClearBubbleBig3(*this);
  } else if (IsBig7(id)) {
    if (bubbleGridMatrix_ != nullptr) bubbleGridMatrix_->ClearBubbleBig7(*this);
  } else if (IsRope(id)) {
    PresentationBus::PlayEffect(EffectKind::Rope, position);
    PlaySweepEffect(position);
  } else {
    PlaySweepEffect(position);
    PresentationBus::PlaySound(SoundType::Bubble_bounce);
  }

  ShowScore(Constants::SCORE_BUBBLE_FALL);
  if (auto* gameplay = Gameplay::Instance()) gameplay->Session().UpdateScore(0, 1);
  // Cleared before the end is reported, so a callback that reuses this bubble does not try to stop
  // the routine it is running in.
  fallRoutine_ = 0;
  node.SetActive(false);  // reports the end through OnDisable
  EndFall();              // ... or here, when the node was already inactive
}

std::array<Bubble::SquashStep, 3> Bubble::SquashSteps(float k, float r, float s, engine::Vec2 v) {
  const float b = r * (1.0f - k);
  const float slope = v.x / v.y;
  return {{
      {k * s, {b * slope, -b}, b / v.y},                               // squash
      {(2.0f - k) * s, {2.0f * b * slope, 2.0f * b}, 2.0f * b / v.y},  // rebound
      {0.75f * s, {b * slope, 2.0f * b}, b / v.y},                     // settle
  }};
}

engine::Routine Bubble::Squash(engine::Vec2 v) {
  engine::Node& node = GetNode();
  auto& tweens = GetRuntime().Tweens();
  const float k = Rng().Range(0.7f, 0.8f);
  // The scale is read once, before the first tween, so the steps do not compound. The last one
  // leaves the bubble flattened until SetData sets its scale again.
  for (const SquashStep& step : SquashSteps(k, bubbleRadius_, node.LocalScale().y, v)) {
    // The moves are relative, so each step starts from where the one before it ended.
    const engine::Vec3 p = node.Position();
    tweens.ScaleY(node, step.scaleY, step.duration);
    // Only the move is awaited; the scale tween started beside it has the same duration.
    co_await tweens.Move(node, {p.x + step.move.x, p.y + step.move.y, 0.0f}, step.duration);
  }
}

void Bubble::PhysicMove(float selfDestroyTime, std::function<void()> callback) {
  // With no lower limit, the score text appears at the bubble's own height.
  PhysicMove(selfDestroyTime, std::move(callback), -std::numeric_limits<float>::infinity());
}

void Bubble::PhysicMove(float selfDestroyTime, std::function<void()> callback, float scoreTextMinY) {
  // The routine's handle is not kept, so a later Fall does not stop it; it ends by itself or with
  // the component.
  StartRoutine(ThrowRoutine(selfDestroyTime, std::move(callback), scoreTextMinY));
}

engine::Routine Bubble::ThrowRoutine(float selfDestroyTime, std::function<void()> callback, float scoreTextMinY) {
  ReparentOutOfGrid();
  ThrowImpulse(forceAddMin1, forceAddMax1);
  engine::Node& node = GetNode();
  const float bottom = boundary_ != nullptr ? boundary_->BoundaryBot() : -1e9f;
  float elapsed = 0.0f;
  // Ends at the time limit or at the bottom, whichever comes first. A time of zero ends it without
  // waiting a frame.
  while (elapsed < selfDestroyTime && node.Position().y > bottom) {
    elapsed += GetRuntime().GetClock().DeltaTime();
    co_await engine::NextFrame{};
  }
  node.SetLocalRotation(0.0f);
  StopPhysics();
  const engine::Vec3 position = node.Position();
  // Routines stop with the component, so nothing after this line may wait for another frame.
  node.SetActive(false);
  // In the plain style, whatever the bubble's colour: the bonus bubbles pop
  // close together, and a plain 500 joins the one still showing into one
  // total where 500s of several colours would pile up into a "5000".
  PresentationBus::ShowScoreText(kPlainScoreText, Constants::SCORE_TURN_REMAINING,
                                 {position.x, std::max(position.y, scoreTextMinY), position.z});
  if (auto* gameplay = Gameplay::Instance()) gameplay->Session().UpdateEndBallScore(1);
  PlaySweepEffect(position);
  PresentationBus::PlaySound(SoundType::Bubble_bounce);
  if (callback) callback();
}

// ---- on the grid ---------------------------------------------------------------

void Bubble::Push(engine::Vec3 d, float timePush) {
  // Two pushes at once would pull the node along different paths.
  pushTweener_.Kill(false);
  const engine::Vec3 p = GetNode().LocalPosition();
  pushTweener_ = GetRuntime()
                     .Tweens()
                     .LocalPath(GetNode(), {p, p + d * 0.15f, p - d * 0.1f, p + d * 0.05f, p + d * 0.025f, p}, timePush)
                     .OnComplete([this] { pushTweener_ = {}; });
}

// Gives a shot its cell: index, name and world position. On a rotating grid the bubble is also set
// upright, and the grid is told where and from which direction it was hit.
void Bubble::SetTargetPosition(int index, engine::Vec3 targetPosition, engine::Vec3 direction) {
  index_ = index;
  GetNode().SetName("Bb-" + std::to_string(index));
  GetNode().SetPosition(targetPosition);
  auto* grid = BubbleGridManager::Instance();
  if (grid != nullptr && grid->IsGridRotation()) {
    GetNode().SetLocalRotation(0.0f);
    grid->Rotation(targetPosition, direction);
  }
}

void Bubble::Collide() {
  // Hits beyond the last one are ignored, so the bubble is scored and removed once.
  if (currentCollide_ >= MAX_COLLIDE) return;
  ++currentCollide_;
  PresentationBus::PlayEffect(EffectKind::SpineExplosion, GetNode().Position());
  PresentationBus::PlaySound(SoundType::Garock);
  if (currentCollide_ < MAX_COLLIDE) {
    // Only the id moves on: behaviour and colour family stay those of 129.
    behaviourId_ = currentCollide_ == 1 ? B::TYPE_SPINE_LEVEL_2 : B::TYPE_SPINE_LEVEL_1;
    // Only the skin is changed. Going through ChangeBehaviour would look up a new behaviour as
    // well.
    SetNormalSkin(behaviourId_);
    return;
  }
  // Deactivated before the grid removes it, so a sweep reaching it during the removal finds it
  // inactive and does not score it again.
  GetNode().SetActive(false);
  ShowScore(Constants::SCORE_BUBBLE_SWEEP);
  if (auto* gameplay = Gameplay::Instance()) gameplay->Session().UpdateScore(1, 0);
  // The landing that brought the hit ends the turn; ending it here as well
  // would count the shot twice.
  if (auto* grid = BubbleGridManager::Instance()) grid->Remove(*this);
}

void Bubble::ShowTrail() {
  // The bus hands back the trail it attached, which is kept so that HideTrail can return that same
  // one.
  trail_ = PresentationBus::PlayEffect({.kind = EffectKind::TrailBubbleShot, .node = &GetNode(), .index = behaviourId_})
               .trail;
}

void Bubble::HideTrail() {
  if (trail_ == nullptr) return;
  PresentationBus::PlayEffect({.kind = EffectKind::ReturnTrail, .node = trail_, .index = behaviourId_});
  // Forgotten once returned, so a second call does nothing.
  trail_ = nullptr;
}

// ---- counting down -------------------------------------------------------------

void Bubble::PlaySweepEffect(engine::Vec3 position) const {
  // The pop shows the colour of what went; kinds without a colour pop plain.
  const int colour = SwipeId() >= 0 && SwipeId() <= 6 ? SwipeId() : -1;
  PresentationBus::PlayEffect({.kind = EffectKind::Sweep, .position = position, .colour = colour});
}

bool Bubble::InView() const {
  // The HUD's marker, as it is now: a window may have changed shape since Init.
  const float top = bubbleGridMatrix_ != nullptr ? bubbleGridMatrix_->MaxTopPosition() : maxTopPosition_;
  // The whole bubble has to be below the marker: at height 4.5 with radius 0.4 it reaches 4.9,
  // which is in view under a top of 5.
  return GetNode().Position().y + bubbleRadius_ <= top;
}

// Moves a plaster or time bubble on by at most one level per finished shot. Kinds without a
// countdown fall through to the default.
void Bubble::OnUserShootDone(const std::any& param) {
  (void)param;
  switch (behaviourId_) {
    case B::TYPE_PLASTER_LEVEL_5:
      // The shot after which the bubble is first seen only sets the flag, and the countdown starts
      // with the next one. From then on a plaster counts whether it is in view or not.
      if (isShowOnScreen_) {
        ChangeBehaviour(B::TYPE_PLASTER_LEVEL_4);
      } else {
        isShowOnScreen_ = InView();
      }
      break;
    case B::TYPE_PLASTER_LEVEL_4: ChangeBehaviour(B::TYPE_PLASTER_LEVEL_3); break;
    case B::TYPE_PLASTER_LEVEL_3: ChangeBehaviour(B::TYPE_PLASTER_LEVEL_2); break;
    case B::TYPE_PLASTER_LEVEL_2: ChangeBehaviour(B::TYPE_PLASTER_LEVEL_1); break;
    case B::TYPE_PLASTER_LEVEL_1: {
      // Reaching level 0 also ends the listening, through FollowShootDoneRule.
      ChangeBehaviour(B::TYPE_PLASTER_LEVEL_0);
      if (bubbleGridMatrix_ == nullptr) break;
      const auto& below = bubbleGridMatrix_->GetAllBubblesBelow(index_);
      if (below.empty()) break;
      Bubble& next = *below.front();
      // Read before the change below, which replaces the behaviour that tells whether it was a
      // dog.
      const bool wasSpecial = next.Behaviour() != nullptr && next.Behaviour()->IsSpecial();
      PresentationBus::PlayEffect({.kind = EffectKind::Plaster, .bubble = &next});
      // The plaster passes to the first bubble below, which starts its own countdown from level 5.
      next.ChangeBehaviour(B::TYPE_PLASTER_LEVEL_5);
      // A dog covered by plaster loses the game.
      if (wasSpecial) {
        if (auto* grid = BubbleGridManager::Instance(); grid != nullptr && grid->Executor() != nullptr) {
          grid->Executor()->ShowGameOver();
        }
      }
      break;
    }
    case B::TYPE_TIME_3:
      if (isShowOnScreen_) {
        // Unlike a plaster, a time bubble pauses at each step while it is out of view.
        if (InView()) ChangeBehaviour(B::TYPE_TIME_2);
      } else {
        isShowOnScreen_ = InView();
      }
      break;
    case B::TYPE_TIME_2:
      if (InView()) ChangeBehaviour(B::TYPE_TIME_1);
      break;
    case B::TYPE_TIME_1:
      if (!InView()) break;
      ChangeBehaviour(B::TYPE_TIME_0);
      PresentationBus::SpawnText(-3, GetNode().Position());
      // Stays marked until ChangeTimeBubble takes the mark back a second later.
      if (auto* grid = BubbleGridManager::Instance()) grid->MarkAsShot(true);
      Invoke("ChangeTimeBubble", 1.0f, [this] { ChangeTimeBubble(); });
      break;
    default: break;
  }
}

void Bubble::ChangeTimeBubble() {
  // The bubble may have become another kind during the delay, and then it must not be turned back
  // into a time bubble.
  if (behaviourId_ != B::TYPE_TIME_0) return;
  // Starts the cycle again and listens again. The bubble still counts as seen, so the next
  // finished shot can step it at once.
  ChangeBehaviour(B::TYPE_TIME_3);
  if (auto* grid = BubbleGridManager::Instance()) grid->MarkAsShot(false);
}

}  // namespace game
