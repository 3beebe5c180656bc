#pragma once

#include <cstdint>
#include <vector>

namespace synth {

// One voice of a sound: a source (an oscillator, a plucked string or noise),
// its pitch path, envelope, filters and modulations. Times are seconds from
// the layer's start unless said otherwise.
struct LayerParams {
  enum class Wave { Sine, Square, Triangle, Saw, Pluck, Noise, Crackle };

  Wave wave = Wave::Sine;
  // The pitch passes through these points, evenly spaced over `glide`.
  std::vector<double> freqs{440.0};
  double glide = -1.0;   // < 0: over the whole layer
  bool expGlide = true;  // slide in pitch (log frequency) rather than in Hz
  double at = 0.0;       // start within the sound
  double dur = -1.0;     // time the note is held; < 0: attack + decay
  double attack = 0.002;
  double decay = 0.1;
  double sustain = 0.0;  // level held while the note is held
  double release = 0.03;
  double gain = 1.0;

  // Filters; a cutoff of 0 is off. A sweep goes from the first to the last
  // value over the layer (in log frequency).
  std::vector<double> lp;
  std::vector<double> hp;
  std::vector<double> bp;  // band-pass centre
  double q = 0.707;        // resonance of the low- and high-pass
  double bpQ = 2.0;

  double vibRate = 0.0, vibDepth = 0.0;        // Hz, semitones
  double tremRate = 0.0, tremDepth = 0.0;      // Hz, 0..1
  double fmRatio = 0.0, fmIndex = 0.0;         // sine phase modulation, its index following the envelope
  double jitterRate = 0.0, jitterDepth = 0.0;  // random pitch steps: Hz, semitones
  double pw = 0.5;                             // duty cycle of the square
  double drive = 0.0;                          // soft saturation; 0 is clean
  double density = 200.0;                      // crackle: clicks per second
  double ring = 1.0;                           // plucked string: seconds to fade by 60 dB
  double bright = 0.5;                         // plucked string: 0 dull .. 1 bright
  double ratio = 1.0;                          // in an instrument: multiple of the note's pitch
  double detune = 0.0;                         // cents
  std::uint64_t seed = 1;

  double GateEnd() const { return dur >= 0.0 ? dur : attack + decay; }
  // A note that has died away before it is let go needs no release.
  double End() const { return at + GateEnd() + (dur < 0.0 && sustain <= 0.0 ? 0.0 : release); }
};

}  // namespace synth
