// The mixer on SDL's dummy driver: no sound card, but the real path from a
// source to SDL's channels.
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "support/LogCapture.h"
#include "support/OggSound.h"
#include "support/TempDir.h"

namespace audio_tests {
namespace {

using engine::AudioDevice;
using testing_support::LogCapture;
using testing_support::TempDir;

class DeviceTest : public ::testing::Test {
 protected:
  DeviceTest() : clips_(dir_.Str()) {
    WriteTone((dir_.Path() / "long.wav").string(), 2.0);
    WriteTone((dir_.Path() / "short.wav").string(), 0.5, 22050, 2);
    dir_.Write("bad.wav", "RIFF");
    testing_support::WriteOgg((dir_.Path() / "music.ogg").string(), 44100, Tone(2.0));
  }
  // Runs before the members are destroyed, and also when an ASSERT has left the test early, so an
  // open device doesn't carry over and get in the way of the next test. Tests that closed the
  // device themselves reach this too, so a second Close has to be harmless.
  ~DeviceTest() override { device_.Close(); }

  TempDir dir_;
  engine::AudioClipLibrary clips_;
  AudioDevice device_;
};

TEST_F(DeviceTest, OpensOnTheDummyDriverAndClosesBackToSilence) {
  ASSERT_TRUE(device_.Open(AudioDevice::Driver::Dummy));
  EXPECT_TRUE(device_.IsOpen());
  EXPECT_EQ(AudioDevice::Current(), &device_);
  EXPECT_EQ(device_.DriverName(), "dummy");
  EXPECT_TRUE(device_.Open(AudioDevice::Driver::Dummy));  // open already: nothing changes
  device_.Close();
  EXPECT_FALSE(device_.IsOpen());
  EXPECT_EQ(AudioDevice::Current(), nullptr);
  EXPECT_EQ(device_.DriverName(), "");
}

TEST_F(DeviceTest, ASecondDeviceStaysSilentWithOneLogLine) {
  ASSERT_TRUE(device_.Open(AudioDevice::Driver::Dummy));
  LogCapture log;
  AudioDevice second;
  EXPECT_FALSE(second.Open(AudioDevice::Driver::Dummy));
  EXPECT_EQ(log.Lines().size(), 1U);
  EXPECT_EQ(AudioDevice::Current(), &device_);
}

TEST_F(DeviceTest, VoicesStartStopAndGoStale) {
  ASSERT_TRUE(device_.Open(AudioDevice::Driver::Dummy));
  auto clip = clips_.Load("long");
  ASSERT_NE(clip, nullptr);
  // The clip lasts 2 seconds and b doesn't loop, so the checks rely on finishing well within that
  // time.
  const engine::AudioVoice a = device_.Start(*clip, 0.5f, true);
  const engine::AudioVoice b = device_.Start(*clip, 1.0f, false);
  ASSERT_TRUE(a.Valid());
  ASSERT_TRUE(b.Valid());
  EXPECT_NE(a.channel, b.channel);
  EXPECT_TRUE(device_.IsPlaying(a));
  EXPECT_TRUE(device_.IsPlaying(b));
  EXPECT_EQ(device_.BusyChannels(), 2);
  device_.Stop(a);
  EXPECT_FALSE(device_.IsPlaying(a));
  EXPECT_TRUE(device_.IsPlaying(b));
  device_.Stop(a);  // stale: nothing happens
  device_.SetVolume(a, 0.0f);
  EXPECT_TRUE(device_.IsPlaying(b));
  EXPECT_FALSE(device_.IsPlaying(engine::AudioVoice{}));
}

// The music ships as Ogg Vorbis: the mixer decodes it and plays it like a WAV.
TEST_F(DeviceTest, AnOggClipPlaysAndLoops) {
  ASSERT_TRUE(device_.Open(AudioDevice::Driver::Dummy));
  auto clip = clips_.Load("music");
  ASSERT_NE(clip, nullptr);
  LogCapture log;
  const engine::AudioVoice v = device_.Start(*clip, 0.5f, true);
  ASSERT_TRUE(v.Valid()) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  EXPECT_TRUE(device_.IsPlaying(v));
  EXPECT_EQ(log.Count("cannot be played"), 0);
  device_.Stop(v);
  EXPECT_FALSE(device_.IsPlaying(v));
}

TEST_F(DeviceTest, EveryChannelBusyRefusesTheNextVoice) {
  ASSERT_TRUE(device_.Open(AudioDevice::Driver::Dummy));
  auto clip = clips_.Load("long");
  // Looping voices don't end on their own, so no channel frees up while the rest are being filled.
  // The Start after the last one then gets an invalid voice.
  for (int i = 0; i < AudioDevice::kChannels; ++i) ASSERT_TRUE(device_.Start(*clip, 1.0f, true).Valid()) << i;
  EXPECT_FALSE(device_.Start(*clip, 1.0f, true).Valid());
}

TEST_F(DeviceTest, AnUnreadableClipIsLoggedOnceAndPlaysNothing) {
  ASSERT_TRUE(device_.Open(AudioDevice::Driver::Dummy));
  // Built by hand to get past the library's own check of the file. The format given here looks
  // normal, so the failure shows only when the device turns to the file itself; both Starts fail
  // but share one log line.
  const engine::AudioClip bad("bad", (dir_.Path() / "bad.wav").string(), {44100, 1, 16, 100});
  LogCapture log;
  EXPECT_FALSE(device_.Start(bad, 1.0f, false).Valid());
  EXPECT_FALSE(device_.Start(bad, 1.0f, false).Valid());
  EXPECT_EQ(log.Count("cannot be played"), 1);
}

TEST_F(DeviceTest, SourcesPlayThroughTheOpenDevice) {
  ASSERT_TRUE(device_.Open(AudioDevice::Driver::Dummy));
  engine::Runtime rt;
  engine::Node& node = rt.CreateNode("Music");
  // The source is never handed the device; it has to find the open one by itself.
  auto& source = node.AddComponent<engine::AudioSource>();
  source.SetClip(clips_.Load("long"));
  source.SetLoop(true);
  source.Play();
  source.PlayOneShot(clips_.Load("short"));
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.OneShotsPlaying(), 1);
  EXPECT_EQ(device_.BusyChannels(), 2);
  source.SetVolume(0.3f);
  // An inactive node silences its source, the looping clip and the one-shot alike.
  node.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.OneShotsPlaying(), 0);
  node.SetActive(true);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  // The device going away leaves the source silent, not broken.
  device_.Close();
  EXPECT_FALSE(source.IsPlaying());
  source.Stop();
  EXPECT_EQ(source.History().size(), 4U);
}

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    // Copied before setenv, because the pointer from getenv may not survive a change to the
    // environment.
    if (old != nullptr) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // No value in old_ means the variable wasn't set at all, which differs from being set to an
    // empty string, so it is removed again.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Not copied: the name must outlive the object, as the literals passed here do.
  const char* name_;
  std::optional<std::string> old_;
};

