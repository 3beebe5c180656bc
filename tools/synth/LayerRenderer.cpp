/*
 * Renders one layer of a sound and adds it to a buffer that may already hold others. Each sample
 * takes its pitch from the glide and modulations, runs the chosen source, then passes the filters
 * and saturation before the envelope and tremolo scale it. Oscillator, filter and string state
 * start afresh in each call, and the random generator is seeded from the layer and note alone.
 */
#include "LayerRenderer.h"

#include <algorithm>
#include <cmath>

#include "Biquad.h"
#include "Rng.h"

namespace synth {
namespace {

constexpr double kTwoPi = 2.0 * M_PI;
// Filters are re-tuned this often during a sweep; finer is not heard.
constexpr int kSweepStep = 16;

double Frac(double x) { return x - std::floor(x); }

// Removes most of the aliasing of a hard edge in a naive waveform.
double PolyBlep(double t, double dt) {
  // Here t is the phase since the edge and dt the phase step per sample. Right after an upward
  // jump the result is -1 and right before it +1, so a square going from -1 to 1 passes through 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Value along evenly spaced points at position u in [0, 1].
double Along(const std::vector<double>& points, double u, bool logScale) {
  // Needs at least one point. Halfway from 150 to 46 the log scale gives about 83, the linear one
  // 98.
  if (points.size() == 1) return points[0];
  const double pos = std::clamp(u, 0.0, 1.0) * static_cast<double>(points.size() - 1);
  // At u = 1 the position is the last point itself; the cap keeps i + 1 inside the list and f
  // becomes 1.
  const auto i = std::min(static_cast<std::size_t>(pos), points.size() - 2);
  const double f = pos - static_cast<double>(i);
  const double a = points[i];
  const double b = points[i + 1];
  if (logScale && a > 0.0 && b > 0.0) return a * std::pow(b / a, f);
  return a + (b - a) * f;
}

// A falling curve from 1 to 0 over u in [0, 1]; the square makes decays
// sound natural without the endless tail of a true exponential.
double Fall(double u) {
  const double v = 1.0 - std::clamp(u, 0.0, 1.0);
  return v * v;
}

}  // namespace

// Release starts from the level reached at the gate, so a note let go during its attack falls from
// there without a jump. Zero attack, decay or release skips its stage before any division.
double LayerRenderer::Envelope(const LayerParams& layer, double gate, double t) {
  if (t < 0.0) return 0.0;
  auto held = [&](double time) {
    if (time < layer.attack) return layer.attack > 0.0 ? time / layer.attack : 1.0;
    const double d = time - layer.attack;
    if (d < layer.decay) return layer.sustain + (1.0 - layer.sustain) * Fall(d / layer.decay);
    return layer.sustain;
  };
  if (t < gate) return held(t);
  const double from = held(gate);
  const double r = t - gate;
  if (r >= layer.release) return 0.0;
  return from * Fall(r / layer.release);
}

void LayerRenderer::Render(const LayerParams& layer, const Note& note, std::int64_t startSample, double sampleRate,
                           std::vector<double>& buffer, bool looped) {
  const double gate = note.gate >= 0.0 ? note.gate : layer.GateEnd();
  const double length = gate + layer.release;
  const auto count = static_cast<std::int64_t>(std::ceil(length * sampleRate));
  const auto size = static_cast<std::int64_t>(buffer.size());
  // An empty buffer must stop here, as the looped case below takes a remainder by its size.
  if (size == 0 || count <= 0) return;
  const double glide = layer.glide > 0.0 ? layer.glide : length;
  const double cents = std::pow(2.0, layer.detune / 1200.0);

  Rng rng(layer.seed * 1000003ULL + note.seed * 7919ULL + 17ULL);
  Biquad lp, hp, bp;
  const bool useLp = !layer.lp.empty() && layer.lp.front() > 0.0;
  const bool useHp = !layer.hp.empty() && layer.hp.front() > 0.0;
  const bool useBp = !layer.bp.empty() && layer.bp.front() > 0.0;

  // The plucked string: a delay line of noise, averaged each time round (the
  // string's damping) and tuned between whole samples by an all-pass.
  std::vector<double> string;
  std::size_t stringPos = 0;
  double stringPrev = 0.0, apX = 0.0, apY = 0.0, apC = 0.0;
  double stringFeedback = 0.0;
  if (layer.wave == LayerParams::Wave::Pluck) {
    // The string's pitch is fixed here from the first frequency; glide, vibrato and jitter do not
    // reach it. The upper clamp keeps the period at 8 samples or more, so the delay line is never
    // empty.
    const double f = std::clamp(layer.freqs.front() * note.pitchScale * layer.ratio * cents, 20.0, sampleRate / 8.0);
    const double period = sampleRate / f;
    // At 44100 Hz and 440 Hz the period is 100.23 samples: 99 in the line, 0.5 from the averaging
    // and 0.73 from the all-pass. Subtracting 0.6 keeps that last part between 0.1 and 1.1, where
    // the all-pass coefficient stays below 1 in size.
    const double whole = std::floor(period - 0.6);
    const double d = period - 0.5 - whole;
    apC = (1.0 - d) / (1.0 + d);
    string.resize(static_cast<std::size_t>(whole));
    // A brighter pluck starts from rougher noise.
    double smooth = 0.0;
    const double keep = 1.0 - std::clamp(layer.bright, 0.02, 1.0);
    for (double& s : string) {
      smooth = keep * smooth + (1.0 - keep) * rng.Signed();
      s = smooth;
    }
    // A constant offset would pass the averaging undamped and linger in the loop, so it is taken
    // out first.
    double mean = 0.0;
    for (double s : string) mean += s;
    mean /= static_cast<double>(string.size());
    double most = 0.0;
    for (double& s : string) {
      s -= mean;
      most = std::max(most, std::abs(s));
    }
    // Full scale at the pluck, whatever the smoothing, so gains mean the same
    // for strings as for oscillators.
    if (most > 0.0) {
      for (double& s : string) s /= most;
    }
    // Loses 60 dB over `ring` seconds.
    stringFeedback = std::pow(0.001, 1.0 / (std::max(layer.ring, 0.01) * f));
  }

  double phase = 0.0;
  double modPhase = 0.0;
  double jitter = 1.0;
  // Starting at 1 makes the first sample draw a random pitch at once.
  double jitterClock = 1.0;
  double crackle = 0.0;
  double crackleDecay = std::exp(-1.0 / (0.0004 * sampleRate));
  // Scales the saturation so that an input of 1 still comes out as 1.
  const double driveNorm = layer.drive > 0.0 ? 1.0 / std::tanh(1.0 + layer.drive) : 1.0;

  for (std::int64_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double u = t / length;
    // True at sample 0 too, so filters are tuned before their first use.
    if (i % kSweepStep == 0) {
      if (useLp) lp.Set(Biquad::Kind::LowPass, Along(layer.lp, u, true), layer.q, sampleRate);
      if (useHp) hp.Set(Biquad::Kind::HighPass, Along(layer.hp, u, true), layer.q, sampleRate);
      if (useBp) bp.Set(Biquad::Kind::BandPass, Along(layer.bp, u, true), layer.bpQ, sampleRate);
    }
    double f = Along(layer.freqs, t / glide, layer.expGlide) * note.pitchScale * layer.ratio * cents;
    if (layer.vibDepth != 0.0) f *= std::pow(2.0, layer.vibDepth / 12.0 * std::sin(kTwoPi * layer.vibRate * t));
    if (layer.jitterRate > 0.0) {
      jitterClock += layer.jitterRate / sampleRate;
      if (jitterClock >= 1.0) {
        jitterClock -= 1.0;
        jitter = std::pow(2.0, layer.jitterDepth / 12.0 * rng.Signed());
      }
      f *= jitter;
    }
    // The cap bounds just the edge smoothing, keeping its two zones apart; the phase advances by
    // the uncapped pitch.
    const double dt = std::min(f / sampleRate, 0.49);

    double x = 0.0;
    switch (layer.wave) {
      case LayerParams::Wave::Sine: {
        double ph = phase;
        if (layer.fmRatio > 0.0) {
          const double index = layer.fmIndex * Envelope(layer, gate, t);
          // The index is in radians, while the phase counts cycles.
          ph += index * std::sin(kTwoPi * modPhase) / kTwoPi;
        }
        x = std::sin(kTwoPi * ph);
        break;
      }
      case LayerParams::Wave::Square: {
        const double p = Frac(phase);
        x = p < layer.pw ? 1.0 : -1.0;
        x += PolyBlep(p, dt);
        // The falling edge at pw needs the opposite sign; adding 1 before Frac gives the phase
        // since that edge.
        x -= PolyBlep(Frac(p - layer.pw + 1.0), dt);
        break;
      }
      case LayerParams::Wave::Triangle: {
        const double p = Frac(phase);
        x = p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        break;
      }
      case LayerParams::Wave::Saw: {
        const double p = Frac(phase);
        x = 2.0 * p - 1.0 - PolyBlep(p, dt);
        break;
      }
      case LayerParams::Wave::Pluck: {
        const double out = string[stringPos];
        const double avg = 0.5 * (out + stringPrev);
        stringPrev = out;
        const double ap = apC * avg + apX - apC * apY;
        apX = avg;
        apY = ap;
        string[stringPos] = stringFeedback * ap;
        stringPos = (stringPos + 1) % string.size();
        x = out;
        break;
      }
      case LayerParams::Wave::Noise: x = rng.Signed(); break;
      case LayerParams::Wave::Crackle: {
        if (rng.Unit() < layer.density / sampleRate)
          crackle += (0.4 + 0.6 * rng.Unit()) * (rng.Unit() < 0.5 ? -1.0 : 1.0);
        // New clicks add to what is left of earlier ones, which fades by a factor of e every 0.4
        // ms.
        x = crackle;
        crackle *= crackleDecay;
        break;
      }
    }
    phase += f / sampleRate;
    // Dropping whole cycles leaves the waveform unchanged and keeps the fraction precise in long
    // renders.
    if (phase > 1e6) phase = Frac(phase);
    modPhase += f * layer.fmRatio / sampleRate;
    if (modPhase > 1e6) modPhase = Frac(modPhase);

    if (useHp) x = hp.Process(x);
    if (useLp) x = lp.Process(x);
    if (useBp) x = bp.Process(x);
    if (layer.drive > 0.0) x = std::tanh(x * (1.0 + layer.drive)) * driveNorm;

    // Applied after the saturation, so the distortion does not thin out as the note fades.
    double amp = Envelope(layer, gate, t) * layer.gain * note.gain;
    if (layer.tremDepth > 0.0) amp *= 1.0 - layer.tremDepth * 0.5 * (1.0 - std::cos(kTwoPi * layer.tremRate * t));
    std::int64_t at = startSample + i;
    if (looped) {
      at %= size;
      // The remainder of a negative position is negative: with size 100, -1 becomes 99.
      if (at < 0) at += size;
    } else if (at < 0 || at >= size) {
      // Skips rather than stops, so a layer starting before the buffer enters with its phase and
      // filters already advanced.
      continue;
    }
    buffer[static_cast<std::size_t>(at)] += x * amp;
  }
}

}  // namespace synth
