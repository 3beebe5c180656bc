// Clips by name from the sounds folder.
#include "engine/audio/AudioClipLibrary.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "support/LogCapture.h"
#include "support/OggSound.h"
#include "support/TempDir.h"

namespace audio_tests {
namespace {

using testing_support::LogCapture;
using testing_support::TempDir;

class ClipLibraryTest : public ::testing::Test {
 protected:
  ClipLibraryTest() : clips_((dir_.Path() / "sounds").string()) {
    std::filesystem::create_directories(dir_.Path() / "sounds" / "ui");
    WriteTone((dir_.Path() / "sounds" / "pop.wav").string(), 0.25, 22050);
    WriteTone((dir_.Path() / "sounds" / "ui" / "tap.wav").string(), 0.05);
    dir_.Write("sounds/broken.wav", "not a wav at all");
    // A file really sits at ../outside, so refusing that name is a verdict on the name and not a
    // failed lookup.
    dir_.Write("outside.wav", "");
  }

  // Declared before clips_, whose initialiser already asks it for the path. The sounds folder
  // itself is made only in the constructor body, after the library exists.
  TempDir dir_;
  engine::AudioClipLibrary clips_;
};

TEST_F(ClipLibraryTest, AClipIsFoundByNameAndReadOnce) {
  auto pop = clips_.Load("pop");
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->Name(), "pop");
  EXPECT_EQ(pop->Path(), clips_.Folder() + "/pop.wav");
  EXPECT_EQ(pop->Format().sampleRate, 22050);
  EXPECT_NEAR(pop->Length(), 0.25, 1e-4);
  // Compares pointers: the second load hands back the same clip object, not an equal one.
  EXPECT_EQ(clips_.Load("pop"), pop);
  auto tap = clips_.Load("ui/tap");
  ASSERT_NE(tap, nullptr);
  EXPECT_NEAR(tap->Length(), 0.05, 1e-4);
}

TEST_F(ClipLibraryTest, AnOggClipIsReadBeforeAWavOfTheSameName) {
  // Lengths of 1.5 and 0.5 seconds tell which of the two files was read.
  testing_support::WriteOgg((dir_.Path() / "sounds" / "music.ogg").string(), 44100, Tone(1.5));
  WriteTone((dir_.Path() / "sounds" / "music.wav").string(), 0.5);
  auto music = clips_.Load("music");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->Path(), clips_.Folder() + "/music.ogg");
  EXPECT_EQ(music->Format().sampleRate, 44100);
  EXPECT_NEAR(music->Length(), 1.5, 1e-4);
  // A broken one is reported as such, not passed over for the WAV.
  dir_.Write("sounds/loop.ogg", "OggS but nothing more");
  // The WAV beside it is a proper tone, so a fallback would return a clip and the null below shows
  // there was none.
  WriteTone((dir_.Path() / "sounds" / "loop.wav").string(), 0.5);
  LogCapture log;
  EXPECT_EQ(clips_.Load("loop"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1U);
  EXPECT_NE(log.Lines()[0].text.find("loop.ogg"), std::string::npos) << log.Lines()[0].text;
}

TEST_F(ClipLibraryTest, BadNamesAreLoggedOnceAndStayMissing) {
  struct Case {
    const char* name;
    const char* says;
  };
  const Case cases[] = {
      {"nothing_here", "not loaded"}, {"broken", "not a RIFF WAVE"}, {"../outside", "refused"},
      {"/etc/passwd", "refused"},     {"ui\\tap", "refused"},        {"", "refused"},
  };
  // Each name is asked for twice under one capture: the second failure is remembered from the
  // first and adds no line, so the count stays at 1.
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(clips_.Load(c.name), nullptr) << c.name;
    EXPECT_EQ(clips_.Load(c.name), nullptr) << c.name;
    ASSERT_EQ(log.Lines().size(), 1U) << c.name;
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(c.says), std::string::npos) << log.Lines()[0].text;
  }
}

TEST_F(ClipLibraryTest, ClearReadsChangedFilesAgain) {
  EXPECT_EQ(clips_.Load("late"), nullptr);
  WriteTone((dir_.Path() / "sounds" / "late.wav").string(), 0.1);
  EXPECT_EQ(clips_.Load("late"), nullptr);  // still known as missing
  // Clear drops remembered misses as well as clips; without it the file written above would stay
  // unseen.
  clips_.Clear();
  auto late = clips_.Load("late");
  ASSERT_NE(late, nullptr);
  EXPECT_NEAR(late->Length(), 0.1, 1e-4);
}

}  // namespace
}  // namespace audio_tests
