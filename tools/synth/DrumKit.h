#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "LayerParams.h"

namespace synth {

// Soft drums made of layers: "kick", "snare", "hat", "openhat", "shaker",
// "clap", "rim". `tone` scales their pitch and `decay` their lengths.
class DrumKit {
 public:
  static std::optional<std::vector<LayerParams>> Make(std::string_view kind, double tone, double decay,
                                                      std::uint64_t seed);
};

}  // namespace synth
