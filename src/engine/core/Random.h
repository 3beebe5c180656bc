#pragma once

#include <cstdint>

namespace engine {

// The game's one random source. The mapping from raw bits to ranges is our
// own, not the standard library's distributions, so a seed gives the same
// draws on every toolchain.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint64_t SeedValue() const { return seed_; }

  // An integer in [a, b): the upper bound is never drawn. Returns a when b <= a.
  int Range(int a, int b);
  // A float in [a, b], both ends included (between them when b < a).
  float Range(float a, float b);
  // A float in [0, 1], both ends included.
  float Value();

  std::uint64_t NextBits();

 private:
  std::uint64_t seed_ = 1;
  std::uint64_t state_[4] = {};
};

}  // namespace engine
