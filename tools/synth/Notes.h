#pragma once

#include <optional>
#include <string_view>

namespace synth {

// Note names in scientific pitch: "A4" is 440 Hz, "C#5", "Bb3", "C-1".
class Notes {
 public:
  static std::optional<double> Frequency(std::string_view name);
};

}  // namespace synth