// What the process writes on its standard error while the object lives (the
// sound library writes there, around our log).
class StderrCapture {
 public:
  // Redirects the descriptor itself, so output that bypasses the stderr stream is caught too.
  // Flushing first sends text already buffered to the old target, and the duplicate in saved_
  // keeps that target for Restore.
  StderrCapture() : file_(std::tmpfile()) {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(::fileno(file_), STDERR_FILENO);
  }
  ~StderrCapture() {
    Restore();
    std::fclose(file_);
  }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Ends the capture: later output goes to the real standard error again. The rewind is needed
  // because the duplicated descriptor shares its file position with file_, which stands at the end
  // after writing.
  std::string Text() {
    Restore();
    std::string text;
    std::rewind(file_);
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) text.push_back(static_cast<char>(c));
    return text;
  }

 private:
  void Restore() {
    // Makes a second call do nothing, as when the destructor follows Text().
    if (saved_ < 0) return;
    // Buffered text has to go out while the descriptor still points at the file, or it would miss
    // the capture.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  std::FILE* file_;
  int saved_ = -1;
};

TEST_F(DeviceTest, AMachineWithoutSoundGoesSilentWithOneLineAndTheDummyDriverStillOpens) {
  // The system's sound library with no device in its configuration: as on a
  // machine without a sound card, whatever cards the test machine has.
  TempDir alsa;
  const std::string config = alsa.Write("asound.conf", "").string();
  bool opened = true;
  std::string noise;
  std::vector<std::string> lines;
  {
    // Locals end in reverse order: standard error comes back first, then the log, then the two
    // variables. The dummy driver below therefore opens under the machine's own environment, and
    // the results are copied out before the block ends.
    const ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    const ScopedEnv library("ALSA_CONFIG_PATH", config);
    LogCapture log;
    StderrCapture err;
    opened = device_.Open(AudioDevice::Driver::System);
    noise = err.Text();
    for (const auto& line : log.Lines()) lines.push_back(line.text);
  }
  // A first log line that doesn't name alsa means SDL has no such driver, so there is nothing to
  // judge. An empty log isn't skipped; it falls through to the checks and fails the count of 1.
  if (!lines.empty() && lines[0].find("\"alsa\"") == std::string::npos) {
    GTEST_SKIP() << "this SDL has no ALSA driver: " << lines[0];
  }
  EXPECT_FALSE(opened);
  EXPECT_FALSE(device_.IsOpen());
  EXPECT_EQ(AudioDevice::Current(), nullptr);
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0], "no sound device (the \"alsa\" driver lists none); the game plays silently");
  EXPECT_EQ(noise, "") << "the missing device is found without asking the library to open it";

  // The driver left running gives way to the dummy one when that is asked for.
  ASSERT_TRUE(device_.Open(AudioDevice::Driver::Dummy));
  EXPECT_EQ(device_.DriverName(), "dummy");
  auto clip = clips_.Load("long");
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(device_.Start(*clip, 1.0f, false).Valid());
}

}  // namespace
}  // namespace audio_tests
