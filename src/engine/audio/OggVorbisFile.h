#pragma once

#include <optional>
#include <string>

#include "engine/audio/WavFormat.h"

namespace engine {

// Reads the shape of an Ogg Vorbis file (the form the music ships in) from
// its pages alone: rate and channels from the stream's first header, the
// length from the last page's sample position. The samples are decoded by
// the mixer when the clip is played. Failures say what is wrong in `error`
// and never throw.
class OggVorbisFile {
 public:
  static std::optional<WavFormat> ReadFormat(const std::string& path, std::string& error);
};

}  // namespace engine
