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

// Bursts of short-lived sprites (sparks, crumbs, stars) thrown from the
// node's position. Particles live in the world, so moving the node after a
// burst leaves them where they are. Stepped with the frame by the clock's
// scaled delta. Its own random source keeps the game's draws untouched.
class ParticleEmitter : public Component {
 public:
  struct Particle {
    Vec2 position{};
    Vec2 velocity{};
    float age = 0.0f;
    float life = 1.0f;
    float rotation = 0.0f;
    float spin = 0.0f;
  };

  // Each emitter made gets a seed of its own, in the order they are made.
  ParticleEmitter();

  std::string region = "fx/spark";
  int burstCount = 12;
  float life = 0.6f;          // seconds; each particle lives life * [1 - lifeJitter, 1]
  float lifeJitter = 0.3f;
  float speedMin = 1.0f;      // world units a second
  float speedMax = 3.0f;
  float direction = 90.0f;    // degrees; the middle of the spread
  float spread = 360.0f;      // degrees
  Vec2 gravity{0.0f, -6.0f};  // world units a second squared
  float sizeStart = 0.2f;     // world units
  float sizeEnd = 0.05f;
  Rgba colourStart{1.0f, 1.0f, 1.0f, 1.0f};
  Rgba colourEnd{1.0f, 1.0f, 1.0f, 0.0f};
  int sortingOrder = 1600;
  bool burstOnEnable = false;  // for pooled effects: each reuse bursts

  // Throws count particles (burstCount when negative) from the node.
  void Burst(int count = -1);
  void Clear() { particles_.clear(); }
  // Ages and moves the particles; dead ones go.
  void Step(float seconds);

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
  std::vector<Particle> particles_;
  Random random_;
};

}  // namespace engine
