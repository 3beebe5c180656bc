#pragma once

#include <string>

namespace engine {

// One call an audio source accepted, as it keeps them: what would have been
// heard, whether or not a device is open.
struct AudioEvent {
  enum class Kind { Play, PlayOneShot, Stop };

  Kind kind = Kind::Play;
  std::string clip;     // the clip's name; empty for Stop, and for Play without a clip
  float volume = 1.0f;  // what the voice plays at: the source's volume, times the one-shot's scale
  bool loop = false;
  double time = 0.0;  // unscaled game time of the call
};

}  // namespace engine
