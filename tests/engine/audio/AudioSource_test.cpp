// Audio sources with no device open: every call they accept is recorded, and
// they follow their clips' lengths on the fixed clock.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace audio_tests {
namespace {

using engine::AudioClip;
using engine::AudioEvent;
using engine::AudioSource;
using Kind = engine::AudioEvent::Kind;

// A clip with no file behind it: silent sources need only its length.
std::shared_ptr<const AudioClip> ClipOf(const std::string& name, double seconds) {
  // The frame count is the length times 44100. Adding 0.5 before the truncating cast rounds it, so
  // 0.1 s gives 4410 frames even if the product falls a hair short.
  return std::make_shared<const AudioClip>(
      name, "/nowhere/" + name + ".wav",
      engine::WavFormat{44100, 1, 16, static_cast<std::uint32_t>(seconds * 44100.0 + 0.5)});
}

class SourceTest : public ::testing::Test {
 protected:
  SourceTest() {
    node_ = &rt_.CreateNode("Speaker");
    source_ = &node_->AddComponent<AudioSource>();
  }

  // Frames of 1/60 s.
  void Frames(int n) { rt_.RunFrames(n); }

  // Has to exist before the constructor body runs, since the node and its source are created
  // through it. The two pointers below are borrowed and the fixture never deletes them.
  engine::Runtime rt_;
  engine::Node* node_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(SourceTest, NoDeviceIsOpenInTests) { EXPECT_EQ(engine::AudioDevice::Current(), nullptr); }

TEST_F(SourceTest, PlayRecordsTheClipAndLastsItsLength) {
  source_->SetClip(ClipOf("theme", 0.5));  // 30 frames
  source_->SetVolume(0.8f);
  source_->Play();
  ASSERT_EQ(source_->History().size(), 1U);
  const AudioEvent& e = source_->History()[0];
  EXPECT_EQ(e.kind, Kind::Play);
  EXPECT_EQ(e.clip, "theme");
  EXPECT_FLOAT_EQ(e.volume, 0.8f);
  EXPECT_FALSE(e.loop);
  EXPECT_TRUE(source_->IsPlaying());
  // 29 frames are about 0.483 s of the 0.5 s clip, so it still plays. The 30th frame reaches the
  // length, and reaching it already counts as finished.
  Frames(29);
  EXPECT_TRUE(source_->IsPlaying());
  Frames(1);
  EXPECT_FALSE(source_->IsPlaying());
}

TEST_F(SourceTest, ALoopingClipPlaysUntilStopped) {
  source_->SetClip(ClipOf("theme", 0.1));
  source_->SetLoop(true);
  source_->Play();
  // The clip lasts 6 frames, so 120 frames take it through twenty lengths; without the loop flag
  // it would have ended long before.
  Frames(120);
  EXPECT_TRUE(source_->IsPlaying());
  source_->Stop();
  EXPECT_FALSE(source_->IsPlaying());
  // Just the Play and the Stop: starting the clip over inside a loop adds no event.
  ASSERT_EQ(source_->History().size(), 2U);
  EXPECT_TRUE(source_->History()[0].loop);
  EXPECT_EQ(source_->History()[1].kind, Kind::Stop);
}

TEST_F(SourceTest, PlayAgainRestartsTheClip) {
  source_->SetClip(ClipOf("theme", 0.5));
  source_->Play();
  Frames(20);
  source_->Play();
  // Had the second Play not restarted the clip, it would have ended at frame 30 and be silent here
  // at frame 40.
  Frames(20);  // 40 frames after the first start, 20 after the second
  EXPECT_TRUE(source_->IsPlaying());
  EXPECT_EQ(source_->CountOf(Kind::Play, "theme"), 2);
}

TEST_F(SourceTest, OneShotsOverlapEachOtherAndTheClip) {
  source_->SetClip(ClipOf("theme", 10.0));
  source_->Play();
  auto pop = ClipOf("pop", 0.1);     // 6 frames
  auto boom = ClipOf("boom", 0.25);  // 15 frames
  source_->PlayOneShot(pop);
  // The same clip again gets a voice of its own instead of restarting the first one, hence the
  // count of 3 below.
  source_->PlayOneShot(pop, 0.5f);
  source_->PlayOneShot(boom);
  EXPECT_EQ(source_->OneShotsPlaying(), 3);
  EXPECT_TRUE(source_->IsPlaying());
  // Both pops reach their 6 frames here, while boom has 9 of its 15 left.
  Frames(6);
  EXPECT_EQ(source_->OneShotsPlaying(), 1);
  Frames(9);
  EXPECT_EQ(source_->OneShotsPlaying(), 0);
  EXPECT_TRUE(source_->IsPlaying());
  EXPECT_EQ(source_->CountOf(Kind::PlayOneShot, "pop"), 2);
  EXPECT_EQ(source_->CountOf(Kind::PlayOneShot, "boom"), 1);
  // Index 0 is the Play and 1 the first pop, so 2 is the pop scaled by 0.5. The source's volume
  // was never set, so 0.5 also shows that it starts at 1.
  EXPECT_FLOAT_EQ(source_->History()[2].volume, 0.5f);
}

TEST_F(SourceTest, StopSilencesClipAndOneShots) {
  source_->SetClip(ClipOf("theme", 10.0));
  source_->Play();
  source_->PlayOneShot(ClipOf("pop", 1.0));
  // No frame has run since the sounds started, so only this call can have ended them.
  source_->Stop();
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_EQ(source_->OneShotsPlaying(), 0);
}

TEST_F(SourceTest, VolumeIsKeptBetweenZeroAndOneAndScalesOneShots) {
  struct Case {
    float volume;
    float scale;
    // What Volume() reads back after the set.
    float source;
    // The volume recorded for the one-shot: the source's volume times the scale, each limited
    // first.
    float voice;
  };
  // The last row shows that the scale is limited to 1 before it multiplies: 0.8 x 3.0 gives 0.8,
  // whereas limiting only the product of 2.4 would give 1.0.
  const Case cases[] = {{0.5f, 1.0f, 0.5f, 0.5f},
                        {0.5f, 0.5f, 0.5f, 0.25f},
                        {1.7f, 1.0f, 1.0f, 1.0f},
                        {-0.2f, 1.0f, 0.0f, 0.0f},
                        {0.8f, 3.0f, 0.8f, 0.8f}};
  for (const Case& c : cases) {
    // Leaves the one-shot below as the sole event, so index 0 belongs to this row.
    source_->ClearHistory();
    source_->SetVolume(c.volume);
    EXPECT_FLOAT_EQ(source_->Volume(), c.source) << c.volume;
    source_->PlayOneShot(ClipOf("pop", 0.1), c.scale);
    ASSERT_EQ(source_->History().size(), 1U);
    EXPECT_FLOAT_EQ(source_->History()[0].volume, c.voice) << c.volume << " x " << c.scale;
  }
}

TEST_F(SourceTest, WithoutAClipPlayIsRecordedButNothingSounds) {
  source_->Play();
  source_->PlayOneShot(nullptr);
  // The one event is the Play, with an empty clip name; a null one-shot leaves no event at all.
  ASSERT_EQ(source_->History().size(), 1U);
  EXPECT_EQ(source_->History()[0].kind, Kind::Play);
  EXPECT_EQ(source_->History()[0].clip, "");
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_EQ(source_->OneShotsPlaying(), 0);
}

// Inactive object, inactive parent, disabled component: all play nothing.
TEST_F(SourceTest, AnInactiveSourcePlaysNothing) {
  engine::Node& parent = rt_.CreateNode("Parent");
  engine::Node& child = rt_.CreateNode("Child", &parent);
  AudioSource& inner = child.AddComponent<AudioSource>();
  struct Case {
    const char* name;
    AudioSource* source;
    // Switches on or off whatever this row is about: the node, its parent or the component.
    std::function<void(bool)> set;
  };
  const std::vector<Case> cases = {
      {"own object", source_, [&](bool on) { node_->SetActive(on); }},
      {"parent object", &inner, [&](bool on) { parent.SetActive(on); }},
      {"component", source_, [&](bool on) { source_->SetEnabled(on); }},
  };
  for (const Case& c : cases) {
    c.source->ClearHistory();
    // With a clip in place, the silence below can only come from the source being inactive.
    c.source->SetClip(ClipOf("theme", 10.0));
    c.set(false);
    c.source->Play();
    c.source->PlayOneShot(ClipOf("pop", 1.0));
    // Even Stop goes unrecorded while the source is inactive.
    c.source->Stop();
    EXPECT_TRUE(c.source->History().empty()) << c.name;
    EXPECT_FALSE(c.source->IsPlaying()) << c.name;
    // Shows that the refused Play was dropped and not put off until now. It also restores source_,
    // which the first and last rows share.
    c.set(true);
    EXPECT_FALSE(c.source->IsPlaying()) << c.name;
  }
}

TEST_F(SourceTest, GoingInactiveStopsWhatPlaysAndComingBackDoesNotResume) {
  source_->SetClip(ClipOf("theme", 10.0));
  source_->SetLoop(true);
  source_->Play();
  source_->PlayOneShot(ClipOf("pop", 5.0));
  // No frame runs between off and on, so the sounds must be stopped by the switch itself and not
  // by a later update.
  node_->SetActive(false);
  node_->SetActive(true);
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_EQ(source_->OneShotsPlaying(), 0);
  source_->Play();
  EXPECT_TRUE(source_->IsPlaying());
}

TEST_F(SourceTest, HistoryKeepsTheNewestCalls) {
  auto pop = ClipOf("pop", 0.01);
  auto last = ClipOf("last", 0.01);
  // With the call after the loop this makes kHistoryLimit + 11 events, so the 11 oldest have to
  // go.
  for (std::size_t i = 0; i < AudioSource::kHistoryLimit + 10; ++i) source_->PlayOneShot(pop);
  source_->PlayOneShot(last);
  EXPECT_EQ(source_->History().size(), AudioSource::kHistoryLimit);
  EXPECT_EQ(source_->History().back().clip, "last");
}

TEST_F(SourceTest, EventsCarryTheUnscaledTime) {
  rt_.GetClock().SetTimeScale(0.5f);
  // At half speed 60 frames are 0.5 s of game time but 1.0 s unscaled, which tells the two clocks
  // apart in the event's time.
  Frames(60);
  source_->PlayOneShot(ClipOf("pop", 0.1));
  EXPECT_DOUBLE_EQ(source_->History()[0].time, rt_.GetClock().UnscaledTime());
  EXPECT_NEAR(source_->History()[0].time, 1.0, 1e-6);
}

}  // namespace
}  // namespace audio_tests
