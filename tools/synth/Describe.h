#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// A text picture of a sound, to check a recipe without listening: length,
// peak, and for each slice of time its loudness, brightness (the mean
// frequency, weighted by strength) and strongest pitch.
class Describe {
 public:
  static std::string Text(const std::vector<std::int16_t>& samples, int sampleRate, int slices = 12);
};

}  // namespace synth
