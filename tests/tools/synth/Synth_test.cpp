// The sound tool: recipes in, WAV files out, mistakes reported by file and
// line; and the recipes and files of the game.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "game/BuildSettings.h"
#include "game/audio/SoundTypeName.h"
#include "support/OggSound.h"
#include "support/TempDir.h"

namespace synth_tests {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// The code stays -1 when the pipe can't be opened, and is -1 too when the tool was ended by a
// signal.
struct ToolRun {
  int code = -1;
  std::string output;  // stdout and stderr together
};

// Keeps the shell from splitting an argument at its spaces or expanding characters in it.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Runs the sound tool through the shell and waits for it. Failures come back in the result, so a
// test can expect them.
ToolRun Synth(const std::vector<std::string>& args) {
  std::string command = Quote(MORVELINTA_SYNTH);
  for (const std::string& a : args) command += " " + Quote(a);
  command += " 2>&1";
  ToolRun r;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return r;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) r.output += buffer;
  const int status = pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

struct Wav {
  engine::WavFormat format;
  std::vector<std::int16_t> samples;
};

// ASSERT can't be used in a function that returns a value, so a failed read is recorded and the
// test goes on; tests that index or divide by the sample count check it first.
Wav Read(const fs::path& path) {
  Wav w;
  std::string error;
  EXPECT_TRUE(engine::WavFile::ReadPcm16(path.string(), w.format, w.samples, error)) << path << ": " << error;
  return w;
}

// An Ogg Vorbis file, decoded.
Wav ReadOgg(const fs::path& path) {
  Wav w;
  std::string error;
  EXPECT_TRUE(testing_support::DecodeOgg(path.string(), w.format, w.samples, error)) << path << ": " << error;
  return w;
}

// What an encoding left out of the sound, in dB under the sound itself; the
// two hold as many samples.
double LossDb(const Wav& pcm, const Wav& encoded) {
  // Compares energies, so -20 dB means the error holds a hundredth of the sound's energy, or a
  // tenth of its amplitude.
  double signal = 0.0, error = 0.0;
  for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
    const double d = static_cast<double>(encoded.samples[i]) - pcm.samples[i];
    signal += static_cast<double>(pcm.samples[i]) * pcm.samples[i];
    error += d * d;
  }
  return 10.0 * std::log10(error / signal);
}

// Full scale, 32767, is 0 dB, and a peak of about 23197 is -3 dB. Silence counts as a peak of 1,
// about -90 dB, since the logarithm of 0 is no finite number. Widening to int before abs lets
// -32768 through.
double PeakDb(const std::vector<std::int16_t>& s) {
  int peak = 0;
  for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return 20.0 * std::log10(std::max(peak, 1) / 32767.0);
}

// How far the wave jumps where the loop closes, against how far it moves
// from one sample to the next anywhere inside: a click is a jump far beyond.
double JoinJumpOverTypicalStep(const std::vector<std::int16_t>& s) {
  // Needs two samples or more, as it divides by the number of steps. For 0, 100, 200, 100 the
  // steps have a root mean square of 100 and the join jumps 100, which gives 1. The floor of 1.0
  // keeps a flat wave from dividing by 0.
  double e = 0.0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const double d = static_cast<double>(s[i]) - s[i - 1];
    e += d * d;
  }
  const double typical = std::sqrt(e / static_cast<double>(s.size() - 1));
  return std::abs(static_cast<double>(s.front()) - s.back()) / std::max(typical, 1.0);
}

