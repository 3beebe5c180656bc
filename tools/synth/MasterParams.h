#pragma once

namespace synth {

// What is done to the whole mix: filters, an echo, and the loudness it is
// brought to.
struct MasterParams {
  double peakDb = -3.0;  // the loudest sample, in dB below full scale
  double lp = 0.0;       // 0: off
  double hp = 0.0;
  double delayTime = 0.0;  // seconds; 0: no echo
  double delayFeedback = 0.0;
  double delayMix = 0.0;
  double delayTone = 5000.0;  // each echo is darker than the last
};

}  // namespace synth
