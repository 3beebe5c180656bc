/*
 * Builds drum sounds as lists of layer settings, without rendering anything. A shared helper
 * shapes each layer as a burst that falls to silence, and the branch picked by name adds pitch
 * slides and filters. Each layer then gets its own seed; an unknown name yields no list.
 */
#include "DrumKit.h"

namespace synth {
namespace {

LayerParams Layer(LayerParams::Wave wave, std::vector<double> freqs, double attack, double decay, double gain) {
  LayerParams l;
  l.wave = wave;
  l.freqs = std::move(freqs);
  l.attack = attack;
  l.decay = decay;
  // With no sustain and no held time set, the gate ends at attack plus decay, just when the level
  // reaches zero.
  l.sustain = 0.0;
  l.release = 0.01;
  l.gain = gain;
  return l;
}

}  // namespace

std::optional<std::vector<LayerParams>> DrumKit::Make(std::string_view kind, double tone, double decay,
                                                      std::uint64_t seed) {
  using W = LayerParams::Wave;
  std::vector<LayerParams> out;
  if (kind == "kick") {
    LayerParams body = Layer(W::Sine, {150.0 * tone, 46.0 * tone}, 0.002, 0.32 * decay, 1.0);
    // At tone 1 the pitch drops from 150 to 46 Hz in 0.11 seconds, then stays at 46 while the body
    // dies away.
    body.glide = 0.11;
    LayerParams click = Layer(W::Noise, {1.0}, 0.0005, 0.006, 0.25);
    click.lp = {2500.0};
    out = {body, click};
  } else if (kind == "snare") {
    LayerParams rattle = Layer(W::Noise, {1.0}, 0.001, 0.15 * decay, 0.55);
    rattle.hp = {1200.0 * tone};
    rattle.lp = {7000.0};
    LayerParams skin = Layer(W::Triangle, {230.0 * tone, 170.0 * tone}, 0.001, 0.08 * decay, 0.5);
    skin.glide = 0.05;
    out = {rattle, skin};
  } else if (kind == "hat") {
    LayerParams h = Layer(W::Noise, {1.0}, 0.0008, 0.035 * decay, 0.6);
    h.hp = {7500.0 * tone};
    out = {h};
  } else if (kind == "openhat") {
    LayerParams h = Layer(W::Noise, {1.0}, 0.001, 0.22 * decay, 0.45);
    h.hp = {6800.0 * tone};
    out = {h};
  } else if (kind == "shaker") {
    LayerParams s = Layer(W::Noise, {1.0}, 0.012, 0.05 * decay, 0.6);
    s.bp = {6000.0 * tone};
    s.bpQ = 1.2;
    out = {s};
  } else if (kind == "clap") {
    // Bursts start at 0, 9 and 18 ms and last 7.5 ms each, leaving short gaps; decay stretches
    // just the tail.
    for (int i = 0; i < 3; ++i) {
      LayerParams burst = Layer(W::Noise, {1.0}, 0.0005, 0.007, 0.6);
      burst.at = 0.009 * i;
      burst.bp = {1400.0 * tone};
      burst.bpQ = 1.4;
      out.push_back(burst);
    }
    LayerParams tail = Layer(W::Noise, {1.0}, 0.001, 0.12 * decay, 0.45);
    tail.at = 0.027;
    tail.bp = {1300.0 * tone};
    tail.bpQ = 1.2;
    out.push_back(tail);
  } else if (kind == "rim") {
    LayerParams knock = Layer(W::Sine, {1700.0 * tone}, 0.0005, 0.03 * decay, 0.6);
    LayerParams body = Layer(W::Triangle, {520.0 * tone}, 0.0005, 0.045 * decay, 0.4);
    out = {knock, body};
  } else {
    return std::nullopt;
  }
  // Seed 2 gives 63, 64 and so on, so layers of one drum differ in seed.
  for (std::size_t i = 0; i < out.size(); ++i) out[i].seed = seed * 31 + i + 1;
  return out;
}

}  // namespace synth
