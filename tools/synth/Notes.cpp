/*
 * Reads a capital letter, an optional # or b, an optional minus and a single octave digit, and
 * turns them into an equal-tempered pitch; other spellings give nullopt.
 */
#include "Notes.h"

#include <cmath>

namespace synth {

std::optional<double> Notes::Frequency(std::string_view name) {
  if (name.size() < 2) return std::nullopt;
  static constexpr int kOffsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kOffsets[letter - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  bool negative = false;
  if (i < name.size() && name[i] == '-') {
    negative = true;
    ++i;
  }
  // The length test runs first, so "C#" is refused without reading past its end.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
  const int octave = (name[i] - '0') * (negative ? -1 : 1);
  // "Bb3" is 4 * 12 + 10 = 58, and "A4" is 69.
  const int midi = (octave + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace synth
