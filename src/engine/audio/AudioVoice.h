#pragma once

#include <cstdint>

namespace engine {

// A handle on one sound the device is playing. It goes stale when the sound
// ends, is stopped, or its channel is reused; a stale handle does nothing.
struct AudioVoice {
  int channel = -1;
  std::uint32_t serial = 0;

  bool Valid() const { return channel >= 0 && serial != 0; }
};

}  // namespace engine
