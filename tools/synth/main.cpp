// The sound tool: turns recipes (assets/sounds) into 16-bit WAV files.
//
//   synth [-o DIR] RECIPE...       writes DIR/<recipe name>.wav for each
//   synth --ogg [-o DIR] RECIPE... the same, but pieces of music (.song) as
//                                  DIR/<recipe name>.ogg, Ogg Vorbis
//   synth --all-ogg [-o DIR] RECIPE... every recipe as DIR/<recipe name>.ogg
//                                  (the web page's sounds, where bytes count)
//   synth --check RECIPE...        only reads them
//   synth --describe RECIPE...     prints what each sounds like, as text
//
// A mistake is reported as "file:line: message" and the tool exits with 1;
// a bad command line exits with 2.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Describe.h"
#include "OggWriter.h"
#include "RecipeError.h"
#include "RecipeParser.h"
#include "Synthesizer.h"
#include "WavWriter.h"

namespace {

namespace fs = std::filesystem;

enum class Mode { Write, Check, Describe };

void Usage() {
  std::fputs(
      "usage: synth [--ogg | --all-ogg] [-o DIR] RECIPE...\n"
      "       synth --check RECIPE...\n"
      "       synth --describe RECIPE...\n",
      stderr);
}

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

// 0 when the recipe went through, 1 when it did not (already reported).
int One(const std::string& path, Mode mode, const fs::path& outDir, bool musicAsOgg, bool allAsOgg) {
  std::string text;
  if (!ReadFile(path, text)) {
    std::fprintf(stderr, "%s: cannot read the file\n", path.c_str());
    return 1;
  }
  try {
    const synth::Recipe recipe = synth::RecipeParser::Parse(text);
    if (mode == Mode::Check) return 0;
    const std::vector<double> mix = synth::Synthesizer::Mix(recipe);
    const std::vector<std::int16_t> samples = recipe.isSong
                                                  ? synth::Synthesizer::LevelMusic(mix, recipe.song.master.peakDb)
                                                  : synth::Synthesizer::Level(mix, recipe.sound.master.peakDb);
    if (mode == Mode::Describe) {
      // The mix's own level shows how loud parts are before levelling, for
      // balancing one part against another.
      double peak = 0.0, energy = 0.0;
      for (double s : mix) {
        peak = std::max(peak, std::abs(s));
        energy += s * s;
      }
      std::printf("%s\nmix before levelling: peak %.3f, rms %.3f\n%s\n", path.c_str(), peak,
                  std::sqrt(energy / static_cast<double>(std::max<std::size_t>(mix.size(), 1))),
                  synth::Describe::Text(samples, synth::Synthesizer::kSampleRate, recipe.isSong ? 24 : 12).c_str());
      return 0;
    }
    const bool ogg = allAsOgg || (musicAsOgg && recipe.isSong);
    const std::string stem = fs::path(path).stem().string();
    const fs::path out = outDir / (stem + (ogg ? ".ogg" : ".wav"));
    std::string error;
    const bool written = ogg ? synth::OggWriter::Write(out.string(), synth::Synthesizer::kSampleRate, samples, error)
                             : synth::WavWriter::Write(out.string(), synth::Synthesizer::kSampleRate, samples, error);
    if (!written) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
    // The game reads a clip's .ogg before its .wav, and the web build packs
    // the whole folder: the other form left by an older build must go.
    std::error_code ec;
    fs::remove(outDir / (stem + (ogg ? ".wav" : ".ogg")), ec);
    return 0;
  } catch (const synth::RecipeError& e) {
    if (e.Line() > 0) {
      std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), e.Line(), e.what());
    } else {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
    }
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Mode mode = Mode::Write;
  bool musicAsOgg = false;
  bool allAsOgg = false;
  fs::path outDir = ".";
  std::vector<std::string> recipes;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-o") {
      if (i + 1 >= argc) {
        Usage();
        return 2;
      }
      outDir = argv[++i];
    } else if (arg == "--ogg") {
      musicAsOgg = true;
    } else if (arg == "--all-ogg") {
      allAsOgg = true;
    } else if (arg == "--check") {
      mode = Mode::Check;
    } else if (arg == "--describe") {
      mode = Mode::Describe;
    } else if (arg == "-h" || arg == "--help") {
      Usage();
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "synth: unknown option %s\n", arg.c_str());
      Usage();
      return 2;
    } else {
      recipes.push_back(arg);
    }
  }
  if (recipes.empty()) {
    Usage();
    return 2;
  }
  int failed = 0;
  for (const std::string& r : recipes) failed += One(r, mode, outDir, musicAsOgg, allAsOgg);
  return failed == 0 ? 0 : 1;
}
