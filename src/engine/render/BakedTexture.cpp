/*
 * Opens a baked texture by checking its header field by field against the layout and the file's
 * real size, then pointing each level into the bytes of the open file. Nothing is built until each
 * check has passed, so a refusal leaves the caller's out as it was. The texture owns the file,
 * which keeps the level pointers usable.
 */
#include "engine/render/BakedTexture.h"

#include <cstring>

#include "engine/render/BakedTextureFormat.h"

namespace engine {
namespace {

// Built byte by byte, so neither the machine's byte order nor the pointer's alignment matters: 32,
// 0, 0, 0 gives 32.
std::uint32_t Word(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

bool BakedTexture::Open(const std::string& path, std::shared_ptr<BakedTexture>& out, std::string& error, bool whole) {
  using F = BakedTextureFormat;
  auto file = MappedFile::Open(path, error, whole);
  if (!file) return false;
  const std::uint8_t* bytes = file->Data();
  // The size is tested first, so the magic and the header words below are read only from bytes
  // that exist.
  if (file->Size() < F::kHeaderBytes || std::memcmp(bytes, F::kMagic, 4) != 0) {
    error = "not a baked texture";
    return false;
  }
  if (Word(bytes + 4) != F::kVersion) {
    error = "baked texture version " + std::to_string(Word(bytes + 4)) + ", not " + std::to_string(F::kVersion);
    return false;
  }
  const std::uint32_t width = Word(bytes + 8);
  const std::uint32_t height = Word(bytes + 12);
  const std::uint32_t alpha = Word(bytes + 16);
  const std::uint32_t first = Word(bytes + 20);
  const std::uint32_t count = Word(bytes + 24);
  // Tested while still unsigned, so the casts to int below cannot turn a huge side negative.
  if (width == 0 || height == 0 || width > F::kMaxSide || height > F::kMaxSide) {
    error = "a baked texture of " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  if (alpha != F::kStraight && alpha != F::kPremultiplied) {
    error = "unknown alpha " + std::to_string(alpha);
    return false;
  }
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  const int chain = F::ChainLength(w, h);
  // The first half keeps the subtraction from wrapping. An 8x4 picture has a chain of 4 levels, so
  // a file starting at level 1 must hold exactly 3.
  if (first >= static_cast<std::uint32_t>(chain) || count != static_cast<std::uint32_t>(chain) - first) {
    error = "levels " + std::to_string(first) + " + " + std::to_string(count) + " are not a chain down to 1x1";
    return false;
  }
  // An exact match puts each level pointer set below inside the file. For 8x4 from level 1 that is
  // 32 + 32 + 8 + 4 = 76 bytes.
  if (Word(bytes + 28) != F::kHeaderBytes || file->Size() != F::FileBytes(w, h, static_cast<int>(first))) {
    error = "cut short or too long for its levels";
    return false;
  }
  auto texture = std::make_shared<BakedTexture>();
  texture->width_ = w;
  texture->height_ = h;
  texture->premultiplied_ = alpha == F::kPremultiplied;
  texture->firstLevel_ = static_cast<int>(first);
  std::size_t at = F::kHeaderBytes;
  for (int level = static_cast<int>(first); level < chain; ++level) {
    texture->levels_.push_back({F::Side(w, level), F::Side(h, level), bytes + at});
    at += F::LevelBytes(w, h, level);
  }
  // Moving the unique_ptr leaves the MappedFile object where it is, so the pointers taken from it
  // above still hold.
  texture->file_ = std::move(file);
  out = std::move(texture);
  return true;
}

// Applies the level's offset within the file to the writable base pointer. The index counts held
// levels, from 0 to LevelCount() - 1, and is not checked here.
std::uint8_t* BakedTexture::MutableTexels(int i) {
  const std::uint8_t* texels = levels_[static_cast<std::size_t>(i)].texels;
  return file_->Data() + (texels - file_->Data());
}

}  // namespace engine