// Names without extension, sorted because a folder is listed in no fixed order and a caller
// searches the list with binary_search.
std::vector<std::string> Recipes(const char* extension) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(MORVELINTA_SOUND_RECIPES)) {
    if (entry.path().extension() == extension) out.push_back(entry.path().stem().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Synth, ARecipeMakesAWavOfItsLength) {
  struct Case {
    const char* name;
    std::string recipe;
    double seconds;
    double peakDb;  // a sound's peak; music's ceiling
  };
  // 6 ms of fade close every effect whose length is found from its layers.
  const std::vector<Case> cases = {
      {"given length", "sound length=0.5\nsine freq=440 dur=0.4 release=0.05\n", 0.5, -3.0},
      {"a pluck to its end", "sound peak=-6\nsine freq=A4 attack=0.01 decay=0.2\n", 0.216, -6.0},
      {"held then let go", "sound\nsaw freq=220 attack=0.01 dur=0.3 sustain=0.5 release=0.1 lp=2000\n", 0.406, -3.0},
      {"notes in a row", "sound peak=-4\nnotes triangle seq=C5,E5,.,G5 step=0.1 attack=0.005 decay=0.05\n", 0.361,
       -4.0},
      {"an echo adds its tail", "sound\nnoise attack=0.001 decay=0.049\nmaster delay=0.1:0.5:0.5\n", 0.656, -3.0},
      {"a song of 16 bars",
       "song tempo=120 steps=4 bars=16\ninst keys sine decay=0.2\npat a: C4 . E4 .\n"
       "track keys: a\n",
       32.0, -3.0},
  };
  TempDir dir;
  for (const Case& c : cases) {
    // The first line says what a recipe is; the file's extension does not.
    const fs::path recipe = dir.Write("case.snd", c.recipe);
    // The tool makes the out folder itself and names the WAV after the recipe file.
    const ToolRun r = Synth({"-o", (dir.Path() / "out").string(), recipe.string()});
    ASSERT_EQ(r.code, 0) << c.name << ": " << r.output;
    const Wav w = Read(dir.Path() / "out" / "case.wav");
    EXPECT_EQ(w.format.sampleRate, 44100) << c.name;
    EXPECT_EQ(w.format.channels, 1) << c.name;
    EXPECT_EQ(w.format.bitsPerSample, 16) << c.name;
    // Rounded to the nearest frame: 0.216 seconds are 9525.6 frames, so 9526.
    EXPECT_EQ(w.format.frames, static_cast<std::uint32_t>(std::lround(c.seconds * 44100))) << c.name;
    if (c.recipe.rfind("song", 0) == 0) {
      // Music comes out at the one loudness all pieces share, under its ceiling.
      double energy = 0.0;
      for (std::int16_t v : w.samples) energy += static_cast<double>(v) * v;
      const double rms = std::sqrt(energy / static_cast<double>(w.samples.size())) / 32767.0;
      // Measured by its root mean square: -22 dB is about 2603 of 32767. The peak then falls where
      // it falls, so it is held only to a ceiling, while an effect is set by its peak.
      EXPECT_NEAR(20.0 * std::log10(rms), -22.0, 0.05) << c.name;
      EXPECT_LE(PeakDb(w.samples), c.peakDb) << c.name;
    } else {
      EXPECT_NEAR(PeakDb(w.samples), c.peakDb, 0.01) << c.name;
    }
  }
}

// --ogg: music comes out as Ogg Vorbis, faithful to the WAV it replaces, in
// the same bytes each time; a short sound stays WAV.
TEST(Synth, WithOggMusicIsVorbisCloseToItsWav) {
  TempDir dir;
  const fs::path song = dir.Write("tune.song",
                                  "song tempo=120 steps=4 bars=16\ninst keys triangle decay=0.2 lp=3000\n"
                                  "pat a: C4 . E4 G4\ntrack keys: a\n");
  const fs::path sound = dir.Write("ding.snd", "sound\nsine freq=880 decay=0.2\n");
  const fs::path wavDir = dir.Path() / "wav";
  const fs::path oggDir = dir.Path() / "ogg";
  ASSERT_EQ(Synth({"-o", wavDir.string(), song.string(), sound.string()}).code, 0);
  // A WAV of the song from an older build is there to be replaced.
  fs::create_directories(oggDir);
  // The tool has to delete this file: otherwise the folder would hold the same piece in two
  // formats.
  fs::copy_file(wavDir / "tune.wav", oggDir / "tune.wav");
  const ToolRun r = Synth({"--ogg", "-o", oggDir.string(), song.string(), sound.string()});
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_FALSE(fs::exists(oggDir / "tune.wav"));
  EXPECT_FALSE(fs::exists(oggDir / "ding.ogg"));
  // The option leaves a short sound's bytes as they are without it.
  EXPECT_EQ(testing_support::ReadFile(oggDir / "ding.wav"), testing_support::ReadFile(wavDir / "ding.wav"));

  const Wav pcm = Read(wavDir / "tune.wav");
  const Wav ogg = ReadOgg(oggDir / "tune.ogg");
  EXPECT_EQ(ogg.format.sampleRate, 44100);
  EXPECT_EQ(ogg.format.channels, 1);
  // LossDb walks both pieces by the first one's length, so unequal lengths have to stop the test
  // here.
  ASSERT_EQ(ogg.samples.size(), pcm.samples.size());
  // What the encoder leaves out is far under the music.
  EXPECT_LT(LossDb(pcm, ogg), -20.0);
  const std::uintmax_t oggBytes = fs::file_size(oggDir / "tune.ogg");
  // The Ogg file must be under a fifth of the WAV's size.
  EXPECT_LT(oggBytes * 5, fs::file_size(wavDir / "tune.wav"));

  // Encoding again into another folder must give the same bytes; the check of the built files
  // against fresh ones further down rests on this.
  ASSERT_EQ(Synth({"--ogg", "-o", (dir.Path() / "again").string(), song.string()}).code, 0);
  EXPECT_EQ(testing_support::ReadFile(dir.Path() / "again" / "tune.ogg"),
            testing_support::ReadFile(oggDir / "tune.ogg"));
}

// --all-ogg (the web page's sounds): a short sound comes out as Ogg Vorbis too,
// as long as its WAV and close to it, and replaces a WAV an older build left.
TEST(Synth, WithAllOggAShortSoundIsVorbisCloseToItsWav) {
  TempDir dir;
  const fs::path sound = dir.Write("ding.snd", "sound\nsine freq=880 decay=0.2\n");
  const fs::path wavDir = dir.Path() / "wav";
  const fs::path oggDir = dir.Path() / "ogg";
  ASSERT_EQ(Synth({"-o", wavDir.string(), sound.string()}).code, 0);
  fs::create_directories(oggDir);
  fs::copy_file(wavDir / "ding.wav", oggDir / "ding.wav");
  const ToolRun r = Synth({"--all-ogg", "-o", oggDir.string(), sound.string()});
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_FALSE(fs::exists(oggDir / "ding.wav"));

  const Wav pcm = Read(wavDir / "ding.wav");
  const Wav ogg = ReadOgg(oggDir / "ding.ogg");
  EXPECT_EQ(ogg.format.sampleRate, 44100);
  EXPECT_EQ(ogg.format.channels, 1);
  ASSERT_EQ(ogg.samples.size(), pcm.samples.size());
  EXPECT_LT(LossDb(pcm, ogg), -20.0);
  // A third is asked of this short sound, where the long piece above has to get under a fifth.
  EXPECT_LT(fs::file_size(oggDir / "ding.ogg") * 3, fs::file_size(wavDir / "ding.wav"));
}

TEST(Synth, TheSameRecipeGivesTheSameBytes) {
  TempDir dir;
  // Mixes noise, crackle, a pluck, a jittered saw and an echo, so that a generator that starts
  // differently from run to run would show in the bytes.
  const fs::path recipe =
      dir.Write("busy.snd",
                "sound\nnoise hp=2000 decay=0.2 seed=4\ncrackle density=300 decay=0.3\n"
                "pluck freq=E3 ring=1 dur=0.4 decay=0 sustain=1\nsaw freq=100 jitter=50:3 decay=0.3\n"
                "master delay=0.07:0.4:0.3\n");
  ASSERT_EQ(Synth({"-o", (dir.Path() / "a").string(), recipe.string()}).code, 0);
  ASSERT_EQ(Synth({"-o", (dir.Path() / "b").string(), recipe.string()}).code, 0);
  const std::string a = testing_support::ReadFile(dir.Path() / "a" / "busy.wav");
  // A plain WAV header takes 44 bytes, so more means there are samples: two files without sound
  // would be equal too.
  EXPECT_GT(a.size(), 44U);
  EXPECT_EQ(a, testing_support::ReadFile(dir.Path() / "b" / "busy.wav"));
  // A different seed is a different noise.
  const fs::path other = dir.Write("busy.snd", "sound\nnoise hp=2000 decay=0.2 seed=5\n");
  ASSERT_EQ(Synth({"-o", (dir.Path() / "c").string(), other.string()}).code, 0);
  EXPECT_NE(a, testing_support::ReadFile(dir.Path() / "c" / "busy.wav"));
}

TEST(Synth, AMistakeIsReportedWithItsFileAndLine) {
  struct Case {
    const char* name;
    std::string recipe;
    int line;  // 0: about the whole file
    const char* says;
  };
  const std::vector<Case> cases = {
      {"empty", "# nothing\n", 0, "the recipe is empty"},
      {"no header", "sine freq=440\n", 1, "starts with 'sound' or 'song'"},
      {"unknown directive", "sound\n\nhum freq=3\n", 3, "unknown directive 'hum'"},
      {"unknown key", "sound\nsine freq=440 colour=red\n", 2, "unknown key 'colour'"},
      {"bad number", "sound\nsine freq=440 decay=soon\n", 2, "'soon' is not a number for decay"},
      {"bad note", "sound\nsine freq=H4\n", 2, "'H4' is not a number for freq"},
      {"not key=value", "sound\nsine 440\n", 2, "expected key=value"},
      {"no layers", "sound length=1\n", 0, "no layers"},
      {"sustain above one", "sound\nsine sustain=2\n", 2, "sustain is a level"},
      {"two headers", "sound\nsine\nsound\n", 3, "one recipe a file"},
      {"notes without step", "sound\nnotes sine seq=C5,D5\n", 2, "notes needs step="},
      {"short bar", "song steps=4 bars=4\ninst a sine\npat p: C4 . . . | C4 . .\n", 3, "has 3 steps, not 4"},
      {"not whole bars", "song steps=4 bars=4\ninst a sine\npat p: C4 . . . C4\n", 3, "not a whole number of bars"},
      {"track does not fit", "song steps=4 bars=3\ninst a sine\npat p: C4 . . . C4 . . .\ntrack a: p\n", 4,
       "must be a whole number of times"},
      {"unknown pattern", "song steps=4 bars=4\ninst a sine\ntrack a: p\n", 3, "no pattern 'p'"},
      {"unknown instrument", "song steps=4 bars=1\npat p: C4 . . .\ntrack b: p\n", 3, "no instrument 'b'"},
      {"bad step", "song steps=4 bars=1\ninst a sine\npat p: C4 Q4 . .\ntrack a: p\n", 4, "'Q4' is not a note"},
      {"bad drum step", "song steps=4 bars=1\ndrum k kick\npat p: x y . .\ntrack k: p\n", 4, "a drum step is"},
      {"unknown drum", "song\ndrum k cowbell\n", 2, "unknown drum 'cowbell'"},
      {"no tracks", "song\ninst a sine\n", 0, "the song has no tracks"},
      {"silence", "sound\nsine gain=0\n", 0, "only silence"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const fs::path recipe = dir.Write("bad.snd", c.recipe);
    // Clears what an earlier case may have left, as the cases share one output name.
    fs::remove_all(dir.Path() / "out");
    const ToolRun r = Synth({"-o", (dir.Path() / "out").string(), recipe.string()});
    EXPECT_EQ(r.code, 1) << c.name;
    const std::string where =
        c.line > 0 ? recipe.string() + ":" + std::to_string(c.line) + ": " : recipe.string() + ": ";
    EXPECT_EQ(r.output.rfind(where, 0), 0U) << c.name << ": " << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.name << ": " << r.output;
    EXPECT_FALSE(fs::exists(dir.Path() / "out" / "bad.wav")) << c.name;
  }
}

// The exit code tells of the bad recipe although the good one was made. Output goes to the folder
// the recipes lie in.
TEST(Synth, ABadRecipeAmongGoodOnesStopsOnlyItself) {
  TempDir dir;
  const fs::path good = dir.Write("good.snd", "sound\nsine decay=0.1\n");
  const fs::path bad = dir.Write("bad.snd", "sound\nsine decay=x\n");
  const ToolRun r = Synth({"-o", dir.Str(), good.string(), bad.string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(fs::exists(dir.Path() / "good.wav"));
  EXPECT_FALSE(fs::exists(dir.Path() / "bad.wav"));
  EXPECT_NE(r.output.find("bad.snd:2:"), std::string::npos) << r.output;
}

// Code 2 is for a command line the tool can't use: no arguments, an unknown option, or -o without
// its folder. A recipe that can't be read gives 1, as a mistake inside one does.
TEST(Synth, ABadCommandLineExitsWithTwo) {
  EXPECT_EQ(Synth({}).code, 2);
  EXPECT_EQ(Synth({"--loud", "x.snd"}).code, 2);
  EXPECT_EQ(Synth({"-o"}).code, 2);
  const ToolRun missing = Synth({"--check", "/nowhere/at/all.snd"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.output.find("cannot read"), std::string::npos);
}

// A good recipe passes --check without a word, while --describe prints its figures, here the peak
// of -3 dB a recipe gets when it sets none.
TEST(Synth, CheckAndDescribeWriteNoFile) {
  TempDir dir;
  const fs::path recipe = dir.Write("ding.snd", "sound\nsine freq=C6 decay=0.3\n");
  const ToolRun check = Synth({"--check", recipe.string()});
  EXPECT_EQ(check.code, 0);
  EXPECT_TRUE(check.output.empty()) << check.output;
  const ToolRun describe = Synth({"--describe", recipe.string()});
  EXPECT_EQ(describe.code, 0);
  EXPECT_NE(describe.output.find("peak -3.0 dBFS"), std::string::npos) << describe.output;
  EXPECT_FALSE(fs::exists(dir.Path() / "ding.wav"));
}

// ---- the game's recipes and what the build made of them

TEST(GameSounds, EverySoundTypeHasARecipeAndAWav) {
  const std::vector<std::string> recipes = Recipes(".snd");
  std::set<std::string> names;
  // Walks the enum by number, so it relies on the values running from 0 to kSoundTypeCount - 1
  // without a gap.
  for (int t = 0; t < game::kSoundTypeCount; ++t) {
    const std::string name = game::SoundTypeName(static_cast<game::SoundType>(t));
    names.insert(name);
    EXPECT_TRUE(std::binary_search(recipes.begin(), recipes.end(), name)) << name << " has no recipe";
    EXPECT_TRUE(fs::exists(fs::path(game::build::kSoundsDir) / (name + ".wav"))) << name << " was not made";
  }
  // And no recipe is left over for a sound the game does not have.
  for (const std::string& r : recipes) EXPECT_EQ(names.count(r), 1U) << r;
}

// Makes the game's sounds anew in one run of the tool and compares them byte for byte with the
// built ones. It fails when a recipe or the tool changed and the sounds weren't built again.
TEST(GameSounds, TheBuiltFilesAreWhatTheRecipesMakeNow) {
  TempDir dir;
  std::vector<std::string> args = {"--ogg", "-o", dir.Str()};
  std::vector<std::string> made;
  for (const char* ext : {".snd", ".song"}) {
    for (const std::string& stem : Recipes(ext)) {
      args.push_back(std::string(MORVELINTA_SOUND_RECIPES) + "/" + stem + ext);
      // With --ogg a song becomes an Ogg file and an effect stays WAV, so the expected names
      // follow the recipe's extension.
      made.push_back(stem + (std::string(ext) == ".song" ? ".ogg" : ".wav"));
    }
  }
  const ToolRun r = Synth(args);
  ASSERT_EQ(r.code, 0) << r.output;
  for (const std::string& file : made) {
    const std::string bytes = testing_support::ReadFile(dir.Path() / file);
    // Without this, two files that both read as empty would pass as equal.
    EXPECT_FALSE(bytes.empty()) << file;
    EXPECT_EQ(bytes, testing_support::ReadFile(fs::path(game::build::kSoundsDir) / file)) << file;
  }
}

TEST(GameSounds, MusicPiecesLastHalfAMinuteToNinetySecondsAndLoopWithoutAClick) {
  const std::vector<std::string> songs = Recipes(".song");
  int map = 0, level = 0;
  for (const std::string& song : songs) {
    // rfind from position 0 can match only at the start, so this asks whether the name begins so.
    map += song.rfind("music_map_", 0) == 0 ? 1 : 0;
    level += song.rfind("music_level_", 0) == 0 ? 1 : 0;
    const Wav w = ReadOgg(fs::path(game::build::kSoundsDir) / (song + ".ogg"));
    // The join measure below divides by the number of steps, so it can't take a piece of a single
    // sample.
    ASSERT_GT(w.samples.size(), 2U) << song;
    EXPECT_GE(w.format.Seconds(), 30.0) << song;
    EXPECT_LE(w.format.Seconds(), 90.0) << song;
    const double peak = PeakDb(w.samples);
    EXPECT_GE(peak, -12.0) << song;
    EXPECT_LE(peak, -1.0) << song;
    // A jump under three typical steps passes for ordinary movement of the wave; the next test
    // uses the same limit to tell a click.
    EXPECT_LT(JoinJumpOverTypicalStep(w.samples), 3.0) << song;
  }
  EXPECT_GE(map, 2);
  EXPECT_GE(level, 2);
}

// The loop test itself can tell a click: the same piece cut a little short
// no longer joins.
TEST(GameSounds, ACutPieceWouldClickAtItsJoin) {
  Wav w = ReadOgg(fs::path(game::build::kSoundsDir) / "music_map_1.ogg");
  // More than a second of sound, so the largest cut, below 20000 samples, stays inside the piece.
  ASSERT_GT(w.samples.size(), 44100U);
  bool clicked = false;
  // One cut may by chance end near the value the piece starts with and join well, so up to 20
  // lengths are tried, from 1000 to 19943 samples, and the first that clicks is enough.
  for (std::size_t cut = 1000; cut < 20000 && !clicked; cut += 997) {
    std::vector<std::int16_t> shorter(w.samples.begin(), w.samples.end() - static_cast<std::ptrdiff_t>(cut));
    clicked = JoinJumpOverTypicalStep(shorter) >= 3.0;
  }
  EXPECT_TRUE(clicked);
}

}  // namespace
}  // namespace synth_tests
