#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// Writes 16-bit mono PCM WAV files. The file appears whole or not at all: it
// is written beside its place and renamed into it.
class WavWriter {
 public:
  static bool Write(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples,
                    std::string& error);
  // The bytes of such a file.
  static std::string Bytes(int sampleRate, const std::vector<std::int16_t>& samples);
};

}  // namespace synth
