#pragma once

namespace engine {

// A banner's size in density-independent units.
struct AdSize {
  int width = 0;
  int height = 0;

  // The standard phone banner.
  static constexpr AdSize Banner() { return {320, 50}; }
};

}  // namespace engine
