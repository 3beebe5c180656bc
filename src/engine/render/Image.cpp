/*
 * Turns pixels from memory, a PNG or a baked texture into premultiplied images, and writes them
 * back out as straight-alpha PNGs. The levels hold raw pointers into either the image's own
 * storage or the baked texture, so whichever backs them must live as long as they do. Mips for
 * owned pixels are made from level 0, so that level has to be filled before they are built.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/BakedTexture.h"
#include "engine/render/TexelMath.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

// Counting starts at 1, which leaves 0 to default-made images; the atomic keeps ids distinct
// across threads.
std::uint64_t Image::NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

Image::Image(int width, int height) : id_(NextId()) {
  // A size of zero or less gives an image with an id but no levels, so callers check Empty()
  // before touching Pixels().
  if (width <= 0 || height <= 0) return;
  Level level;
  level.width = width;
  level.height = height;
  storage_.assign(level.Bytes(), 0);
  level.texels = storage_.data();
  levels_.push_back(level);
}

Image Image::FromStraight(const std::uint8_t* rgba, int width, int height, int rowBytes) {
  Image image(width, height);
  if (image.Empty()) return image;
  // Zero or a negative stride means tightly packed rows: a width of 3 gives 12 bytes.
  if (rowBytes <= 0) rowBytes = width * 4;
  std::uint8_t* out = image.Pixels();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = rgba + static_cast<std::ptrdiff_t>(y) * rowBytes;
    for (int x = 0; x < width; ++x, out += 4) TexelMath::Premultiply(row + x * 4, out);
  }
  return image;
}

Image Image::FromPremultiplied(const std::uint8_t* rgba, int width, int height) {
  Image image(width, height);
  if (!image.Empty()) std::memcpy(image.Pixels(), rgba, image.levels_[0].Bytes());
  return image;
}

Image Image::FromBaked(std::shared_ptr<BakedTexture> baked) {
  Image image;
  // A refused texture yields an empty image whose id stays 0.
  if (!baked || !baked->Premultiplied() || baked->FirstLevel() != 0) return image;
  image.id_ = NextId();
  for (int i = 0; i < baked->LevelCount(); ++i) {
    const BakedTexture::Level& l = baked->GetLevel(i);
    image.levels_.push_back({l.width, l.height, baked->MutableTexels(i)});
  }
  // Shared ownership keeps the texels alive; it is taken last because the loop still reads through
  // the pointer.
  image.baked_ = std::move(baked);
  return image;
}

bool Image::Read(const std::string& path, Image& out, std::string& error, bool premultiplied) {
  int w = 0;
  int h = 0;
  int channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (data == nullptr) {
    const char* reason = stbi_failure_reason();
    error = reason != nullptr ? reason : "cannot be read";
    return false;
  }
  // Reached only once decoding has succeeded, so a failed read leaves out untouched.
  out = premultiplied ? FromPremultiplied(data, w, h) : FromStraight(data, w, h);
  stbi_image_free(data);
  return true;
}

void Image::BuildMips() {
  if (levels_.empty() || baked_) return;
  std::vector<Level> levels{levels_[0]};
  std::size_t bytes = levels[0].Bytes();
  while (levels.back().width > 1 || levels.back().height > 1) {
    const Level& src = levels.back();
    levels.push_back({TexelMath::HalfSide(src.width), TexelMath::HalfSide(src.height), nullptr});
    bytes += levels.back().Bytes();
  }
  // Allocated once at full size, since growing it later would leave the level pointers dangling. A
  // 4x4 picture needs 64 + 16 + 4 = 84 bytes, with levels at offsets 0, 64 and 80.
  std::vector<std::uint8_t> storage(bytes);
  std::size_t at = 0;
  for (Level& level : levels) {
    level.texels = storage.data() + at;
    at += level.Bytes();
  }
  // Must come before the moves below, which release the old storage this reads from.
  std::memcpy(levels[0].texels, levels_[0].texels, levels[0].Bytes());
  for (std::size_t i = 1; i < levels.size(); ++i) {
    TexelMath::Halve(levels[i - 1].texels, levels[i - 1].width, levels[i - 1].height, levels[i].texels);
  }
  levels_ = std::move(levels);
  // Moving a vector hands over its buffer, so the level pointers stay valid.
  storage_ = std::move(storage);
}

bool Image::WritePng(const std::string& path) const {
  if (Empty()) {
    Log::Error("Render", "no picture to write to " + path);
    return false;
  }
  const Level& l = levels_[0];
  std::vector<std::uint8_t> straight(l.Bytes());
  for (std::size_t i = 0; i < straight.size(); i += 4) TexelMath::Unpremultiply(l.texels + i, straight.data() + i);
  if (stbi_write_png(path.c_str(), l.width, l.height, 4, straight.data(), l.width * 4) == 0) {
    Log::Error("Render", "cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace engine
