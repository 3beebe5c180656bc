/*
 * Measures 16-bit samples and prints one summary line, then one line for each slice of time.
 * Loudness comes from the whole slice, while brightness and pitch come from a Hann-windowed piece
 * of at most 2048 samples, scanned one frequency at a time by Magnitude. Empty input ends after
 * the summary line.
 */
#include "Describe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace synth {
namespace {

// Magnitude of one frequency over a window (a single DFT bin, Hann window).
double Magnitude(const std::vector<double>& w, double freq, int rate) {
  double re = 0.0, im = 0.0;
  const double k = 2.0 * M_PI * freq / rate;
  for (std::size_t i = 0; i < w.size(); ++i) {
    re += w[i] * std::cos(k * static_cast<double>(i));
    im -= w[i] * std::sin(k * static_cast<double>(i));
  }
  return std::sqrt(re * re + im * im);
}

}  // namespace

std::string Describe::Text(const std::vector<std::int16_t>& samples, int sampleRate, int slices) {
  std::string out;
  char line[256];
  const std::size_t n = samples.size();
  int peak = 0;
  // Widened to int first, since the absolute value of -32768 does not fit in 16 bits.
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // Silence is treated as a peak of 1, so it prints about -90.3 dBFS rather than the log of zero.
  std::snprintf(line, sizeof line, "length %.3f s, peak %.1f dBFS, first %d, last %d\n",
                static_cast<double>(n) / sampleRate, 20.0 * std::log10(std::max(peak, 1) / 32767.0),
                n > 0 ? samples.front() : 0, n > 0 ? samples.back() : 0);
  out += line;
  if (n == 0) return out;
  // The division rounds down, so a remainder adds a line: 100 samples in 12 slices gives steps of
  // 8 and 13 lines, the last covering 4 samples. The minimum of 1 keeps the loop moving when there
  // are fewer samples than slices.
  const std::size_t slice = std::max<std::size_t>(n / static_cast<std::size_t>(slices), 1);
  for (std::size_t from = 0; from < n; from += slice) {
    const std::size_t to = std::min(n, from + slice);
    double energy = 0.0;
    for (std::size_t i = from; i < to; ++i) energy += static_cast<double>(samples[i]) * samples[i];
    const double rms = std::sqrt(energy / static_cast<double>(to - from)) / 32767.0;
    // A short window from the middle of the slice, for brightness and pitch.
    const std::size_t len = std::min<std::size_t>(2048, to - from);
    const std::size_t start = from + (to - from - len) / 2;
    std::vector<double> w(len);
    for (std::size_t i = 0; i < len; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(len));
      w[i] = samples[start + i] / 32767.0 * hann;
    }
    double best = 0.0, bestFreq = 0.0, sum = 0.0, weighted = 0.0;
    // Semitone steps from 40 Hz to 12 kHz.
    for (double f = 40.0; f < 12000.0; f *= 1.0594630943592953) {
      // Magnitudes are not scaled by the window length; that factor cancels in the centroid and
      // does not change which one is largest.
      const double m = Magnitude(w, f, sampleRate);
      sum += m;
      weighted += m * f;
      if (m > best) {
        best = m;
        bestFreq = f;
      }
    }
    const double centroid = sum > 0.0 ? weighted / sum : 0.0;
    // An RMS of 0.1 draws 12 marks, and the bar is full at one third of full scale.
    const int bar = static_cast<int>(std::clamp(rms * 120.0, 0.0, 40.0));
    std::snprintf(line, sizeof line, "%7.3f s  rms %6.1f dB  centroid %6.0f Hz  strongest %6.0f Hz  %s\n",
                  static_cast<double>(from) / sampleRate, 20.0 * std::log10(std::max(rms, 1e-6)), centroid, bestFreq,
                  std::string(static_cast<std::size_t>(bar), '#').c_str());
    out += line;
  }
  return out;
}

}  // namespace synth
