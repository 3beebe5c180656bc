#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// Writes 16-bit mono samples as an Ogg Vorbis file (libvorbisenc), the form
// the music ships in: a tenth of the bytes of a WAV file for a page to
// download. The same samples always give the same bytes. The file appears
// whole or not at all: it is written beside its place and renamed into it.
class OggWriter {
 public:
  // Vorbis's own quality scale, -0.1 to 1; 0.3 is about 80 kbit/s for mono.
  static constexpr float kQuality = 0.3f;

  static bool Write(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples,
                    std::string& error);
  // The bytes of such a file; empty (with `error` set) if the encoder refuses.
  static std::string Bytes(int sampleRate, const std::vector<std::int16_t>& samples, std::string& error);
};

}  // namespace synth
