#include "Synthesizer.h"

#include <algorithm>
#include <cmath>

#include "Biquad.h"
#include "LayerRenderer.h"
#include "RecipeError.h"

namespace synth {
namespace {

constexpr double kRate = Synthesizer::kSampleRate;
constexpr double kFadeIn = 0.001;
constexpr double kFadeOut = 0.006;

// Rounds to the nearest sample, so a product that lands just under a whole number does not lose
// one.
std::int64_t ToSample(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * kRate)); }

// Filters and echo over the mix. Looped, each runs round the buffer twice and
// keeps the second pass, so its state where the loop closes is what it would
// be in an endless play.
void ApplyMaster(const MasterParams& m, std::vector<double>& mix, bool looped) {
  const std::size_t n = mix.size();
  const int passes = looped ? 2 : 1;
  auto filter = [&](Biquad::Kind kind, double cutoff) {
    Biquad f;
    f.Set(kind, cutoff, 0.707, kRate);
    std::vector<double> out(n);
    // The filter keeps its state between passes while out is overwritten, so only the last pass is
    // heard.
    for (int pass = 0; pass < passes; ++pass) {
      for (std::size_t i = 0; i < n; ++i) out[i] = f.Process(mix[i]);
    }
    mix.swap(out);
  };
  if (m.hp > 0.0) filter(Biquad::Kind::HighPass, m.hp);
  if (m.lp > 0.0) filter(Biquad::Kind::LowPass, m.lp);
  if (m.delayTime > 0.0 && m.delayMix > 0.0) {
    // At least one sample, since the position below is taken modulo d.
    const auto d = static_cast<std::size_t>(std::max<std::int64_t>(ToSample(m.delayTime), 1));
    std::vector<double> line(d, 0.0);
    std::size_t pos = 0;
    Biquad tone;
    tone.Set(Biquad::Kind::LowPass, m.delayTone, 0.707, kRate);
    std::vector<double> out(n);
    for (int pass = 0; pass < passes; ++pass) {
      for (std::size_t i = 0; i < n; ++i) {
        // Read before the slot is overwritten, which makes the delay exactly d samples. The
        // feedback goes through the low-pass again on each trip, so later echoes are duller.
        const double echo = line[pos];
        line[pos] = tone.Process(mix[i] + echo * m.delayFeedback);
        pos = (pos + 1) % d;
        out[i] = mix[i] + echo * m.delayMix;
      }
    }
    mix.swap(out);
  }
}

}  // namespace

double Synthesizer::SoundLength(const SoundRecipe& sound) {
  // A length of zero counts as not given, like a negative one.
  if (sound.length > 0.0) return std::min(sound.length, kMaxSoundSeconds);
  double end = 0.0;
  for (const LayerParams& l : sound.layers) end = std::max(end, l.End());
  const MasterParams& m = sound.master;
  if (m.delayTime > 0.0 && m.delayMix > 0.0) {
    // Echoes until they are 40 dB down.
    int echoes = 1;
    if (m.delayFeedback > 0.0) {
      // Solves delayMix * delayFeedback^n = 0.01 for n. With mix 0.2 and feedback 0.3 that is
      // 2.49, so 3 echoes; a delay of 0.12 s then adds 0.36 s.
      echoes = static_cast<int>(std::ceil(std::log(0.01 / std::max(m.delayMix, 0.01)) / std::log(m.delayFeedback)));
      echoes = std::clamp(echoes, 1, 64);
    }
    end += m.delayTime * echoes;
  }
  // The extra time lets the fade-out fall after the layers and counted echoes instead of over
  // them.
  return std::min(end + kFadeOut, kMaxSoundSeconds);
}

