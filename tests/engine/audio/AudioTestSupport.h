#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace audio_tests {

// A quiet sine of the given length, as 16-bit mono samples.
inline std::vector<std::int16_t> Tone(double seconds, int rate = 44100, double hz = 440.0) {
  const auto n = static_cast<std::size_t>(std::lround(seconds * rate));
  std::vector<std::int16_t> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = static_cast<std::int16_t>(std::lround(8000.0 * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / rate)));
  }
  return out;
}

// Writes a tone as a WAV file; the test fails if it cannot.
inline void WriteTone(const std::string& path, double seconds, int rate = 44100, int channels = 1) {
  std::vector<std::int16_t> mono = Tone(seconds, rate);
  std::vector<std::int16_t> samples;
  for (std::int16_t s : mono) {
    for (int c = 0; c < channels; ++c) samples.push_back(s);
  }
  std::string error;
  if (!engine::WavFile::WritePcm16(path, rate, channels, samples, error)) throw std::runtime_error(error);
}

}  // namespace audio_tests
