#pragma once

#include <cstdint>
#include <vector>

#include "Recipe.h"

namespace synth {

// Turns a recipe into 16-bit mono samples: layers or notes mixed, the master
// applied, and levelled. A sound's loudest sample is brought to the recipe's
// peak; a piece of music is centred on zero and brought to the one loudness
// all music shares, its peaks rounded off under the recipe's peak. Sounds
// fade in and out over a few milliseconds so they start and end in silence;
// music is rendered round a loop, so its last sample leads into its first.
class Synthesizer {
 public:
  static constexpr int kSampleRate = 44100;
  // Longest sound effect; longer recipes are cut.
  static constexpr double kMaxSoundSeconds = 4.0;
  // The loudness of every piece of music (RMS, dB below full scale): the same
  // from the map to a level, some 6 dB under the pops and shots.
  static constexpr double kMusicLoudnessDb = -22.0;

  static std::vector<std::int16_t> Render(const Recipe& recipe);
  // The mix before it is levelled, in the layers' own units.
  static std::vector<double> Mix(const Recipe& recipe);
  // The mix brought to its peak and made 16-bit.
  static std::vector<std::int16_t> Level(const std::vector<double>& mix, double peakDb);
  // A piece of music: its offset removed, brought to kMusicLoudnessDb, its
  // peaks softly held under peakDb, and made 16-bit.
  static std::vector<std::int16_t> LevelMusic(const std::vector<double>& mix, double peakDb);
  static std::vector<double> MixSound(const SoundRecipe& sound);
  static std::vector<double> MixSong(const SongRecipe& song);
  // Length a sound recipe renders to, in seconds.
  static double SoundLength(const SoundRecipe& sound);
};

}  // namespace synth
