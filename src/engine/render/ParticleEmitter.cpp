#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace

ParticleEmitter::ParticleEmitter() {
  static std::uint64_t made = 0;
  random_.Seed(0x5EED5EEDull + made++);
}

void ParticleEmitter::OnEnable() {
  if (burstOnEnable) Burst();
}

void ParticleEmitter::OnUpdate() { Step(GetRuntime().GetClock().DeltaTime()); }

void ParticleEmitter::Burst(int count) {
  if (count < 0) count = burstCount;
  const Vec2 origin = GetNode().Position().XY();
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    const float angle = (direction + random_.Range(-0.5f, 0.5f) * spread) * kDegToRad;
    const float speed = random_.Range(speedMin, speedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.life = std::max(0.01f, life * (1.0f - random_.Range(0.0f, std::clamp(lifeJitter, 0.0f, 1.0f))));
    p.rotation = random_.Range(0.0f, 360.0f);
    p.spin = random_.Range(-180.0f, 180.0f);
    particles_.push_back(p);
  }
}

void ParticleEmitter::Step(float seconds) {
  if (seconds <= 0.0f) return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
    p.rotation += p.spin * seconds;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
      particles_.end());
}

float ParticleEmitter::SizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  return sizeStart + (sizeEnd - sizeStart) * t;
}

Rgba ParticleEmitter::ColourOf(const Particle& p) const {
  return Rgba::Lerp(colourStart, colourEnd, std::clamp(p.age / p.life, 0.0f, 1.0f));
}

void ParticleEmitter::Submit(DrawList& list) const {
  for (const Particle& p : particles_) {
    const float size = SizeOf(p);
    if (size <= 0.0f) continue;
    list.AddSprite(sortingOrder, region, p.position, p.rotation, {size, size}, ColourOf(p));
  }
}

}  // namespace engine
