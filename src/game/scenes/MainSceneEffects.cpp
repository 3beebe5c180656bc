#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Rgba.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/runtime/Runtime.h"
#include "game/fx/EffectsController.h"
#include "game/scenes/MainScene.h"

namespace game {
namespace {

using engine::ParticleEmitter;
using engine::Rgba;
using engine::Vec2;

// Effects play over the grid and falling bubbles, under flying items and
// score texts; their smoke sits under their sparks. Trails run under every
// bubble, so the shot stays in front of its own wake.
constexpr int kEffectOrder = 1600;
constexpr int kSmokeOrder = 1590;
constexpr int kTrailOrder = 1150;

// The seven colours of the bubbles, by colour id.
constexpr std::array<std::uint32_t, 7> kColours = {0x2F6FEB, 0xEE3B3B, 0xFFC61A, 0x34C05A,
                                                   0xFF6EB4, 0x9A55E8, 0x3FD3F7};

Rgba Hex(std::uint32_t rgb, float alpha = 1.0f) { return Rgba::FromHex(rgb, alpha); }

// The colour a little toward white: light particles read on any bubble.
Rgba Light(std::uint32_t rgb, float t, float alpha = 1.0f) {
  const Rgba c = Hex(rgb, alpha);
  return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, alpha};
}

// One layer of an effect: a child of its own (one emitter a node), bursting
// each time the effect is activated.
ParticleEmitter& Layer(engine::Node& effect, const char* name, const char* region, int count,
                       engine::Vec3 offset = {}) {
  engine::Node& node = effect.GetRuntime().CreateNode(name, &effect);
  node.SetLocalPosition(offset);
  auto& e = node.AddComponent<ParticleEmitter>();
  e.region = region;
  e.burstCount = count;
  e.burstOnEnable = true;
  e.clearOnEnable = true;
  e.sortingOrder = kEffectOrder;
  return e;
}

// A single ring or glow that swells and fades where the effect is.
ParticleEmitter& Flash(engine::Node& effect, const char* region, Rgba colour, float from, float to, float life) {
  ParticleEmitter& e = Layer(effect, "Flash", region, 1);
  e.speedMin = e.speedMax = 0.0f;
  e.gravity = {};
  e.spinMax = 0.0f;
  e.life = life;
  e.lifeJitter = 0.0f;
  e.sizeStart = from;
  e.sizeEnd = to;
  e.colourStart = colour;
  e.colourEnd = colour.WithAlpha(0.0f);
  return e;
}

// Pieces flung out and falling: the common shape of most bursts.
ParticleEmitter& Debris(engine::Node& effect, const char* name, const char* region, int count, Rgba colour,
                        float speedMin, float speedMax, float size, float life) {
  ParticleEmitter& e = Layer(effect, name, region, count);
  e.speedMin = speedMin;
  e.speedMax = speedMax;
  e.gravity = {0.0f, -8.0f};
  e.life = life;
  e.lifeJitter = 0.35f;
  e.sizeStart = size;
  e.sizeEnd = size * 0.55f;
  e.sizeJitter = 0.35f;
  e.colourStart = colour;
  e.colourEnd = colour.WithAlpha(0.0f);
  return e;
}

// Soft puffs that drift, slow down and swell as they thin out.
ParticleEmitter& Puffs(engine::Node& effect, int count, Rgba colour, float sizeFrom, float sizeTo, float life) {
  ParticleEmitter& e = Layer(effect, "Smoke", "fx/smoke", count);
  e.sortingOrder = kSmokeOrder;
  e.speedMin = 0.3f;
  e.speedMax = 1.1f;
  e.gravity = {0.0f, 0.5f};
  e.drag = 1.6f;
  e.spinMax = 40.0f;
  e.life = life;
  e.lifeJitter = 0.3f;
  e.sizeStart = sizeFrom;
  e.sizeEnd = sizeTo;
  e.sizeJitter = 0.3f;
  e.colourStart = colour;
  e.colourEnd = colour.WithAlpha(0.0f);
  return e;
}

// White glints that float off a small square round the effect and twinkle
// out, fading toward `fadeTo`.
ParticleEmitter& Glints(engine::Node& effect, const char* name, int count, float speedMin, float speedMax, float life,
                        float size, float halfBox, std::uint32_t fadeTo) {
  ParticleEmitter& e = Layer(effect, name, "fx/glint", count);
  e.speedMin = speedMin;
  e.speedMax = speedMax;
  e.gravity = {};
  e.life = life;
  e.sizeStart = size;
  e.sizeEnd = 0.0f;
  e.boxExtent = {halfBox, halfBox};
  e.colourStart = Hex(0xFFFFFF);
  e.colourEnd = Hex(fadeTo, 0.0f);
  return e;
}

std::vector<Rgba> AllColours(float lighten) {
  std::vector<Rgba> out;
  for (const std::uint32_t c : kColours) out.push_back(Light(c, lighten));
  return out;
}

// ---- the effects -------------------------------------------------------------

// A pop: a pale ring and droplets, tinted by the popped bubble's colour when
// the pop is told it (EffectsController::sweepColours).
void Sweep(engine::Node& fx) {
  Flash(fx, "fx/ring", Hex(0xFFFFFF, 0.9f), 0.5f, 1.05f, 0.28f);
  ParticleEmitter& drops =
      Debris(fx, EffectsController::kSweepDrops, "fx/droplet", 10, Hex(0xEAF5FF), 1.6f, 3.2f, 0.2f, 0.5f);
  drops.alignToVelocity = true;
  drops.gravity = {0.0f, -7.0f};
}

void Spine(engine::Node& fx) {
  Flash(fx, "fx/ring", Hex(0xFFE9B0, 0.9f), 0.35f, 1.35f, 0.4f);
  Flash(fx, "fx/spark", Hex(0xFFFFFF, 0.8f), 0.9f, 0.3f, 0.22f).sortingOrder = kEffectOrder + 1;
  Debris(fx, "Spikes", "fx/shard", 7, Hex(0x9C97B0), 1.2f, 2.4f, 0.2f, 0.55f);
}

void Fire(engine::Node& fx) {
  ParticleEmitter& flames = Layer(fx, "Flames", "fx/flame", 16);
  flames.direction = 90.0f;
  flames.spread = 80.0f;
  flames.speedMin = 0.5f;
  flames.speedMax = 1.5f;
  flames.gravity = {0.0f, 1.8f};
  flames.drag = 1.2f;
  flames.rotationStart = -15.0f;  // they stand up, leaning a little
  flames.rotationSpread = 30.0f;
  flames.spinMax = 20.0f;
  flames.life = 0.7f;
  flames.sizeStart = 0.42f;
  flames.sizeEnd = 0.12f;
  flames.sizeJitter = 0.3f;
  flames.boxExtent = {0.18f, 0.1f};
  flames.colourStart = Hex(0xFFD34A);
  flames.colourEnd = Hex(0xE83A14, 0.0f);
  ParticleEmitter& embers = Debris(fx, "Embers", "fx/spark", 8, Hex(0xFF9A2A), 0.8f, 2.0f, 0.12f, 0.6f);
  embers.gravity = {0.0f, 1.0f};
}

// The bolt strikes its whole row: sparks race off both ways along it.
void Bolt(engine::Node& fx) {
  Flash(fx, "fx/spark", Hex(0x9FE2FF, 0.95f), 1.6f, 0.5f, 0.3f);
  for (const float way : {0.0f, 180.0f}) {
    ParticleEmitter& run = Layer(fx, "Run", "fx/streak", 12);
    run.direction = way;
    run.spread = 10.0f;
    run.speedMin = 4.0f;
    run.speedMax = 9.0f;
    run.gravity = {};
    run.alignToVelocity = true;
    run.aspect = 4.0f;
    run.life = 0.45f;
    run.sizeStart = 0.12f;
    run.sizeEnd = 0.05f;
    run.boxExtent = {0.0f, 0.08f};
    run.colourStart = Hex(0x6CD2FF);
    run.colourEnd = Hex(0x2D5BFF, 0.0f);
  }
  ParticleEmitter& arcs = Layer(fx, "Arcs", "fx/bolt", 6);
  arcs.speedMin = 0.2f;
  arcs.speedMax = 0.8f;
  arcs.gravity = {};
  arcs.spinMax = 0.0f;  // turned at random once, then held
  arcs.life = 0.3f;
  arcs.lifeJitter = 0.5f;
  arcs.sizeStart = 0.45f;
  arcs.sizeEnd = 0.4f;
  arcs.boxExtent = {0.35f, 0.12f};
  arcs.colourStart = Hex(0x8FE0FF);
  arcs.colourEnd = Hex(0x3A78FF, 0.0f);
}

void Ice(engine::Node& fx) {
  Debris(fx, "Shards", "fx/shard", 11, Hex(0xCDEFFF), 1.5f, 3.4f, 0.22f, 0.65f);
  Glints(fx, "Frost", 6, 0.2f, 0.9f, 0.5f, 0.2f, 0.25f, 0xBFEFFF).spinMax = 90.0f;
}

void Meteorite(engine::Node& fx) {
  Debris(fx, "Rocks", "fx/rock", 9, Hex(0xB38E6A), 1.4f, 3.2f, 0.2f, 0.8f).gravity = {0.0f, -10.0f};
  Puffs(fx, 5, Hex(0xD8C3A5, 0.7f), 0.3f, 0.7f, 0.8f);
}

void Shuriken(engine::Node& fx) {
  Flash(fx, "fx/ring", Hex(0xE6ECF5, 0.85f), 0.4f, 1.1f, 0.25f);
  Glints(fx, "Glints", 7, 0.3f, 1.4f, 0.45f, 0.28f, 0.2f, 0xB8C4D6).spinMax = 120.0f;
  ParticleEmitter& streaks = Layer(fx, "Streaks", "fx/streak", 10);
  streaks.speedMin = 3.0f;
  streaks.speedMax = 5.5f;
  streaks.gravity = {};
  streaks.drag = 2.0f;
  streaks.alignToVelocity = true;
  streaks.aspect = 4.0f;
  streaks.life = 0.3f;
  streaks.sizeStart = 0.08f;
  streaks.sizeEnd = 0.04f;
  streaks.colourStart = Hex(0xDCE3EC);
  streaks.colourEnd = Hex(0x7D8CA3, 0.0f);
}

// The big one: a glow, a blast of hot sparks, streaking embers and smoke.
void Bomb(engine::Node& fx) {
  Flash(fx, "fx/spark", Hex(0xFFD98A, 0.95f), 1.6f, 2.6f, 0.3f);
  Flash(fx, "fx/ring", Hex(0xFFB040, 0.85f), 0.6f, 2.3f, 0.35f);
  ParticleEmitter& blast = Layer(fx, "Blast", "fx/spark", 30);
  blast.speedMin = 2.0f;
  blast.speedMax = 5.5f;
  blast.gravity = {0.0f, -2.0f};
  blast.drag = 2.2f;
  blast.life = 0.6f;
  blast.sizeStart = 0.48f;
  blast.sizeEnd = 0.1f;
  blast.sizeJitter = 0.4f;
  blast.colourStart = Hex(0xFFC23A);
  blast.colourEnd = Hex(0xE2471A, 0.0f);
  ParticleEmitter& embers = Layer(fx, "Embers", "fx/streak", 14);
  embers.speedMin = 3.0f;
  embers.speedMax = 6.5f;
  embers.gravity = {0.0f, -6.0f};
  embers.drag = 1.0f;
  embers.alignToVelocity = true;
  embers.aspect = 4.0f;
  embers.life = 0.55f;
  embers.sizeStart = 0.08f;
  embers.sizeEnd = 0.04f;
  embers.colourStart = Hex(0xFFF0B0);
  embers.colourEnd = Hex(0xFF7A20, 0.0f);
  Puffs(fx, 9, Hex(0x7E7686, 0.6f), 0.4f, 0.95f, 1.2f).speedMax = 1.6f;
}

void Unknown(engine::Node& fx) {
  Puffs(fx, 7, Hex(0xD9C8F5, 0.8f), 0.3f, 0.6f, 0.7f).sortingOrder = kEffectOrder;
  ParticleEmitter& marks = Layer(fx, "Marks", "fx/question", 4);
  marks.direction = 90.0f;
  marks.spread = 120.0f;
  marks.speedMin = 0.6f;
  marks.speedMax = 1.3f;
  marks.gravity = {};
  marks.drag = 1.0f;
  marks.rotationStart = -20.0f;
  marks.rotationSpread = 40.0f;
  marks.spinMax = 30.0f;
  marks.life = 0.7f;
  marks.sizeStart = 0.24f;
  marks.sizeEnd = 0.3f;
  marks.colourStart = Hex(0xFFFFFF);
  marks.colourEnd = Hex(0xB48CF0, 0.0f);
}

// A ring of sparkles opening round the dog as it appears.
void SpawnDog(engine::Node& fx) {
  Flash(fx, "fx/ring", Hex(0xFFF3C0, 0.8f), 0.5f, 1.3f, 0.35f);
  ParticleEmitter& ring = Layer(fx, "Sparkles", "fx/glint", 12);
  ring.ringRadius = 0.35f;
  ring.speedMin = 0.7f;
  ring.speedMax = 1.0f;
  ring.gravity = {};
  ring.drag = 1.0f;
  ring.spinMax = 90.0f;
  ring.life = 0.6f;
  ring.lifeJitter = 0.15f;
  ring.sizeStart = 0.22f;
  ring.sizeEnd = 0.0f;
  ring.colourStart = Hex(0xFFFFFF);
  ring.colourEnd = Hex(0xFFD54A, 0.0f);
}

// One sparkle for each of the two bullets the cannon now holds.
void TwoSubBullets(engine::Node& fx) {
  for (const float side : {-0.3f, 0.3f}) {
    ParticleEmitter& s = Layer(fx, "Twin", "fx/glint", 6, {side, 0.0f, 0.0f});
    s.speedMin = 0.3f;
    s.speedMax = 1.0f;
    s.gravity = {0.0f, 0.6f};
    s.spinMax = 120.0f;
    s.life = 0.7f;
    s.sizeStart = 0.26f;
    s.sizeEnd = 0.0f;
    s.boxExtent = {0.08f, 0.08f};
    s.colourStart = Hex(0xFFFFFF);
    s.colourEnd = Hex(0x8FE3FF, 0.0f);
    Flash(fx, "fx/spark", Hex(0xE6FAFF, 0.9f), 0.7f, 0.2f, 0.35f).GetNode().SetLocalPosition({side, 0.0f, 0.0f});
  }
}

void Rainbow(engine::Node& fx) {
  Flash(fx, "fx/ring", Hex(0xFFFFFF, 0.8f), 0.4f, 1.2f, 0.3f);
  ParticleEmitter& stars = Debris(fx, "Stars", "fx/star", 16, Hex(0xFFFFFF), 1.4f, 3.4f, 0.22f, 0.7f);
  stars.gravity = {0.0f, -3.0f};
  stars.drag = 0.8f;
  stars.palette = AllColours(0.15f);
}

void Air(engine::Node& fx) {
  Flash(fx, "fx/ring", Hex(0xFFFFFF, 0.85f), 0.55f, 0.9f, 0.2f);
  ParticleEmitter& bubbles = Layer(fx, "Bubbles", "fx/bubble", 10);
  bubbles.speedMin = 0.4f;
  bubbles.speedMax = 1.4f;
  bubbles.gravity = {0.0f, 0.9f};
  bubbles.drag = 1.2f;
  bubbles.spinMax = 0.0f;
  bubbles.life = 0.9f;
  bubbles.sizeStart = 0.1f;
  bubbles.sizeEnd = 0.15f;
  bubbles.sizeJitter = 0.45f;
  bubbles.boxExtent = {0.2f, 0.2f};
  bubbles.colourStart = Hex(0xFFFFFF, 0.95f);
  bubbles.colourEnd = Hex(0xE6F7FF, 0.0f);
}

void Steel(engine::Node& fx) {
  Debris(fx, "Bits", "fx/metal", 9, Hex(0xC4CCD8), 1.4f, 3.0f, 0.16f, 0.7f).gravity = {0.0f, -10.0f};
  Glints(fx, "Glints", 4, 0.2f, 0.8f, 0.35f, 0.26f, 0.2f, 0xFFFFFF);
}

void Hive(engine::Node& fx) {
  ParticleEmitter& honey = Debris(fx, "Honey", "fx/droplet", 11, Hex(0xF0A020), 1.4f, 3.0f, 0.2f, 0.7f);
  honey.alignToVelocity = true;
  Debris(fx, "Comb", "fx/chip", 6, Hex(0xD98C1F), 1.0f, 2.2f, 0.16f, 0.6f);
  Puffs(fx, 4, Hex(0xF5D99A, 0.6f), 0.3f, 0.6f, 0.6f);
}

void Pollute(engine::Node& fx) {
  Puffs(fx, 9, Hex(0x6FA832, 0.85f), 0.32f, 0.7f, 0.8f).sortingOrder = kEffectOrder;
  ParticleEmitter& specks = Layer(fx, "Specks", "fx/spark", 6);
  specks.speedMin = 0.4f;
  specks.speedMax = 1.2f;
  specks.gravity = {0.0f, 0.6f};
  specks.life = 0.6f;
  specks.sizeStart = 0.12f;
  specks.sizeEnd = 0.04f;
  specks.colourStart = Hex(0xB6E05A);
  specks.colourEnd = Hex(0x4E8A2A, 0.0f);
}

// Paint goes on in a colour the pool is not told, so the splats are all of them.
void Paint(engine::Node& fx) {
  ParticleEmitter& splats = Debris(fx, "Splats", "fx/splat", 8, Hex(0xFFFFFF), 0.8f, 2.0f, 0.2f, 0.6f);
  splats.gravity = {0.0f, -5.0f};
  splats.palette = AllColours(0.1f);
  ParticleEmitter& drops = Debris(fx, "Drops", "fx/droplet", 6, Hex(0xFFFFFF), 1.2f, 2.6f, 0.11f, 0.5f);
  drops.alignToVelocity = true;
  drops.palette = AllColours(0.1f);
}

void Rope(engine::Node& fx) {
  Debris(fx, "Fibres", "fx/fibre", 10, Hex(0xC9944F), 0.8f, 2.2f, 0.26f, 0.7f).gravity = {0.0f, -5.0f};
  Puffs(fx, 3, Hex(0xEAD7B5, 0.5f), 0.2f, 0.45f, 0.5f);
}

void Plaster(engine::Node& fx) {
  Debris(fx, "Chips", "fx/chip", 8, Hex(0xEFE8DA), 0.8f, 2.0f, 0.15f, 0.5f);
  Puffs(fx, 3, Hex(0xFFFFFF, 0.7f), 0.22f, 0.45f, 0.5f);
}

void PlasterExplosion(engine::Node& fx) {
  Flash(fx, "fx/ring", Hex(0xFFFFFF, 0.7f), 0.4f, 1.1f, 0.3f);
  Debris(fx, "Chips", "fx/chip", 14, Hex(0xF2EDE4), 1.4f, 3.2f, 0.17f, 0.75f);
  Puffs(fx, 6, Hex(0xF7F3EC, 0.75f), 0.3f, 0.75f, 0.9f);
}

// A shot meeting the grid splashes a little of its colour.
void Impact(engine::Node& fx, std::uint32_t colour) {
  Flash(fx, "fx/ring", Light(colour, 0.45f, 0.9f), 0.4f, 0.9f, 0.22f);
  ParticleEmitter& drops = Debris(fx, "Drops", "fx/droplet", 7, Light(colour, 0.2f), 0.8f, 2.0f, 0.15f, 0.4f);
  drops.alignToVelocity = true;
}

// A soft wake in the shot's colour, dense however fast the shot flies.
void Trail(engine::Node& fx, std::uint32_t colour) {
  engine::Node& node = fx.GetRuntime().CreateNode("Wake", &fx);
  auto& e = node.AddComponent<ParticleEmitter>();
  e.region = "fx/spark";
  e.ratePerUnit = 16.0f;
  e.clearOnEnable = true;
  e.sortingOrder = kTrailOrder;
  e.speedMin = 0.0f;
  e.speedMax = 0.25f;
  e.gravity = {};
  e.spinMax = 0.0f;
  // A shot flies about 18 units a second: some two bubbles of wake.
  e.life = 0.09f;
  e.lifeJitter = 0.2f;
  e.sizeStart = 0.46f;
  e.sizeEnd = 0.1f;
  e.colourStart = Light(colour, 0.35f, 0.6f);
  e.colourEnd = Light(colour, 0.6f, 0.0f);
}

using Dress = void (*)(engine::Node&);

engine::Prefab Effect(const engine::Prefab& named, Dress dress) {
  return engine::Prefab(named.Name(), [dress](engine::Node& node) { dress(node); });
}

}  // namespace

