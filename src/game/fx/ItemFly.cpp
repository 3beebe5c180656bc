/*
 * Flies pooled items (stars, dogs, bees, shot texts, shurikens) to a target and applies what their
 * arrival brings. For all but the shuriken, an Init function stores the item's data, Begin places
 * and activates it, and Launch starts a routine that waits on tweens or frames. A finished routine
 * clears doFlyRoutine before it calls Return, so that a CutShort set off by the return does not
 * stop the routine still running. Disabling the item or the player leaving the game goes through
 * CutShort instead, which stops the routine, kills the kept tweens and gives the item back. The
 * isInPool flag keeps an item from being returned twice.
 */
#include "game/fx/ItemFly.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundManager.h"
#include "game/bubbles/Bubble.h"
#include "game/core/Constants.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/fx/EffectsController.h"
#include "game/fx/SpawnItemFly.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/Gameplay.h"
#include "game/shooting/BubbleCannon.h"
#include "game/ui/GameplayPanel.h"

namespace game {
namespace {

constexpr engine::Rgba kOpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};
// How far a bee strays from its hive before it picks its target.
constexpr float kBeeHover = 0.75f;
// A shot text's arc peaks this high above the higher of its two ends.
constexpr float kTextApex = 0.25f;
constexpr engine::PathOptions kCurve{.type = engine::PathType::CatmullRom, .resolution = 10};
constexpr engine::PathOptions kLine{.type = engine::PathType::Linear, .resolution = 10};

engine::Vec3 Flat(engine::Vec2 p) { return {p.x, p.y, 0.0f}; }

}  // namespace

// Gives the point a curved flight bends through: the midpoint pushed half a unit along the
// perpendicular. (dx, -dx*dx/dy) is perpendicular as its dot product with (dx, dy) is zero. From
// (0,0) to (3,4) the midpoint is (1.5,2), the unit perpendicular (0.8,-0.6), the result (1.9,1.7).
engine::Vec2 ItemFly::GetCenterPoint(engine::Vec2 start, engine::Vec2 target) {
  const engine::Vec2 mid{(start.x + target.x) * 0.5f, (start.y + target.y) * 0.5f};
  const float dx = target.x - start.x;
  const float dy = target.y - start.y;
  if (dy == 0.0f) return mid;  // a level flight has no perpendicular of that form
  engine::Vec2 p{dx, -dx * dx / dy};
  const float length = std::sqrt(p.x * p.x + p.y * p.y);
  // A vertical flight has dx 0 and so a zero vector; it stays on the midpoint instead of dividing
  // by zero.
  p = length > 0.00001f ? engine::Vec2{p.x / length, p.y / length} : engine::Vec2{};
  return {mid.x + 0.5f * p.x, mid.y + 0.5f * p.y};
}

// Launch speed for an arc that peaks maxY above the higher end. Needs gravity.y below zero and
// maxY not negative. From (0,0) to (3,-3.75) with maxY 1.25 and gravity -10: vy is 5, the rise
// takes 0.5 s, the fall of 5 takes 1 s, so vx is 3 / 1.5 = 2.
engine::Vec2 ItemFly::GetVelocityByMaxPositionReach(engine::Vec2 start, engine::Vec2 end, float maxY,
                                                    engine::Vec2 gravity) {
  const float gy = gravity.y;
  const float apex = std::max(start.y, end.y) + maxY;
  const float vy = std::sqrt(-2.0f * gy * (apex - start.y));
  const float total = vy / -gy + std::sqrt(2.0f * (apex - end.y) / -gy);
  return {(end.x - start.x) / total, vy};
}

void ItemFly::OnCreate() { spawnItemFly = SpawnItemFly::Instance(); }

void ItemFly::OnStart() {
  if (!listening_) {
    EventDispatcherExtension::AddListener(EventID::User_Exit_Game, ActionCallback::Bind<&ItemFly::OnUserExit>(this));
    listening_ = true;
  }
  // The flag keeps the listeners from being added twice, which would report each strike twice.
  if (beeSkeleton != nullptr && !beeHooked_) {
    beeHooked_ = true;
    beeSkeleton->GetState().AddEventListener(
        [this](engine::TrackEntry&, const engine::AnimationEvent&) { OnBeeEvent(); });
    // Only the strike's own end counts: the flying loop ends a lap as it is replaced.
    beeSkeleton->GetState().AddCompleteListener([this](engine::TrackEntry& entry) {
      if (entry.AnimationName() == hitAnim) OnBeeEnd();
    });
  }
}

