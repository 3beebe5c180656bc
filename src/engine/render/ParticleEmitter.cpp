/*
 * Keeps a list of live particles on the CPU and turns them into sprites for a draw list. Burst and
 * Stream both build particles through Make, which takes its chance from the emitter's own random
 * source. Each update steps the existing particles before the stream adds new ones, and Submit
 * only reads the result.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Rgba Times(Rgba x, Rgba y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

}  // namespace

ParticleEmitter::ParticleEmitter() {
  static std::uint64_t made = 0;
  random_.Seed(0x5EED5EEDull + made++);
}

void ParticleEmitter::OnEnable() {
  // A stream picks up where the node is now, not where it was last time.
  streamStarted_ = false;
  streamOwed_ = 0.0f;
  if (clearOnEnable) Clear();
  if (burstOnEnable) Burst();
}

void ParticleEmitter::OnUpdate() {
  const float dt = GetRuntime().GetClock().DeltaTime();
  // Step has to come first: Stream gives its particles the age and travel they have at the end of
  // this frame, so stepping them afterwards would count the frame twice.
  Step(dt);
  Stream(dt);
}

ParticleEmitter::Particle ParticleEmitter::Make(Vec2 origin) {
  // The draws keep their order (extras last, and only when asked for), so a
  // seed throws the same particles whichever extras an emitter uses.
  Particle p;
  const float angle = (direction + random_.Range(-0.5f, 0.5f) * spread) * kDegToRad;
  const float speed = random_.Range(speedMin, speedMax);
  const Vec2 heading{std::cos(angle), std::sin(angle)};
  p.velocity = heading * speed;
  // The floor of 0.01 keeps age / life from dividing by zero. With life 0.6 and lifeJitter 0.3 the
  // result lies between 0.42 and 0.6.
  p.life = std::max(0.01f, life * (1.0f - random_.Range(0.0f, std::clamp(lifeJitter, 0.0f, 1.0f))));
  p.rotation = rotationStart + random_.Range(0.0f, 360.0f) * (rotationSpread / 360.0f);
  p.spin = random_.Range(-spinMax, spinMax);
  p.position = origin + heading * ringRadius;
  if (boxExtent.x != 0.0f || boxExtent.y != 0.0f) {
    p.position += Vec2{random_.Range(-boxExtent.x, boxExtent.x), random_.Range(-boxExtent.y, boxExtent.y)};
  }
  // The index needs the integer Range to stop short of its upper bound.
  if (!palette.empty()) p.tint = palette[static_cast<std::size_t>(random_.Range(0, static_cast<int>(palette.size())))];
  if (sizeJitter > 0.0f) p.scale = 1.0f - random_.Range(0.0f, std::clamp(sizeJitter, 0.0f, 1.0f));
  return p;
}

void ParticleEmitter::Burst(int count) {
  if (count < 0) count = burstCount;
  const Vec2 origin = GetNode().Position().XY();
  for (int i = 0; i < count; ++i) particles_.push_back(Make(origin));
}

void ParticleEmitter::Stream(float seconds) {
  if (rate <= 0.0f && ratePerUnit <= 0.0f) return;
  const Vec2 now = GetNode().Position().XY();
  if (!streamStarted_) {
    streamFrom_ = now;
    streamStarted_ = true;
  }
  const Vec2 from = streamFrom_;
  // Moves on even when no time has passed, so a move made during a zero-length frame throws
  // nothing later.
  streamFrom_ = now;
  if (seconds <= 0.0f) return;
  // The fraction is carried over: a rate of 20 over 0.125 seconds owes 2.5, so two go now and 0.5
  // waits.
  streamOwed_ += std::max(0.0f, rate) * seconds + std::max(0.0f, ratePerUnit) * (now - from).Length();
  const int count = static_cast<int>(streamOwed_);
  streamOwed_ -= static_cast<float>(count);
  for (int i = 1; i <= count; ++i) {
    // Spread over the frame: the first ones left early on the way and have
    // aged and moved since.
    const float along = static_cast<float>(i) / static_cast<float>(count);
    Particle p = Make(from + (now - from) * along);
    const float early = (1.0f - along) * seconds;
    p.age = early;
    p.position += p.velocity * early;
    // In a long frame an early particle may already have outlived its life.
    if (p.age < p.life) particles_.push_back(p);
  }
}

void ParticleEmitter::Step(float seconds) {
  if (seconds <= 0.0f) return;
  // A drag of 2 over 0.1 seconds keeps 0.8 of the velocity; from 0.5 seconds on it keeps none, and
  // the floor stops it from reversing.
  const float keep = drag > 0.0f ? std::max(0.0f, 1.0f - drag * seconds) : 1.0f;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += gravity * seconds;
    p.velocity = p.velocity * keep;
    p.position += p.velocity * seconds;
    p.rotation += p.spin * seconds;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
      particles_.end());
}

float ParticleEmitter::SizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  return (sizeStart + (sizeEnd - sizeStart) * t) * p.scale;
}

Rgba ParticleEmitter::ColourOf(const Particle& p) const {
  return Times(Rgba::Lerp(colourStart, colourEnd, std::clamp(p.age / p.life, 0.0f, 1.0f)), p.tint);
}

void ParticleEmitter::Submit(DrawList& list) const {
  for (const Particle& p : particles_) {
    const float size = SizeOf(p);
    // A negative sizeEnd hides a particle before its life ends.
    if (size <= 0.0f) continue;
    const float rotation = alignToVelocity ? std::atan2(p.velocity.y, p.velocity.x) / kDegToRad : p.rotation;
    list.AddSprite(sortingOrder, region, p.position, rotation, {size * aspect, size}, ColourOf(p));
  }
}

}  // namespace engine
