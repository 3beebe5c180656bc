/*
 * Builds a 44-byte header and the samples after it in one string, low byte first whatever the
 * machine's own order, then hands the string to WholeFile.
 */
#include "WavWriter.h"

#include <cstdio>

#include "WholeFile.h"

namespace synth {
namespace {

void U32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void U16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

}  // namespace

std::string WavWriter::Bytes(int sampleRate, const std::vector<std::int16_t>& samples) {
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + data);
  out += "RIFF";
  // This size leaves out the eight bytes up to its own end: 44 - 8 = 36, so three samples give 36
  // + 6 = 42.
  U32(out, 36 + data);
  out += "WAVEfmt ";
  U32(out, 16);
  U16(out, 1);  // PCM
  U16(out, 1);  // mono
  U32(out, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second, two for each mono sample: 44100 gives 88200.
  U32(out, static_cast<std::uint32_t>(sampleRate * 2));
  U16(out, 2);
  U16(out, 16);
  out += "data";
  U32(out, data);
  for (std::int16_t s : samples) U16(out, static_cast<std::uint16_t>(s));
  return out;
}

bool WavWriter::Write(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples,
                      std::string& error) {
  return WholeFile::Write(path, Bytes(sampleRate, samples), error);
}

}  // namespace synth
