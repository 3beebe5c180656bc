// The mixer on SDL's dummy driver: no sound card, but the real path from a
// source to SDL's channels.
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <memory>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "support/LogCapture.h"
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
  }
  // Closes the device while the clips and their files still exist, since members are destroyed
  // after this body. An open device would also make Open fail in the next test, as just one can be
  // open at a time.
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

// The refusal must leave the first device in place as the current one, and the second needs no
// Close of its own to restore it.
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
  // The clip lasts 2 seconds, which leaves time for the checks on b although it does not loop. Two
  // voices of the same clip take separate channels, so stopping one must not touch the other.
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
  // A default-made voice stands for no voice at all and can be passed in without a check, like a
  // stale one.
  EXPECT_FALSE(device_.IsPlaying(engine::AudioVoice{}));
}

TEST_F(DeviceTest, EveryChannelBusyRefusesTheNextVoice) {
  ASSERT_TRUE(device_.Open(AudioDevice::Driver::Dummy));
  auto clip = clips_.Load("long");
  // The voices loop so that no channel becomes free while the rest are being filled. With all
  // kChannels taken, Start returns an invalid voice and does not cut off one that is playing.
  for (int i = 0; i < AudioDevice::kChannels; ++i) ASSERT_TRUE(device_.Start(*clip, 1.0f, true).Valid()) << i;
  EXPECT_FALSE(device_.Start(*clip, 1.0f, true).Valid());
}

TEST_F(DeviceTest, AnUnreadableClipIsLoggedOnceAndPlaysNothing) {
  ASSERT_TRUE(device_.Open(AudioDevice::Driver::Dummy));
  // Built by hand with a plausible format instead of through the library, so the four bytes in the
  // file first matter when Start tries to play them.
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
  auto& source = node.AddComponent<engine::AudioSource>();
  source.SetClip(clips_.Load("long"));
  source.SetLoop(true);
  source.Play();
  source.PlayOneShot(clips_.Load("short"));
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.OneShotsPlaying(), 1);
  // One channel for the looping clip and one for the one-shot: a source's one-shots do not share
  // the channel of its clip.
  EXPECT_EQ(device_.BusyChannels(), 2);
  source.SetVolume(0.3f);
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
  // Four matches the accepted calls: Play, PlayOneShot, the second Play, and a Stop made after the
  // device was closed. Changing the volume, going inactive and losing the device add no entries.
  EXPECT_EQ(source.History().size(), 4U);
}

}  // namespace
}  // namespace audio_tests
