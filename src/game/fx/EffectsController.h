#pragma once

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tween.h"

namespace engine {
class Node;
}

namespace game {

class Bubble;

// Plays pooled one-shot effects at a world position, and the trails behind
// shot bubbles. An instance goes back to its template's queue when its time
// is up; pools only grow, to the most effects of a kind alive at once.
class EffectsController : public engine::Component {
 public:
  static EffectsController* Instance() { return instance_; }
  // The part of the sweep effect that takes the popped bubble's colour.
  static constexpr const char* kSweepDrops = "Drops";

  // Templates, one per effect kind (set when the scene is built).
  engine::Prefab sweepEffect{"SweepEffect"}, spineEffect{"SpineEffect"}, fireEffect{"FireEffect"},
      boltEffect{"BoltEffect"}, iceEffect{"IceEffect"}, meteoriteEffect{"MeteoriteEffect"},
      shurikenEffect{"ShurikenEffect"}, bombEffect{"BombEffect"}, unknowBubbleEffect{"UnknowBubbleEffect"},
      spawnDogEffect{"SpawnDogEffect"}, activeTwoSubBulletEffect{"ActiveTwoSubBulletEffect"},
      rainbowEffect{"RainbowEffect"}, airBubbleEffect{"AirBubbleEffect"}, steelEffect{"SteelEffect"},
      hiveExplosionEffect{"HiveExplosionEffect"}, polluteEffect{"PolluteEffect"}, paintEffect{"PaintEffect"},
      ropeEffect{"RopeEffect"}, plasterEffect{"PlasterEffect"}, plasterBubbleExplosion{"PlasterBubbleExplosion"};
  // Indexed by the bubble's type id; empty templates mean no effect.
  std::vector<engine::Prefab> ballImpactsEffect;
  std::vector<engine::Prefab> trailsBubbleShot;
  // The drops' tint for each bubble colour (set when the scene is built).
  std::vector<engine::Rgba> sweepColours;

  // Its drops in the colour (0 to 6) of what went; plain for any other value.
  void Play_SweepEffect(engine::Vec3 positionInWorld, int colour = -1);
  void Play_SpineExplosionEffect(engine::Vec3 positionInWorld);
  void Play_FireEffect(engine::Node* transformParent, engine::Vec3 positionInWorld);
  void Play_BoltEffect(engine::Vec3 positionInWorld);
  void Play_IceEffect(engine::Vec3 positionInWorld);
  void Play_MeteoriteEffect(engine::Vec3 positionInWorld);
  void Play_ShurikenEffect(engine::Vec3 positionInWorld);
  // Also shakes the main camera, which then goes back to its origin.
  void Play_BombEffect(engine::Vec3 positionInWorld);
  void Play_UnknowBubbleEffect(engine::Node& transform);
  void Play_BallImpactEffect(engine::Node& transform, int index);
  void Play_SpawnDogEffect(engine::Vec3 positionInWorld);
  void Play_ActiveTwoSubBulletEffect(engine::Vec3 positionInWorld);
  void Play_RainbowEffect(engine::Vec3 positionInWorld);
  void Play_AirBubbleEffect(engine::Vec3 positionInWorld);
  void Play_SteelEffect(engine::Vec3 positionInWorld);
  void Play_HiveExplosionEffect(engine::Vec3 positionInWorld);
  void Play_PolluteEffect(Bubble& bubble);
  void Play_PaintEffect(Bubble& bubble);
  void Play_RopeEffect(engine::Vec3 positionInWorld);
  void Play_PlasterEffect(Bubble& bubble);
  void Play_PlasterBubbleExplosion(engine::Vec3 positionInWorld);

  // The trail for a shot of this type id, attached to the bubble; null when
  // there is no trail for the id.
  engine::Node* Play_TrailBubbleShotEffect(engine::Node& bubble, int index);
  void ReturnTrailToPool(engine::Node& trail, int index);

  // Idle instances of a template (for tests and the frame-rate readout).
  std::size_t IdleCount(const std::string& templateName) const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // An effect the model asks for on the bus (EffectRequest).
  void OnPlayEffect(const std::any& param);
  // dress, if given, makes the instance up before its activation starts it.
  void Play(const engine::Prefab& effect, engine::Vec3 position, float delay, engine::Node* parent,
            const std::function<void(engine::Node&)>& dress = {});
  engine::Routine ReturnAfter(std::string templateName, engine::Node& instance, float delay);

  void ShakeCamera();

  static EffectsController* instance_;
  std::map<std::string, std::deque<engine::Node*>> effectsInPool;
  std::map<int, std::deque<engine::Node*>> trailssInPool;
  // The camera's shake: its own draws, so a bomb leaves the game's alone.
  engine::Random shakeRandom_;
  engine::Tween cameraShake_;
};

}  // namespace game
