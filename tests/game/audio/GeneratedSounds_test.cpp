// The sounds the build made, as the game finds them: one per sound type,
// short, levelled, starting and ending in silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/WavFile.h"
#include "game/BuildSettings.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundTypeName.h"
#include "support/OggSound.h"

namespace audio_tests {
namespace {

double Db(double level) { return 20.0 * std::log10(std::max(level, 1e-9)); }

struct Wav {
  engine::WavFormat format;
  std::vector<std::int16_t> samples;
};

Wav Read(const std::string& name) {
  Wav w;
  std::string error;
  const std::string path = std::string(game::build::kSoundsDir) + "/" + name + ".wav";
  EXPECT_TRUE(engine::WavFile::ReadPcm16(path, w.format, w.samples, error)) << path << ": " << error;
  return w;
}

// A piece of music as it ships, Ogg Vorbis, decoded as a player hears it.
Wav ReadMusic(const std::string& name) {
  Wav w;
  std::string error;
  const std::string path = std::string(game::build::kSoundsDir) + "/" + name + ".ogg";
  EXPECT_TRUE(testing_support::DecodeOgg(path, w.format, w.samples, error)) << path << ": " << error;
  return w;
}

// Level of the loudest sample, in dB below full scale.
double PeakDb(const std::vector<std::int16_t>& s) {
  int peak = 0;
  for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return Db(peak / 32767.0);
}

double RmsDb(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
  double e = 0.0;
  for (std::size_t i = from; i < from + count; ++i) e += static_cast<double>(s[i]) * s[i];
  return Db(std::sqrt(e / static_cast<double>(count)) / 32767.0);
}

TEST(GeneratedSounds, EverySoundTypeHasAShortLevelledClip) {
  for (int t = 0; t < game::kSoundTypeCount; ++t) {
    const std::string name = game::SoundTypeName(static_cast<game::SoundType>(t));
    const Wav w = Read(name);
    ASSERT_FALSE(w.samples.empty()) << name;
    EXPECT_EQ(w.format.sampleRate, 44100) << name;
    EXPECT_EQ(w.format.channels, 1) << name;
    const double seconds = w.format.Seconds();
    EXPECT_GE(seconds, 0.030) << name;
    EXPECT_LE(seconds, 4.0) << name;
    const double peak = PeakDb(w.samples);
    EXPECT_GE(peak, -12.0) << name;
    EXPECT_LE(peak, -1.0) << name;
    const bool clipped =
        std::any_of(w.samples.begin(), w.samples.end(), [](std::int16_t v) { return v >= 32767 || v <= -32767; });
    EXPECT_FALSE(clipped) << name;
    // No clip clicks when it starts or ends: it rises from silence without a
    // step, and it has died away by its last millisecond.
    EXPECT_LT(std::abs(w.samples.front()), 33) << name;
    EXPECT_LT(PeakDb({w.samples.begin(), w.samples.begin() + 5}), -24.0) << name;
    EXPECT_LT(RmsDb(w.samples, w.samples.size() - 44, 44), -40.0) << name;
    EXPECT_LT(std::abs(w.samples.back()), 33) << name;
  }
}

// The pops of a chain climb: each one's pitch (counted by its zero crossings
// over its first 40 ms) is above the last one's.
TEST(GeneratedSounds, ThePopsOfAChainRiseInPitch) {
  double last = 0.0;
  for (int n = 1; n <= 10; ++n) {
    const std::string name = "Bubblepop_" + std::to_string(n);
    const Wav w = Read(name);
    const std::size_t from = 441, to = std::min<std::size_t>(w.samples.size(), 44100 * 40 / 1000 + from);
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) crossings += (w.samples[i - 1] < 0) != (w.samples[i] < 0) ? 1 : 0;
    const double hz = crossings / 2.0 / (static_cast<double>(to - from) / 44100.0);
    EXPECT_GT(hz, last * 1.05) << name;
    last = hz;
  }
}

TEST(GeneratedSounds, EveryMusicPieceOfTheManagerIsThere) {
  std::vector<std::string> pieces = game::SoundManager::DefaultWorldMapClips();
  const auto& level = game::SoundManager::DefaultGameplayClips();
  pieces.insert(pieces.end(), level.begin(), level.end());
  ASSERT_GE(game::SoundManager::DefaultWorldMapClips().size(), 2U);
  ASSERT_GE(level.size(), 2U);
  for (const std::string& name : pieces) {
    std::string error;
    const auto format =
        engine::OggVorbisFile::ReadFormat(std::string(game::build::kSoundsDir) + "/" + name + ".ogg", error);
    ASSERT_TRUE(format) << name << ": " << error;
    EXPECT_GE(format->Seconds(), 30.0) << name;
    EXPECT_LE(format->Seconds(), 90.0) << name;
    // The length the game reads from the pages is the decoded one, so a loop
    // is timed to its last sample.
    EXPECT_EQ(format->frames, ReadMusic(name).format.frames) << name;
    // Only the Ogg ships: no WAV of it is left to be packed beside it.
    EXPECT_FALSE(std::filesystem::exists(std::string(game::build::kSoundsDir) + "/" + name + ".wav")) << name;
  }
}

TEST(GeneratedSounds, EveryMusicPieceHasOneLoudnessAndNoOffset) {
  std::vector<std::string> pieces = game::SoundManager::DefaultWorldMapClips();
  const auto& level = game::SoundManager::DefaultGameplayClips();
  pieces.insert(pieces.end(), level.begin(), level.end());
  double quietest = 0.0;
  double loudest = -200.0;
  for (const std::string& name : pieces) {
    const Wav w = ReadMusic(name);
    ASSERT_FALSE(w.samples.empty()) << name;
    const double loudness = RmsDb(w.samples, 0, w.samples.size());
    quietest = std::min(quietest, loudness);
    loudest = std::max(loudest, loudness);
    double sum = 0.0;
    for (std::int16_t v : w.samples) sum += v;
    const double offset = sum / static_cast<double>(w.samples.size()) / 32767.0;
    EXPECT_LT(std::abs(offset), 0.001) << name << " sits off zero";
    EXPECT_LE(PeakDb(w.samples), -1.0) << name;
    // Under the pops and shots, so the game's sounds stand out over it.
    EXPECT_NEAR(loudness, -22.0, 0.5) << name;
  }
  EXPECT_LE(loudest - quietest, 0.5) << "from the map to a level the music keeps its loudness";
}

}  // namespace
}  // namespace audio_tests
