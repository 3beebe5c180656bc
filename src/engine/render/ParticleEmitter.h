#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class DrawList;

// Short-lived sprites (sparks, crumbs, stars) thrown from the node's
// position, in bursts or as a steady stream while the node moves or time
// passes. Particles live in the world, so moving the node after a burst
// leaves them where they are. Stepped with the frame by the clock's scaled
// delta. Its own random source keeps the game's draws untouched.
class ParticleEmitter : public Component {
 public:
  struct Particle {
    Vec2 position{};
    Vec2 velocity{};
    float age = 0.0f;
    float life = 1.0f;
    float rotation = 0.0f;
    float spin = 0.0f;
    float scale = 1.0f;  // of the emitter's size, drawn from sizeJitter
    Rgba tint{};         // drawn from the palette; white without one
  };

  // Each emitter made gets a seed of its own, in the order they are made.
  ParticleEmitter();

  std::string region = "fx/spark";
  int burstCount = 12;
  float life = 0.6f;  // seconds; each particle lives life * [1 - lifeJitter, 1]
  float lifeJitter = 0.3f;
  float speedMin = 1.0f;  // world units a second
  float speedMax = 3.0f;
  float direction = 90.0f;    // degrees; the middle of the spread
  float spread = 360.0f;      // degrees
  Vec2 gravity{0.0f, -6.0f};  // world units a second squared
  float drag = 0.0f;          // share of the speed lost a second (smoke slows, sparks do not)
  float sizeStart = 0.2f;     // world units
  float sizeEnd = 0.05f;
  float sizeJitter = 0.0f;        // each particle is drawn at size * [1 - sizeJitter, 1]
  float aspect = 1.0f;            // width over height of each sprite
  bool alignToVelocity = false;   // turn each sprite along its flight (streaks)
  float rotationStart = 0.0f;     // degrees; each sprite starts turned within
  float rotationSpread = 360.0f;  // [start, start + spread] (flames stand up)
  float spinMax = 180.0f;         // degrees a second, either way
  Rgba colourStart{1.0f, 1.0f, 1.0f, 1.0f};
  Rgba colourEnd{1.0f, 1.0f, 1.0f, 0.0f};
  // Tints picked at random, one per particle, over the colour of its life.
  std::vector<Rgba> palette;
  // Where particles start, around the node: anywhere in a box of these half
  // sizes, then this far out along their direction of flight (a ring).
  Vec2 boxExtent{};
  float ringRadius = 0.0f;
  int sortingOrder = 1600;
  bool burstOnEnable = false;  // for pooled effects: each reuse bursts
  bool clearOnEnable = false;  // a reuse drops what was left of the last play
  // The stream, while active: particles a second, and particles a world unit
  // the node travels (a trail stays as dense however fast its node flies).
  float rate = 0.0f;
  float ratePerUnit = 0.0f;

  // Throws count particles (burstCount when negative) from the node.
  void Burst(int count = -1);
  void Clear() { particles_.clear(); }
  // Ages and moves the particles; dead ones go.
  void Step(float seconds);
  // The stream's share of a frame of this length: particles spread along
  // the way the node came since the last call.
  void Stream(float seconds);

  const std::vector<Particle>& Particles() const { return particles_; }
  std::size_t AliveCount() const { return particles_.size(); }
  // Size and colour of a particle now.
  float SizeOf(const Particle& p) const;
  Rgba ColourOf(const Particle& p) const;
  // Adds the live particles to the frame.
  void Submit(DrawList& list) const;

  void SetSeed(std::uint64_t seed) { random_.Seed(seed); }

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  Particle Make(Vec2 origin);

  std::vector<Particle> particles_;
  Random random_;
  // Where the stream last emitted from, and the part of a particle owed.
  Vec2 streamFrom_{};
  bool streamStarted_ = false;
  float streamOwed_ = 0.0f;
};

}  // namespace engine
