#pragma once

#include <cstdint>

namespace engine {

// The shape of a PCM sound: rate, channels, sample size and length in frames
// (one frame is one sample of every channel).
struct WavFormat {
  int sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;
  std::uint32_t frames = 0;

  double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
  constexpr bool operator==(const WavFormat&) const = default;
};

}  // namespace engine
