#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "LayerParams.h"

namespace synth {

// Renders one layer into a mix buffer. A looped buffer wraps what runs past
// its end round to its start, which is how music joins its end to its start.
class LayerRenderer {
 public:
  struct Note {
    double pitchScale = 1.0;  // multiplies every pitch point
    double gate = -1.0;       // replaces the layer's hold time when >= 0
    double gain = 1.0;
    std::uint64_t seed = 0;  // mixed into the layer's own seed
  };

  static void Render(const LayerParams& layer, const Note& note, std::int64_t startSample, double sampleRate,
                     std::vector<double>& buffer, bool looped);
  // Envelope level at time t for a note held `gate` seconds.
  static double Envelope(const LayerParams& layer, double gate, double t);
};

}  // namespace synth
