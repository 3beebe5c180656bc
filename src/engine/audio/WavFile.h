#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/WavFormat.h"

namespace engine {

// Reads and writes RIFF WAVE files of integer PCM, the form our sound tool
// writes. Failures say what is wrong in `error` and never throw.
class WavFile {
 public:
  // The format of the file, from its header chunks alone.
  static std::optional<WavFormat> ReadFormat(const std::string& path, std::string& error);
  // The format and the samples, interleaved; only 16-bit files are read.
  static bool ReadPcm16(const std::string& path, WavFormat& format, std::vector<std::int16_t>& samples,
                        std::string& error);
  // Writes 16-bit samples, interleaved by channel.
  static bool WritePcm16(const std::string& path, int sampleRate, int channels,
                         const std::vector<std::int16_t>& samples, std::string& error);
};

}  // namespace engine