void MainScene::DressEffects(EffectsController& effects) {
  struct Entry {
    engine::Prefab EffectsController::*field;
    Dress dress;
  };
  const std::array<Entry, 20> entries = {{
      {&EffectsController::sweepEffect, Sweep},
      {&EffectsController::spineEffect, Spine},
      {&EffectsController::fireEffect, Fire},
      {&EffectsController::boltEffect, Bolt},
      {&EffectsController::iceEffect, Ice},
      {&EffectsController::meteoriteEffect, Meteorite},
      {&EffectsController::shurikenEffect, Shuriken},
      {&EffectsController::bombEffect, Bomb},
      {&EffectsController::unknowBubbleEffect, Unknown},
      {&EffectsController::spawnDogEffect, SpawnDog},
      {&EffectsController::activeTwoSubBulletEffect, TwoSubBullets},
      {&EffectsController::rainbowEffect, Rainbow},
      {&EffectsController::airBubbleEffect, Air},
      {&EffectsController::steelEffect, Steel},
      {&EffectsController::hiveExplosionEffect, Hive},
      {&EffectsController::polluteEffect, Pollute},
      {&EffectsController::paintEffect, Paint},
      {&EffectsController::ropeEffect, Rope},
      {&EffectsController::plasterEffect, Plaster},
      {&EffectsController::plasterBubbleExplosion, PlasterExplosion},
  }};
  for (const Entry& e : entries) effects.*e.field = Effect(effects.*e.field, e.dress);
  // A pop's drops in its bubble's colour, a little toward white to read as water.
  effects.sweepColours = AllColours(0.25f);

  // Shots and landings are plain colours, ids 0 to 6.
  effects.ballImpactsEffect.clear();
  effects.trailsBubbleShot.clear();
  for (std::size_t id = 0; id < kColours.size(); ++id) {
    const std::uint32_t colour = kColours[id];
    const std::string suffix = std::to_string(id);
    effects.ballImpactsEffect.emplace_back("BallImpact" + suffix,
                                           [colour](engine::Node& node) { Impact(node, colour); });
    effects.trailsBubbleShot.emplace_back("Trail" + suffix, [colour](engine::Node& node) { Trail(node, colour); });
  }
}

}  // namespace game