void ItemFly::OnDestroy() {
  if (listening_) {
    EventDispatcherExtension::RemoveListener(EventID::User_Exit_Game, ActionCallback::Bind<&ItemFly::OnUserExit>(this));
  }
}

void ItemFly::OnDisable() { CutShort(); }

// Pooled items still listen for the exit, so the idle ones are passed over here.
void ItemFly::OnUserExit() {
  if (!isInPool) CutShort();
}

// May be entered again from its own Return, when that disables the item: the routine id, the
// tweens and the callback are each cleared as they are used. BeeFlight does not call
// actionCallback itself; this is where it runs, after a full flight as well.
void ItemFly::CutShort() {
  if (doFlyRoutine != 0) {
    StopRoutine(doFlyRoutine);
    doFlyRoutine = 0;
  }
  for (const engine::Tween& t : tweeners) t.Kill(false);
  tweeners.clear();
  if (!isInPool) Return();
  animState = 0;
  // A bee's hive waits for every bee it sent; it hears of this one once.
  if (actionCallback) std::exchange(actionCallback, {})();
}

void ItemFly::Return() {
  // Set before the item is handed back, so that a CutShort on the way finds it already returned.
  isInPool = true;
  if (spawnItemFly != nullptr) {
    spawnItemFly->ReturnToPool(itemFlyType, *this);
  } else {
    GetNode().SetActive(false);
  }
}

// Flights are flat: only x and y are kept and z becomes 0.
void ItemFly::Begin(engine::Vec3 startPos, engine::Vec3 targetPos) {
  startPosition = {startPos.x, startPos.y};
  targetPosition = {targetPos.x, targetPos.y};
  GetNode().SetPosition(Flat(startPosition));
  isInPool = false;
  tweeners.clear();
  GetNode().SetActive(true);
}

void ItemFly::Launch(engine::Routine flight) { doFlyRoutine = StartRoutine(std::move(flight)); }

// Tweens of a flight go through here so that CutShort can kill them; the handle comes back so the
// caller can await it.
engine::Tween ItemFly::Keep(engine::Tween tween) {
  tweeners.push_back(tween);
  return tween;
}

// ---- star

void ItemFly::InitStar(engine::Vec3 startPos, engine::Vec3 targetPos, int index) {
  indexStar = index;
  Begin(startPos, targetPos);
  // A reused star still has the small details of its last landing, endScale and a faded light, so
  // both are reset.
  GetNode().SetLocalScale(startScale);
  if (lightBg != nullptr) lightBg->SetColour(kOpaqueWhite);
  Launch(StarFlight());
}

engine::Routine ItemFly::StarFlight() {
  engine::TweenManager& tweens = GetRuntime().Tweens();
  Keep(tweens.Scale(GetNode(), 1.0f, timeShow));
  // Counts from the same moment as the growing above, so timeWaitToFly includes timeShow.
  co_await engine::Seconds(timeWaitToFly);
  const engine::Tween move = Keep(tweens.Move(GetNode(), Flat(targetPosition), flyTime));
  Keep(tweens.Scale(GetNode(), endScale, flyTime));
  if (lightBg != nullptr) Keep(tweens.Fade(*lightBg, 0.0f, flyTime / 3.0f));
  co_await move;
  SoundManager::Play(SoundType::Star_hit);
  if (auto* panel = GameplayPanel::Instance()) panel->ShowStarAndEffect(indexStar);
  doFlyRoutine = 0;
  Return();
}

// ---- dog