std::vector<double> Synthesizer::MixSound(const SoundRecipe& sound) {
  std::vector<double> mix(static_cast<std::size_t>(ToSample(SoundLength(sound))), 0.0);
  for (const LayerParams& l : sound.layers) LayerRenderer::Render(l, {}, ToSample(l.at), kRate, mix, false);
  ApplyMaster(sound.master, mix, false);
  // Whatever the layers did, the sound starts and ends in silence.
  const auto in = static_cast<std::size_t>(ToSample(kFadeIn));
  const auto out = static_cast<std::size_t>(ToSample(kFadeOut));
  const std::size_t n = mix.size();
  for (std::size_t i = 0; i < std::min(in, n); ++i) mix[i] *= static_cast<double>(i) / static_cast<double>(in);
  for (std::size_t i = 0; i < std::min(out, n); ++i)
    mix[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
  return mix;
}

std::vector<double> Synthesizer::MixSong(const SongRecipe& song) {
  const double step = song.StepSeconds();
  std::vector<double> mix(static_cast<std::size_t>(ToSample(song.Seconds())), 0.0);
  std::uint64_t noteSeed = 0;
  for (const SongRecipe::Track& track : song.tracks) {
    // at() throws std::out_of_range for an unknown name, so both maps need an entry for every
    // track's instrument.
    const std::vector<LayerParams>& layers = song.instruments.at(track.instrument);
    const bool drum = song.isDrum.at(track.instrument);
    for (const SongRecipe::Note& n : track.notes) {
      // Counts through all tracks, so a note's layers share one seed, and adding a note shifts the
      // seeds of those after it.
      ++noteSeed;
      // Taken from the step number, not summed, so rounding does not build up over the piece.
      const std::int64_t start = ToSample(n.step * step);
      for (const LayerParams& l : layers) {
        LayerRenderer::Note note;
        note.pitchScale = drum ? 1.0 : n.pitch;
        // Drums keep their own shape; a held note lets go just before its
        // last step ends, so repeated notes are heard as two.
        note.gate = drum ? -1.0 : std::max(n.steps * step - std::min(0.02, step * 0.25), 0.005);
        if (!drum && l.dur >= 0.0) note.gate = l.dur;
        note.gain = n.gain;
        note.seed = noteSeed;
        LayerRenderer::Render(l, note, start + ToSample(l.at), kRate, mix, true);
      }
    }
  }
  ApplyMaster(song.master, mix, true);
  return mix;
}

std::vector<double> Synthesizer::Mix(const Recipe& recipe) {
  return recipe.isSong ? MixSong(recipe.song) : MixSound(recipe.sound);
}

std::vector<std::int16_t> Synthesizer::Level(const std::vector<double>& mix, double peakDb) {
  double peak = 0.0;
  for (double s : mix) peak = std::max(peak, std::abs(s));
  if (peak < 1e-9) throw RecipeError(0, "the recipe makes only silence");
  const double scale = std::pow(10.0, peakDb / 20.0) / peak;
  std::vector<std::int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    // A peakDb of -4 puts the loudest sample at about 20675. The clamp matters when peakDb is
    // above 0.
    const double v = std::clamp(mix[i] * scale * 32767.0, -32767.0, 32767.0);
    out[i] = static_cast<std::int16_t>(std::lround(v));
  }
  return out;
}

namespace {

double Rms(const std::vector<double>& v) {
  double e = 0.0;
  for (double s : v) e += s * s;
  return v.empty() ? 0.0 : std::sqrt(e / static_cast<double>(v.size()));
}

// Leaves quiet samples alone and bends loud ones smoothly towards the
// ceiling, which they never reach: sample by sample, so a loop still joins.
double SoftCeiling(double v, double ceiling) {
  const double knee = ceiling * 0.5;
  const double a = std::abs(v);
  if (a <= knee) return v;
  const double bent = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
  return v < 0.0 ? -bent : bent;
}

}  // namespace

std::vector<std::int16_t> Synthesizer::LevelMusic(const std::vector<double>& mix, double peakDb) {
  // A lopsided waveform (a bass note's asymmetric shape) leaves an offset for
  // the whole piece: take it out, which keeps the loop's join as it was.
  double mean = 0.0;
  for (double s : mix) mean += s;
  mean = mix.empty() ? 0.0 : mean / static_cast<double>(mix.size());
  std::vector<double> centred(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) centred[i] = mix[i] - mean;
  const double rms = Rms(centred);
  if (rms < 1e-9) throw RecipeError(0, "the recipe makes only silence");
  const double target = std::pow(10.0, kMusicLoudnessDb / 20.0);
  const double ceiling = std::pow(10.0, peakDb / 20.0);
  // The ceiling takes a little off the loudest passages; a few rounds of
  // measuring again bring the whole back to the target.
  double gain = target / rms;
  std::vector<double> out(mix.size());
  for (int round = 0; round < 6; ++round) {
    for (std::size_t i = 0; i < centred.size(); ++i) out[i] = SoftCeiling(centred[i] * gain, ceiling);
    gain *= target / std::max(Rms(out), 1e-12);
  }
  for (std::size_t i = 0; i < centred.size(); ++i) out[i] = SoftCeiling(centred[i] * gain, ceiling);
  std::vector<std::int16_t> samples(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(out[i] * 32767.0, -32767.0, 32767.0)));
  }
  return samples;
}

std::vector<std::int16_t> Synthesizer::Render(const Recipe& recipe) {
  if (recipe.isSong) return LevelMusic(Mix(recipe), recipe.song.master.peakDb);
  return Level(Mix(recipe), recipe.sound.master.peakDb);
}

}  // namespace synth
