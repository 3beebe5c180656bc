// Reading and writing the WAV files the sound tool makes, and refusing the
// ones it cannot read.
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "support/TempDir.h"

namespace audio_tests {
namespace {

using engine::WavFile;
using engine::WavFormat;
using testing_support::TempDir;

// Writes the low byte first whatever the host's own byte order, as WAV headers need: 0x01020304
// goes out as 04 03 02 01.
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
// A format chunk: tag, channels, rate, bits.
std::string Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  std::string c = "fmt ";
  // The size counts only the fields that follow it: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
  PutU32(c, 16);
  PutU16(c, tag);
  PutU16(c, channels);
  PutU32(c, rate);
  // Bytes per second, multiplied out before the division so that nothing is lost early: 8000 Hz
  // mono at 16 bits gives 16000.
  PutU32(c, rate * channels * bits / 8);
  // Bytes per frame. The division rounds down, so the 12-bit mono case below declares 1.
  PutU16(c, static_cast<std::uint16_t>(channels * bits / 8));
  PutU16(c, bits);
  return c;
}
// The size field holds the true body length and leaves the padding byte out: "abc" is declared as
// 3 bytes but takes up 4.
std::string Chunk(const std::string& id, const std::string& body) {
  std::string c = id;
  PutU32(c, static_cast<std::uint32_t>(body.size()));
  c += body;
  if (body.size() % 2 == 1) c.push_back('\0');
  return c;
}
// The RIFF size covers what comes after it, so the four letters of WAVE count too: with no chunks
// it is 4.
std::string Riff(const std::string& chunks) {
  std::string out = "RIFF";
  PutU32(out, static_cast<std::uint32_t>(4 + chunks.size()));
  return out + "WAVE" + chunks;
}

TEST(WavFile, WhatIsWrittenReadsBack) {
  TempDir dir;
  const std::string path = (dir.Path() / "a.wav").string();
  const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32767, 1234, -4321, 0};
  std::string error;
  ASSERT_TRUE(WavFile::WritePcm16(path, 22050, 2, samples, error)) << error;

  const auto format = WavFile::ReadFormat(path, error);
  ASSERT_TRUE(format) << error;
  // Eight interleaved samples on two channels make four frames.
  EXPECT_EQ(*format, (WavFormat{22050, 2, 16, 4}));
  // The length comes from frames, not samples; counting all eight samples would double it.
  EXPECT_DOUBLE_EQ(format->Seconds(), 4.0 / 22050.0);

  WavFormat read;
  std::vector<std::int16_t> back;
  ASSERT_TRUE(WavFile::ReadPcm16(path, read, back, error)) << error;
  EXPECT_EQ(read, *format);
  EXPECT_EQ(back, samples);
}

TEST(WavFile, ChunksItDoesNotNeedAreSkipped) {
  TempDir dir;
  std::string data;
  // The cast keeps the two's complement bits, so -100 becomes 0xFF9C and is stored as 9C FF.
  for (std::int16_t s : {100, -100, 200}) PutU16(data, static_cast<std::uint16_t>(s));
  // An odd-sized list chunk is padded to an even size before the next chunk.
  const auto path = dir.Write("extra.wav", Riff(Fmt(1, 1, 8000, 16) + Chunk("LIST", "abc") + Chunk("data", data)));
  std::string error;
  WavFormat format;
  std::vector<std::int16_t> samples;
  ASSERT_TRUE(WavFile::ReadPcm16(path.string(), format, samples, error)) << error;
  EXPECT_EQ(format, (WavFormat{8000, 1, 16, 3}));
  EXPECT_EQ(samples, (std::vector<std::int16_t>{100, -100, 200}));
}

TEST(WavFile, FilesItCannotReadSayWhy) {
  // Eight bytes are whole frames for both 16-bit and 32-bit mono, so in those cases the length
  // gives no reason of its own to refuse the file.
  std::string pcm(8, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  // Byte strings with zeros inside are built with an explicit length, since a plain literal would
  // end at the first zero. The last case declares 0x40 = 64 data bytes and supplies two.
  const std::vector<Case> cases = {
      {"empty", "", "too short"},
      {"not riff", std::string("RIFX\x10\0\0\0WAVEfmt ", 16), "not a RIFF WAVE"},
      {"no chunks", Riff(""), "no format chunk"},
      {"no data", Riff(Fmt(1, 1, 44100, 16)), "no data chunk"},
      {"float samples", Riff(Fmt(3, 1, 44100, 32) + Chunk("data", pcm)), "not integer PCM"},
      {"data first", Riff(Chunk("data", pcm) + Fmt(1, 1, 44100, 16)), "data before the format"},
      {"zero channels", Riff(Fmt(1, 0, 44100, 16) + Chunk("data", pcm)), "does not take"},
      {"odd bits", Riff(Fmt(1, 1, 44100, 12) + Chunk("data", pcm)), "does not take"},
      {"cut data", Riff(Fmt(1, 1, 44100, 16)) + "data" + std::string("\x40\0\0\0", 4) + "ab", "cut short"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const auto path = dir.Write(std::string(c.name) + ".wav", c.bytes);
    // A fresh string for each case, so a message left by the previous one cannot satisfy the
    // search below.
    std::string error;
    EXPECT_FALSE(WavFile::ReadFormat(path.string(), error)) << c.name;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(WavFile::ReadFormat((dir.Path() / "missing.wav").string(), error));
  EXPECT_EQ(error, "cannot open the file");
}

TEST(WavFile, OnlySixteenBitSamplesAreRead) {
  TempDir dir;
  const auto path = dir.Write("eight.wav", Riff(Fmt(1, 1, 8000, 8) + Chunk("data", std::string(4, '\x80'))));
  std::string error;
  // The header alone is acceptable at 8 bits, which pins the refusal below on the sample width and
  // not on a malformed file.
  ASSERT_TRUE(WavFile::ReadFormat(path.string(), error)) << error;
  WavFormat format;
  std::vector<std::int16_t> samples;
  EXPECT_FALSE(WavFile::ReadPcm16(path.string(), format, samples, error));
  EXPECT_EQ(error, "not 16-bit");
}

TEST(WavFile, SamplesMustFillWholeFrames) {
  TempDir dir;
  std::string error;
  // Three samples on two channels would leave the second frame half filled.
  EXPECT_FALSE(WavFile::WritePcm16((dir.Path() / "x.wav").string(), 44100, 2, {1, 2, 3}, error));
  // A refused write must not leave a file behind: opening it for reading has to fail.
  EXPECT_FALSE(std::ifstream(dir.Path() / "x.wav").good());
}

}  // namespace
}  // namespace audio_tests
