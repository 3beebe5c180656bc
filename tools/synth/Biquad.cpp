/*
 * Turns a filter kind, cutoff and Q into five coefficients divided through by a0, then runs
 * samples one by one through the difference equation. Set leaves the four history values alone, so
 * a cutoff can move in mid-sound.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>

namespace synth {

void Biquad::Set(Kind kind, double cutoff, double q, double sampleRate) {
  // Stays below half the sample rate, where sin(w) would reach zero: at 44100 Hz the ceiling is
  // 19845 Hz.
  const double f = std::clamp(cutoff, 10.0, sampleRate * 0.45);
  const double w = 2.0 * M_PI * f / sampleRate;
  const double cw = std::cos(w);
  const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
  double b0 = 0.0, b1 = 0.0, b2 = 0.0;
  switch (kind) {
    case Kind::LowPass:
      b0 = (1.0 - cw) / 2.0;
      b1 = 1.0 - cw;
      b2 = b0;
      break;
    case Kind::HighPass:
      b0 = (1.0 + cw) / 2.0;
      b1 = -(1.0 + cw);
      b2 = b0;
      break;
    case Kind::BandPass:
      // Peak gain of one at the centre, so a band does not need its own gain.
      b0 = alpha;
      b1 = 0.0;
      b2 = -alpha;
      break;
  }
  const double a0 = 1.0 + alpha;
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0 * cw / a0;
  a2_ = (1.0 - alpha) / a0;
}

double Biquad::Process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

}  // namespace synth
