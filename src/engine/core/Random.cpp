#include "engine/core/Random.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t x = seed;
  for (auto& s : state_) s = SplitMix(x);
}

// xoshiro256**: small, fast and well tested.
std::uint64_t Random::NextBits() {
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t bits = NextBits();
  while (bits >= limit) bits = NextBits();
  return static_cast<int>(a + static_cast<std::int64_t>(bits % span));
}

float Random::Value() {
  // 24 bits over [0, 2^24] inclusive so both ends can come up.
  const std::uint64_t bits = NextBits() % ((1ULL << 24) + 1);
  return static_cast<float>(bits) / static_cast<float>(1ULL << 24);
}

float Random::Range(float a, float b) {
  // In double, then held to the ends: in float b - a overflows for wide
  // ranges, and a + (b - a) can round past b.
  const double v = static_cast<double>(a) + (static_cast<double>(b) - a) * Value();
  const float lo = a < b ? a : b;
  const float hi = a < b ? b : a;
  const float f = static_cast<float>(v);
  return f < lo ? lo : (f > hi ? hi : f);
}

}  // namespace engine
