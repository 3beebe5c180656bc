#pragma once

namespace synth {

// A second-order filter in the usual cookbook forms. Coefficients can change
// every few samples, which is how cutoff sweeps are made.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };

  void Set(Kind kind, double cutoff, double q, double sampleRate);
  double Process(double x);
  void Reset() { x1_ = x2_ = y1_ = y2_ = 0.0; }

 private:
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

}  // namespace synth
