/*
 * Finds the channels, rate and length of a Vorbis stream by walking the Ogg pages and seeking over
 * their bodies, with no decoding. The first page must hold the identification header, and its
 * serial selects the stream that later pages are matched against. Matching pages update the last
 * known position until one carries the end-of-stream flag. Without that flag the file is reported
 * as cut.
 */
#include "engine/audio/OggVorbisFile.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Little-endian whatever the host's byte order: 44 AC 00 00 in hex gives 44100.
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t U64(const unsigned char* p) {
  return static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
}

constexpr std::size_t kPageHeader = 27;
// A page whose packets all go on to the next page carries no position.
constexpr std::uint64_t kNoPosition = ~std::uint64_t{0};

}  // namespace

std::optional<WavFormat> OggVorbisFile::ReadFormat(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return std::nullopt;
  }
  in.seekg(0, std::ios::end);
  const auto fileSize = static_cast<std::uint64_t>(in.tellg());
  in.seekg(0);
  std::uint64_t offset = 0;
  WavFormat format;
  format.bitsPerSample = 16;  // what the mixer decodes it to
  std::uint32_t serial = 0;
  std::uint64_t lastPosition = 0;
  bool endOfStream = false;
  for (int page = 0;; ++page) {
    // The segment count is one byte, so 255 table entries after the fixed header are the most a
    // page can have.
    std::array<unsigned char, kPageHeader + 255> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), kPageHeader)) {
      if (page == 0) {
        error = "too short to be an Ogg file";
        return std::nullopt;
      }
      // The end of the file is judged after the loop, by whether the last page was seen.
      break;
    }
    if (std::memcmp(head.data(), "OggS", 4) != 0 || head[4] != 0) {
      error = page == 0 ? "not an Ogg file" : "a broken page after page " + std::to_string(page);
      return std::nullopt;
    }
    const int segments = head[26];
    if (!in.read(reinterpret_cast<char*>(head.data() + kPageHeader), segments)) {
      error = "a cut page";
      return std::nullopt;
    }
    // The body length is the sum of the segment table: entries 255, 255 and 10 make 520 bytes.
    std::size_t bodySize = 0;
    for (int s = 0; s < segments; ++s) bodySize += head[kPageHeader + static_cast<std::size_t>(s)];
    const std::uint32_t pageSerial = U32(head.data() + 14);
    if (page == 0) {
      // The identification header: type 1, "vorbis", version, channels, rate.
      serial = pageSerial;
      std::array<unsigned char, 30> id{};
      if (bodySize < id.size() || !in.read(reinterpret_cast<char*>(id.data()), id.size())) {
        error = "no Vorbis header";
        return std::nullopt;
      }
      if (id[0] != 1 || std::memcmp(id.data() + 1, "vorbis", 6) != 0 || U32(id.data() + 7) != 0) {
        error = "not a Vorbis stream";
        return std::nullopt;
      }
      format.channels = id[11];
      format.sampleRate = static_cast<int>(U32(id.data() + 12));
      if (format.channels < 1 || format.sampleRate < 1) {
        error = "a Vorbis header with no channels or no rate";
        return std::nullopt;
      }
      bodySize -= id.size();
    }
    // The 30 header bytes already read from the first body are added back: one segment of 30 gives
    // 27 + 1 + 0 + 30 = 58.
    offset += kPageHeader + static_cast<std::uint64_t>(segments) + bodySize + (page == 0 ? 30 : 0);
    // Seeking past the end of a file can succeed, so a cut body is caught by this comparison.
    if (offset > fileSize) {
      error = "a cut page";
      return std::nullopt;
    }
    const std::uint64_t position = U64(head.data() + 6);
    // Vorbis positions count frames from the start of the stream, so the last one is the length.
    if (pageSerial == serial && position != kNoPosition) lastPosition = position;
    if (pageSerial == serial && (head[5] & 0x04) != 0) endOfStream = true;
    if (!in.seekg(static_cast<std::streamoff>(bodySize), std::ios::cur)) {
      error = "a cut page";
      return std::nullopt;
    }
    if (endOfStream) break;
  }
  if (!endOfStream) {
    error = "cut short: the stream has no last page";
    return std::nullopt;
  }
  format.frames = static_cast<std::uint32_t>(lastPosition);
  return format;
}

}  // namespace engine