void ItemFly::InitDog(int indexDogSprite, engine::Vec3 startPos, engine::Vec3 targetPos) {
  indexDogSprite_ = indexDogSprite;
  Begin(startPos, targetPos);
  if (dogIcon != nullptr && indexDogSprite >= 0 && indexDogSprite < static_cast<int>(dogSprites.size())) {
    dogIcon->SetRegion(dogSprites[static_cast<std::size_t>(indexDogSprite)]);
  }
  GetNode().SetLocalScale(startScale);
  if (lightBg != nullptr) lightBg->SetColour(kOpaqueWhite);
  Launch(DogFlight());
}

engine::Routine ItemFly::DogFlight() {
  engine::TweenManager& tweens = GetRuntime().Tweens();
  Keep(tweens.Scale(GetNode(), 1.0f, timeShow).OnComplete([this] {
    if (auto* fx = EffectsController::Instance()) fx->Play_SpawnDogEffect(GetNode().Position());
    // The light fades over what is left of the wait: with timeShow 0.5 and timeWaitToFly 1.2 it
    // takes 0.7 s and is gone as the dog sets off.
    if (lightBg != nullptr) Keep(GetRuntime().Tweens().Fade(*lightBg, 0.0f, timeWaitToFly - timeShow));
  }));
  co_await engine::Seconds(timeWaitToFly);
  const engine::Vec2 center = GetCenterPoint(startPosition, targetPosition);
  const std::array<engine::Vec3, 2> path{Flat(center), Flat(targetPosition)};
  const engine::Tween fly = Keep(tweens.Path(GetNode(), path, flyTime, kCurve));
  Keep(tweens.Scale(GetNode(), endScale, flyTime));
  co_await fly;
  // Reached only by a full flight; one cut short is stopped before it reports the dog.
  if (auto* panel = GameplayPanel::Instance()) panel->DogCollected();
  doFlyRoutine = 0;
  Return();
}

// ---- bee

void ItemFly::InitBee(engine::Vec3 startPos, Bubble& target, std::function<void()> callback) {
  targetBubble = &target;
  // Remembered so that Strike can tell whether the bubble has moved or been reused during the
  // flight.
  targetIndex = target.Index();
  actionCallback = std::move(callback);
  Begin(startPos, target.GetNode().Position());
  Launch(BeeFlight());
}

engine::Routine ItemFly::BeeFlight() {
  engine::TweenManager& tweens = GetRuntime().Tweens();
  engine::Random& random = GetRuntime().GetLookRandom();
  animState = 0;
  if (beeSkeleton != nullptr) beeSkeleton->GetState().SetAnimation(0, flyAnim, true);

  const float rx = random.Range(-kBeeHover, kBeeHover);
  const float ry = random.Range(-kBeeHover, kBeeHover);
  const engine::Vec2 hover{startPosition.x + rx, startPosition.y + ry};
  // For a bee endScale holds the facing: x is 1 when heading left and -1, mirrored, when heading
  // right.
  endScale.x = hover.x < startPosition.x ? 1.0f : -1.0f;
  GetNode().SetLocalScale(endScale);
  Keep(tweens.Move(GetNode(), Flat(hover), timeShow));
  co_await engine::Seconds(timeWaitToFly);

  const engine::Vec3 here = GetNode().Position();
  // The second leg starts from where the hover ended, so the facing and the curve are worked out
  // from there and not from the hive.
  startPosition = {here.x, here.y};
  endScale.x = targetPosition.x < startPosition.x ? 1.0f : -1.0f;
  GetNode().SetLocalScale(endScale);
  const engine::Vec2 center = GetCenterPoint(startPosition, targetPosition);
  const std::array<engine::Vec3, 2> path{Flat(center), Flat(targetPosition)};
  co_await Keep(tweens.Path(GetNode(), path, flyTime, kCurve));

  // The sting lands on the strike's event; without a strike to play it
  // lands at once, so the hive is never left waiting.
  engine::TrackEntry* strike =
      beeSkeleton != nullptr ? beeSkeleton->GetState().SetAnimation(0, hitAnim, false) : nullptr;
  if (strike != nullptr) {
    // 1 means the strike is playing. OnBeeEnd sets it back to 0 when hitAnim completes, which ends
    // the wait below.
    animState = 1;
    // A named wait: g++ 12 destroys a temporary awaiter with captures twice.
    const engine::Until strikeOver([this] { return animState == 0; });
    co_await strikeOver;
  } else {
    Strike();
  }
  doFlyRoutine = 0;
  Return();
}

