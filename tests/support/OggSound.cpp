/*
 * Converts between Ogg Vorbis files and 16-bit samples: decoding goes through libvorbisfile chunk
 * by chunk, encoding through the synth's writer, whose failure becomes an exception.
 */
#include "support/OggSound.h"

#include <vorbis/vorbisfile.h>

#include <stdexcept>

#include "OggWriter.h"

namespace testing_support {

bool DecodeOgg(const std::string& path, engine::WavFormat& format, std::vector<std::int16_t>& samples,
               std::string& error) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) {
    error = "not an Ogg Vorbis file we can open";
    return false;
  }
  const vorbis_info* info = ov_info(&file, -1);
  format = {};
  format.sampleRate = static_cast<int>(info->rate);
  format.channels = info->channels;
  format.bitsPerSample = 16;
  samples.clear();
  char buffer[8192];
  int section = 0;
  for (;;) {
    // Asks for little-endian, signed 16-bit samples; the result is a count of bytes, zero at the
    // end and negative on an error, so 4096 bytes add 2048 samples.
    const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {
      error = "a broken stream (" + std::to_string(got) + ")";
      ov_clear(&file);
      return false;
    }
    const auto* s = reinterpret_cast<const std::int16_t*>(buffer);
    samples.insert(samples.end(), s, s + got / 2);
  }
  // A frame holds one sample per channel: 6000 stereo samples are 3000 frames.
  format.frames = static_cast<std::uint32_t>(samples.size() / static_cast<std::size_t>(format.channels));
  ov_clear(&file);
  return true;
}

void WriteOgg(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples) {
  std::string error;
  if (!synth::OggWriter::Write(path, sampleRate, samples, error)) throw std::runtime_error(error);
}

}  // namespace testing_support
