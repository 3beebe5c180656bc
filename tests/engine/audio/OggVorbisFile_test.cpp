// The shape of an Ogg Vorbis file read from its pages, as the clip library
// reads the music.
#include "engine/audio/OggVorbisFile.h"

#include <gtest/gtest.h>

#include <string>

#include "AudioTestSupport.h"
#include "support/OggSound.h"
#include "support/TempDir.h"

namespace audio_tests {
namespace {

using testing_support::TempDir;

TEST(OggVorbisFile, RateChannelsAndLengthAreWhatWasEncoded) {
  TempDir dir;
  struct Case {
    double seconds;
    int rate;
  };
  // The rows come to 5513, 88200 and 441 samples. The first is 5512.5 rounded up by Tone, so the
  // expected length is taken from samples.size() and not from the seconds.
  for (const Case c : {Case{0.25, 22050}, Case{2.0, 44100}, Case{0.01, 44100}}) {
    const std::string path = (dir.Path() / "tone.ogg").string();
    const auto samples = Tone(c.seconds, c.rate);
    testing_support::WriteOgg(path, c.rate, samples);
    std::string error;
    const auto format = engine::OggVorbisFile::ReadFormat(path, error);
    ASSERT_TRUE(format) << error;
    EXPECT_EQ(format->sampleRate, c.rate);
    EXPECT_EQ(format->channels, 1);
    // Vorbis stores no sample depth of its own; 16 matches the 16-bit samples the decoder hands
    // back.
    EXPECT_EQ(format->bitsPerSample, 16);
    // To the sample: the last page says where the sound ends.
    EXPECT_EQ(format->frames, samples.size()) << c.seconds;
    // And the decoder agrees.
    engine::WavFormat decoded;
    std::vector<std::int16_t> pcm;
    ASSERT_TRUE(testing_support::DecodeOgg(path, decoded, pcm, error)) << error;
    EXPECT_EQ(decoded.frames, format->frames);
  }
}

TEST(OggVorbisFile, FilesItCannotReadSayWhy) {
  TempDir dir;
  const std::string good = (dir.Path() / "good.ogg").string();
  testing_support::WriteOgg(good, 44100, Tone(0.5));
  const std::string bytes = testing_support::ReadFile(good);
  // The cases below cut 100 bytes off the end, keep the first 60 and change byte 29, so the file
  // has to be longer than all of these.
  ASSERT_GT(bytes.size(), 200U);
  std::string notVorbis = bytes;
  // An Ogg page header takes 27 bytes plus, here, one segment length; byte 28 is the packet type
  // and 29 the "v".
  notVorbis[29] = 'X';  // "vorbis" of the first header
  struct Case {
    const char* name;
    std::string content;
    // A part of the message that must appear, not the whole of it.
    const char* says;
  };
  // The first page is 58 bytes long, so 60 bytes keep the whole identification header and break
  // off inside the next page.
  const Case cases[] = {
      {"empty", "", "too short"},
      {"wav", "RIFF0000WAVEfmt 0000000000000000", "not an Ogg file"},
      {"cut", bytes.substr(0, bytes.size() - 100), "cut"},
      {"headers only", bytes.substr(0, 60), "cut"},
      {"not vorbis", notVorbis, "not a Vorbis stream"},
  };
  for (const Case& c : cases) {
    dir.Write(std::string(c.name) + ".ogg", c.content);
    std::string error;
    EXPECT_FALSE(engine::OggVorbisFile::ReadFormat((dir.Path() / (std::string(c.name) + ".ogg")).string(), error))
        << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  // This name was never written to the directory, so opening the file is what fails.
  EXPECT_FALSE(engine::OggVorbisFile::ReadFormat((dir.Path() / "nothing.ogg").string(), error));
  EXPECT_EQ(error, "cannot be opened");
}

}  // namespace
}  // namespace audio_tests