// The listener hears events of any animation, so a bee already back in the pool must not sting.
void ItemFly::OnBeeEvent() {
  if (itemFlyType == ItemFlyType::Bee && !isInPool) Strike();
}

void ItemFly::OnBeeEnd() {
  if (animState == 1) animState = 0;
}

void ItemFly::Strike() {
  // Emptied on the first call, so a strike with several events stings once.
  Bubble* target = std::exchange(targetBubble, nullptr);
  if (target == nullptr) return;
  auto* grid = BubbleGridManager::Instance();
  BubbleGridMatrix* matrix = grid != nullptr ? grid->Matrix() : nullptr;
  // Another effect may have taken the bubble meanwhile, and the pool may have
  // handed it out again elsewhere: sting only what still sits where it was.
  if (matrix == nullptr || !target->IsActive() || target->Index() != targetIndex ||
      matrix->GetBubbleAt(targetIndex) != target) {
    return;
  }
  matrix->RemoveAndSweep(*target, SweepEffect::None);
}

// ---- text

void ItemFly::InitText(int value, engine::Vec3 startPos) {
  value_ = value;
  engine::Vec3 target = startPos;
  // Without a cannon the target is the start itself; TextFlight's loop then ends at once and the
  // value is still added.
  if (auto* cannon = BubbleCannon::Instance()) target = cannon->SwapButtonPosition();
  Begin(startPos, target);
  if (spriteRenderer != nullptr) {
    // -3, 3 and 5 have pictures 0, 1 and 2; any other value shows none, rather than the picture of
    // the item's last use.
    const int picture = value == -3 ? 0 : value == 3 ? 1 : value == 5 ? 2 : -1;
    spriteRenderer->SetRegion(picture >= 0 && picture < static_cast<int>(spritesText.size())
                                  ? spritesText[static_cast<std::size_t>(picture)]
                                  : std::string());
  }
  Launch(TextFlight());
}

engine::Routine ItemFly::TextFlight() {
  const engine::Vec2 gravity = GetRuntime().Physics().Gravity();
  const engine::Vec2 v = GetVelocityByMaxPositionReach(startPosition, targetPosition, kTextApex, gravity);
  const double startTime = GetRuntime().GetClock().Time();
  // Ends once the text has fallen to the target's height. Each frame's position is worked out from
  // the launch, not from the frame before, so the frame rate does not bend the arc.
  while (GetNode().Position().y > targetPosition.y) {
    co_await engine::NextFrame();
    const float t = static_cast<float>(GetRuntime().GetClock().Time() - startTime);
    GetNode().SetPosition({startPosition.x + v.x * t + 0.5f * gravity.x * t * t,
                           startPosition.y + v.y * t + 0.5f * gravity.y * t * t, 0.0f});
  }
  if (auto* gameplay = Gameplay::Instance()) gameplay->Session().AddBullet(value_);
  doFlyRoutine = 0;
  Return();
}

// ---- shuriken

void ItemFly::InitShuriken(const std::vector<engine::Vec3>& positions, float time) {
  // With no path the item is left as it was: not activated and not returned.
  if (positions.empty()) return;
  GetNode().SetPosition(positions.front());
  isInPool = false;
  tweeners.clear();
  GetNode().SetActive(true);
  // Not kept with the flight's tweens; a path left from a flight cut short
  // must not move the new one.
  engine::TweenManager& tweens = GetRuntime().Tweens();
  tweens.KillTarget(&GetNode());
  tweens.Path(GetNode(), positions, time, kLine).OnComplete([this] {
    // CutShort does not kill this path, as it is not among the kept tweens, so it can finish after
    // the item was disabled; the ending must not start then.
    if (IsActiveAndEnabled()) Launch(ShurikenEnd());
  });
}

engine::Routine ItemFly::ShurikenEnd() {
  co_await engine::Seconds(Constants::ANIM_SHURIKEN_EFFECT_TIME);
  doFlyRoutine = 0;
  if (!isInPool) Return();
}

}  // namespace game
