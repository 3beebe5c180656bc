/*
 * Plays particle effects and bubble trails from pools, with no new node made while an idle one is
 * queued. Requests come over the bus to OnPlayEffect or by direct call; each one-shot function
 * only picks a template, a lifetime and a parent and hands them to Play. Play takes or makes an
 * instance, sets it up while inactive, activates it and starts ReturnAfter, which queues it again
 * under its template's name. Trails have no timer: they are queued by type id and stay out until
 * ReturnTrailToPool is called. A bomb also shakes the camera, and the shake's handle is kept so
 * that the next bomb can end it first.
 */
#include "game/fx/EffectsController.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Shake.h"
#include "game/bubbles/Bubble.h"
#include "game/core/EffectRequest.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/render/ChangeSizeCamera.h"

namespace game {

EffectsController* EffectsController::instance_ = nullptr;

void EffectsController::OnCreate() {
  instance_ = this;
  EventDispatcherExtension::AddListener(EventID::Play_Effect,
                                        ActionCallback::Bind<&EffectsController::OnPlayEffect>(this));
  // From the game's seed without drawing from it.
  shakeRandom_.Seed(GetRuntime().GetRandom().SeedValue() ^ 0xB0B5B0B5ull);
}

void EffectsController::OnDestroy() {
  EventDispatcherExtension::RemoveListener(EventID::Play_Effect,
                                           ActionCallback::Bind<&EffectsController::OnPlayEffect>(this));
  // A newer controller may have taken instance_ over already; clearing it then would make that one
  // ignore every request.
  if (instance_ == this) instance_ = nullptr;
}

void EffectsController::OnPlayEffect(const std::any& param) {
  // The latest pool plays, as one scene's is replaced by the next one's.
  if (instance_ != this) return;
  // The pointer form of any_cast gives null for another type instead of throwing. The payload has
  // to be exactly an EffectRequest*, and it is a pointer so that a result can be written back into
  // the sender's request.
  auto* const* found = std::any_cast<EffectRequest*>(&param);
  if (found == nullptr || *found == nullptr) return;
  EffectRequest& r = **found;
  const engine::Vec3 p = r.position;
  // Kinds that play on a node or bubble are dropped when the request carries none. Fire is the
  // exception: with a null node it plays under the controller.
  switch (r.kind) {
    case EffectKind::Sweep: Play_SweepEffect(p, r.colour); break;
    case EffectKind::SpineExplosion: Play_SpineExplosionEffect(p); break;
    case EffectKind::Fire: Play_FireEffect(r.node, p); break;
    case EffectKind::Bolt: Play_BoltEffect(p); break;
    case EffectKind::Ice: Play_IceEffect(p); break;
    case EffectKind::Meteorite: Play_MeteoriteEffect(p); break;
    case EffectKind::Shuriken: Play_ShurikenEffect(p); break;
    case EffectKind::Bomb: Play_BombEffect(p); break;
    case EffectKind::UnknowBubble:
      if (r.node != nullptr) Play_UnknowBubbleEffect(*r.node);
      break;
    case EffectKind::BallImpact:
      if (r.node != nullptr) Play_BallImpactEffect(*r.node, r.index);
      break;
    case EffectKind::ActiveTwoSubBullet: Play_ActiveTwoSubBulletEffect(p); break;
    case EffectKind::Rainbow: Play_RainbowEffect(p); break;
    case EffectKind::AirBubble: Play_AirBubbleEffect(p); break;
    case EffectKind::Steel: Play_SteelEffect(p); break;
    case EffectKind::HiveExplosion: Play_HiveExplosionEffect(p); break;
    case EffectKind::Pollute:
      if (r.bubble != nullptr) Play_PolluteEffect(*r.bubble);
      break;
    case EffectKind::Paint:
      if (r.bubble != nullptr) Play_PaintEffect(*r.bubble);
      break;
    case EffectKind::Rope: Play_RopeEffect(p); break;
    case EffectKind::Plaster:
      if (r.bubble != nullptr) Play_PlasterEffect(*r.bubble);
      break;
    case EffectKind::PlasterBubbleExplosion: Play_PlasterBubbleExplosion(p); break;
    case EffectKind::TrailBubbleShot:
      // The sender reads its trail from the request after the dispatch; it is null when the id has
      // no trail.
      if (r.node != nullptr) r.trail = Play_TrailBubbleShotEffect(*r.node, r.index);
      break;
    case EffectKind::ReturnTrail:
      // Here node is the trail itself, not the bubble it followed.
      if (r.node != nullptr) ReturnTrailToPool(*r.node, r.index);
      break;
  }
}

// The pool is keyed by the template's name, so two templates of one name would share instances.
// The delay is the whole time on show, counted from activation: a bomb's instance is queued again
// after 2 seconds.
void EffectsController::Play(const engine::Prefab& effect, engine::Vec3 position, float delay, engine::Node* parent,
                             const std::function<void(engine::Node&)>& dress) {
  engine::Node* instance = nullptr;
  auto& queue = effectsInPool[effect.Name()];
  if (!queue.empty()) {
    instance = queue.front();
    queue.pop_front();
  } else {
    instance = &effect.Instantiate(GetNode().Tree(), &GetNode());
    // Templates set their parts up after adding them; a fresh copy waits
    // inactive so that its activation below, with everything in place, is
    // what starts it, as it does for a reused one.
    instance->SetActive(false);
  }
  instance->SetParent(parent != nullptr ? parent : &GetNode(), false);
  // Placed after the change of parent, because the position is a world one and a later move to
  // another parent could shift it.
  instance->SetPosition(position);
  if (dress) dress(*instance);
  instance->SetActive(true);
  StartRoutine(ReturnAfter(effect.Name(), *instance, delay));
}

// The routine runs on long after Play has returned, so it takes the name by value and keeps its
// own copy.
engine::Routine EffectsController::ReturnAfter(std::string templateName, engine::Node& instance, float delay) {
  co_await engine::Seconds(delay);
  // It stays under the parent it played on until it is taken again.
  effectsInPool[templateName].push_back(&instance);
  instance.SetActive(false);
}

// Uses find, since operator[] would add an empty queue for an unknown name. Instances still
// playing are not counted.
std::size_t EffectsController::IdleCount(const std::string& templateName) const {
  const auto it = effectsInPool.find(templateName);
  return it == effectsInPool.end() ? 0 : it->second.size();
}

void EffectsController::Play_SweepEffect(engine::Vec3 p, int colour) {
  const bool coloured = colour >= 0 && colour < static_cast<int>(sweepColours.size());
  // Capturing by reference works because Play calls this before it returns. With seven tints,
  // colour 6 puts the last one in the palette, while 7 or -1 leaves the palette empty.
  Play(sweepEffect, p, 1.0f, nullptr, [&](engine::Node& instance) {
    // A pooled pop may have been another colour's last time.
    engine::Node* drops = instance.Find(kSweepDrops);
    auto* emitter = drops != nullptr ? drops->GetComponent<engine::ParticleEmitter>() : nullptr;
    if (emitter == nullptr) return;
    emitter->palette.clear();
    if (coloured) emitter->palette.push_back(sweepColours[static_cast<std::size_t>(colour)]);
  });
}
void EffectsController::Play_SpineExplosionEffect(engine::Vec3 p) { Play(spineEffect, p, 2.0f, nullptr); }
void EffectsController::Play_FireEffect(engine::Node* parent, engine::Vec3 p) { Play(fireEffect, p, 1.5f, parent); }
void EffectsController::Play_BoltEffect(engine::Vec3 p) { Play(boltEffect, p, 2.0f, nullptr); }
void EffectsController::Play_IceEffect(engine::Vec3 p) { Play(iceEffect, p, 2.0f, nullptr); }
void EffectsController::Play_MeteoriteEffect(engine::Vec3 p) { Play(meteoriteEffect, p, 2.0f, nullptr); }
void EffectsController::Play_ShurikenEffect(engine::Vec3 p) { Play(shurikenEffect, p, 2.0f, nullptr); }
void EffectsController::Play_BombEffect(engine::Vec3 p) {
  Play(bombEffect, p, 2.0f, nullptr);
  ShakeCamera();
}

// One shake at a time: cameraShake_ holds the running one, and without a main camera nothing
// happens.
void EffectsController::ShakeCamera() {
  engine::Camera* camera = ChangeSizeCamera::MainCamera();
  if (camera == nullptr) return;
  // A bomb during another's shake starts over from the camera's origin, so
  // jolts never pile up and the last shake's end puts the camera home.
  if (cameraShake_.IsActive()) {
    cameraShake_.Kill(false);
    if (auto* fit = ChangeSizeCamera::Instance()) fit->ResetCameraPositionToOrigin();
  }
  const engine::Shake::Settings shake{
      .duration = 1.0f, .strength = 0.05f, .vibrato = 10, .randomness = 90.0f, .fadeOut = true};
  cameraShake_ = engine::Shake::Position(GetRuntime().Tweens(), camera->GetNode(), shake, shakeRandom_).OnComplete([] {
    // Looks the camera's fitter up again when the shake ends, as it may have gone with its scene;
    // nothing is captured that could dangle.
    if (auto* fit = ChangeSizeCamera::Instance()) fit->ResetCameraPositionToOrigin();
  });
}

void EffectsController::Play_UnknowBubbleEffect(engine::Node& t) { Play(unknowBubbleEffect, t.Position(), 1.0f, &t); }
void EffectsController::Play_BallImpactEffect(engine::Node& t, int index) {
  // An id outside the list and an empty template both mean no effect.
  if (index < 0 || index >= static_cast<int>(ballImpactsEffect.size())) return;
  const engine::Prefab& effect = ballImpactsEffect[static_cast<std::size_t>(index)];
  if (!effect.Empty()) Play(effect, t.Position(), 1.0f, &t);
}
// OnPlayEffect has no case for this one; the dog's flight calls it directly.
void EffectsController::Play_SpawnDogEffect(engine::Vec3 p) { Play(spawnDogEffect, p, 1.0f, nullptr); }
void EffectsController::Play_ActiveTwoSubBulletEffect(engine::Vec3 p) {
  Play(activeTwoSubBulletEffect, p, 2.0f, nullptr);
}
void EffectsController::Play_RainbowEffect(engine::Vec3 p) { Play(rainbowEffect, p, 1.0f, nullptr); }
void EffectsController::Play_AirBubbleEffect(engine::Vec3 p) { Play(airBubbleEffect, p, 1.5f, nullptr); }
void EffectsController::Play_SteelEffect(engine::Vec3 p) { Play(steelEffect, p, 1.5f, nullptr); }
void EffectsController::Play_HiveExplosionEffect(engine::Vec3 p) { Play(hiveExplosionEffect, p, 1.0f, nullptr); }
// Parented to the bubble, so the effect moves with it while it plays.
void EffectsController::Play_PolluteEffect(Bubble& b) {
  Play(polluteEffect, b.GetNode().Position(), 1.0f, &b.GetNode());
}
void EffectsController::Play_PaintEffect(Bubble& b) { Play(paintEffect, b.GetNode().Position(), 2.0f, &b.GetNode()); }
void EffectsController::Play_RopeEffect(engine::Vec3 p) { Play(ropeEffect, p, 1.0f, nullptr); }
void EffectsController::Play_PlasterEffect(Bubble& b) {
  Play(plasterEffect, b.GetNode().Position(), 1.0f, &b.GetNode());
}
void EffectsController::Play_PlasterBubbleExplosion(engine::Vec3 p) { Play(plasterBubbleExplosion, p, 2.0f, nullptr); }

// The caller owns the return: the trail must come back through ReturnTrailToPool with the same
// index.
engine::Node* EffectsController::Play_TrailBubbleShotEffect(engine::Node& bubble, int index) {
  if (index < 0 || index >= static_cast<int>(trailsBubbleShot.size())) return nullptr;
  const engine::Prefab& trail = trailsBubbleShot[static_cast<std::size_t>(index)];
  if (trail.Empty()) return nullptr;
  auto& queue = trailssInPool[index];
  if (!queue.empty()) {
    engine::Node* t = queue.front();
    queue.pop_front();
    t->SetParent(&bubble, false);
    // Clears the offset left from its last use, so the trail sits on its new bubble.
    t->SetLocalPosition({});
    t->SetActive(true);
    return t;
  }
  return &trail.Instantiate(GetNode().Tree(), &bubble);
}

// The index must be the one the trail was taken with, or a later shot would get another type's
// trail. Return each trail once: a node queued twice would be handed to two bubbles.
void EffectsController::ReturnTrailToPool(engine::Node& trail, int index) {
  trailssInPool[index].push_back(&trail);
  trail.SetActive(false);
}

}  // namespace game
