/*
 * Parses and builds RIFF WAVE files byte by byte in little-endian order. Both readers go through
 * ReadHeader, which checks the format chunk and stops at the first data byte; ReadFormat then only
 * measures what follows, while ReadPcm16 reads on from there. WritePcm16 assembles a whole file in
 * memory, with the fixed 44-byte header, before it opens the output.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>

namespace engine {
namespace {

std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Walks the chunks; leaves the stream at the start of the data chunk.
bool ReadHeader(std::ifstream& in, WavFormat& format, std::uint32_t& dataBytes, std::string& error) {
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12)) {
    error = "too short to be a WAV file";
    return false;
  }
  if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  // The format must come before the data, since the frame count is worked out from blockAlign.
  bool haveFormat = false;
  int blockAlign = 0;
  for (;;) {
    unsigned char head[8];
    if (!in.read(reinterpret_cast<char*>(head), 8)) {
      error = haveFormat ? "no data chunk" : "no format chunk";
      return false;
    }
    const std::uint32_t size = U32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      // The fields used below reach up to byte 16, and 64 is the size of the buffer the chunk is
      // read into.
      if (size < 16 || size > 64) {
        error = "a format chunk of a strange size";
        return false;
      }
      unsigned char fmt[64];
      if (!in.read(reinterpret_cast<char*>(fmt), size)) {
        error = "a cut format chunk";
        return false;
      }
      const std::uint16_t tag = U16(fmt);
      // 1 is plain PCM; 0xFFFE wraps it with channel masks.
      if (tag != 1 && tag != 0xFFFE) {
        error = "not integer PCM (format tag " + std::to_string(tag) + ")";
        return false;
      }
      format.channels = U16(fmt + 2);
      format.sampleRate = static_cast<int>(U32(fmt + 4));
      blockAlign = U16(fmt + 12);
      format.bitsPerSample = U16(fmt + 14);
      // The blockAlign check ties it to the other fields, so it cannot be zero in the later
      // division: stereo at 16 bits must give 2 * 16 / 8 = 4.
      if (format.channels < 1 || format.channels > 8 || format.sampleRate < 1000 || format.sampleRate > 384000 ||
          (format.bitsPerSample != 8 && format.bitsPerSample != 16 && format.bitsPerSample != 24 &&
           format.bitsPerSample != 32) ||
          blockAlign != format.channels * format.bitsPerSample / 8) {
        error = "a format this reader does not take";
        return false;
      }
      haveFormat = true;
      // RIFF chunks are padded to an even length, and the pad byte is not counted in the size.
      if ((size & 1U) != 0) in.ignore(1);
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (!haveFormat) {
        error = "data before the format chunk";
        return false;
      }
      dataBytes = size;
      // 400 bytes of 16-bit stereo are 400 / 4 = 100 frames; a partial frame at the end is not
      // counted.
      format.frames = size / static_cast<std::uint32_t>(blockAlign);
      return true;
    } else {
      // Chunks we do not need (lists, cues) are skipped, with their padding.
      in.ignore(static_cast<std::streamsize>(size) + (size & 1U));
      if (!in) {
        error = "a cut chunk";
        return false;
      }
    }
  }
}

}  // namespace

std::optional<WavFormat> WavFile::ReadFormat(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return std::nullopt;
  }
  WavFormat format;
  std::uint32_t dataBytes = 0;
  if (!ReadHeader(in, format, dataBytes, error)) return std::nullopt;
  // A header that promises more data than the file holds is a cut file.
  const auto dataStart = in.tellg();
  in.seekg(0, std::ios::end);
  const auto end = in.tellg();
  // tellg gives -1 on failure, so both positions are checked before they are subtracted.
  if (dataStart < 0 || end < 0 || static_cast<std::uint64_t>(end - dataStart) < dataBytes) {
    error = "the data chunk is cut short";
    return std::nullopt;
  }
  return format;
}

// A failure after the header leaves format already overwritten, while samples changes only once
// all the bytes have been read.
bool WavFile::ReadPcm16(const std::string& path, WavFormat& format, std::vector<std::int16_t>& samples,
                        std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  std::uint32_t dataBytes = 0;
  if (!ReadHeader(in, format, dataBytes, error)) return false;
  // ReadHeader also accepts 8, 24 and 32 bits, which the two-byte loop below would misread.
  if (format.bitsPerSample != 16) {
    error = "not 16-bit";
    return false;
  }
  // Samples, not frames: 100 stereo frames are 200 samples and 400 bytes.
  const std::size_t count = static_cast<std::size_t>(format.frames) * static_cast<std::size_t>(format.channels);
  std::string bytes(count * 2, '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    error = "the data chunk is cut short";
    return false;
  }
  samples.resize(count);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  // The cast restores the sign: bytes FF FF become -1.
  for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>(U16(p + 2 * i));
  return true;
}

bool WavFile::WritePcm16(const std::string& path, int sampleRate, int channels,
                         const std::vector<std::int16_t>& samples, std::string& error) {
  // Five samples in stereo are refused. An empty list passes and gives a file with a header and no
  // sound. Refused arguments leave an existing file untouched.
  if (channels < 1 || sampleRate < 1 || samples.size() % static_cast<std::size_t>(channels) != 0) {
    error = "samples do not fill whole frames";
    return false;
  }
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
  PutU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, 1);
  PutU16(out, static_cast<std::uint16_t>(channels));
  PutU32(out, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  PutU32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
  PutU16(out, static_cast<std::uint16_t>(channels * 2));
  PutU16(out, 16);
  out += "data";
  PutU32(out, dataBytes);
  for (std::int16_t s : samples) PutU16(out, static_cast<std::uint16_t>(s));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file || !file.write(out.data(), static_cast<std::streamsize>(out.size()))) {
    error = "cannot write the file";
    return false;
  }
  return true;
}

}  // namespace engine
