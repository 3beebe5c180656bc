/*
 * Holds pictures with premultiplied alpha and converts at the edges, from straight alpha coming in
 * and back to it for PNG files going out. The stb code is built in here as static functions, so
 * its names stay private to this source. Smaller levels are made from level 0 on request, so
 * BuildMips must run again after the pixels change. An id is given at construction with a size and
 * goes along when the image is moved.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/core/Log.h"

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

std::uint64_t Image::NextId() {
  // Counting starts at 1 because default-made images have id 0; the counter is atomic so that
  // threads making images at once get different ids.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

Image::Image(int width, int height) : id_(NextId()) {
  // A size of zero or less leaves no level, which is what Empty reports; Pixels must not be called
  // on such an image.
  if (width <= 0 || height <= 0) return;
  Level level;
  level.width = width;
  level.height = height;
  level.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  levels_.push_back(std::move(level));
}

// Source rows may be padded and are stepped by rowBytes, while the output is packed. A rowBytes of
// 0 means the source is packed too.
Image Image::FromStraight(const std::uint8_t* rgba, int width, int height, int rowBytes) {
  Image image(width, height);
  if (image.Empty()) return image;
  if (rowBytes <= 0) rowBytes = width * 4;
  std::uint8_t* out = image.Pixels();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = rgba + static_cast<std::ptrdiff_t>(y) * rowBytes;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = row + x * 4;
      const unsigned a = p[3];
      // Adding 127 rounds to nearest: 201 at alpha 128 gives (25728 + 127) / 255 = 101, where
      // plain division would give 100.
      out[0] = static_cast<std::uint8_t>((p[0] * a + 127) / 255);
      out[1] = static_cast<std::uint8_t>((p[1] * a + 127) / 255);
      out[2] = static_cast<std::uint8_t>((p[2] * a + 127) / 255);
      out[3] = static_cast<std::uint8_t>(a);
      out += 4;
    }
  }
  return image;
}

Image Image::FromPremultiplied(const std::uint8_t* rgba, int width, int height) {
  Image image(width, height);
  if (!image.Empty()) std::memcpy(image.Pixels(), rgba, image.levels_[0].pixels.size());
  return image;
}

bool Image::Read(const std::string& path, Image& out, std::string& error, bool premultiplied) {
  int w = 0;
  int h = 0;
  int channels = 0;
  // The 4 asks for RGBA whatever the file holds, so the channel count it reports is not needed.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (data == nullptr) {
    const char* reason = stbi_failure_reason();
    error = reason != nullptr ? reason : "cannot be read";
    return false;
  }
  // Both ways copy the pixels, so the decoder's buffer can be freed next. On failure, out is left
  // untouched.
  out = premultiplied ? FromPremultiplied(data, w, h) : FromStraight(data, w, h);
  stbi_image_free(data);
  return true;
}

void Image::BuildMips() {
  if (levels_.empty()) return;
  // Drops any earlier chain, so calling this again rebuilds it from level 0.
  levels_.resize(1);
  while (levels_.back().width > 1 || levels_.back().height > 1) {
    const Level& src = levels_.back();
    Level dst;
    // Halves round down but stop at 1, so 5x2 becomes 2x1 and then 1x1.
    dst.width = src.width > 1 ? src.width / 2 : 1;
    dst.height = src.height > 1 ? src.height / 2 : 1;
    dst.pixels.resize(static_cast<std::size_t>(dst.width) * static_cast<std::size_t>(dst.height) * 4);
    for (int y = 0; y < dst.height; ++y) {
      const int y0 = std::min(y * 2, src.height - 1);
      // When a side is already 1, both samples fall on the same row or column, and the average is
      // in effect of two texels.
      const int y1 = std::min(y * 2 + 1, src.height - 1);
      for (int x = 0; x < dst.width; ++x) {
        const int x0 = std::min(x * 2, src.width - 1);
        const int x1 = std::min(x * 2 + 1, src.width - 1);
        const std::uint8_t* a = &src.pixels[(static_cast<std::size_t>(y0) * src.width + x0) * 4];
        const std::uint8_t* b = &src.pixels[(static_cast<std::size_t>(y0) * src.width + x1) * 4];
        const std::uint8_t* c = &src.pixels[(static_cast<std::size_t>(y1) * src.width + x0) * 4];
        const std::uint8_t* d = &src.pixels[(static_cast<std::size_t>(y1) * src.width + x1) * 4];
        std::uint8_t* o = &dst.pixels[(static_cast<std::size_t>(y) * dst.width + x) * 4];
        // The 2 rounds to nearest. With premultiplied colour, clear texels add nothing, so edges
        // do not pick up their hidden colour.
        for (int k = 0; k < 4; ++k) o[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
      }
    }
    // This may move the levels and leave src dangling, so it comes after the last read.
    levels_.push_back(std::move(dst));
  }
}

bool Image::WritePng(const std::string& path) const {
  if (Empty()) {
    Log::Error("Render", "no picture to write to " + path);
    return false;
  }
  const Level& l = levels_[0];
  std::vector<std::uint8_t> straight(l.pixels.size());
  for (std::size_t i = 0; i < l.pixels.size(); i += 4) {
    const unsigned a = l.pixels[i + 3];
    for (int k = 0; k < 3; ++k) {
      // Undoes the premultiplying: 101 at alpha 128 gives (25755 + 64) / 128 = 201. Clear texels
      // become black to avoid dividing by zero, and the cap matters when a colour exceeds its
      // alpha.
      straight[i + k] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (l.pixels[i + k] * 255u + a / 2) / a));
    }
    straight[i + 3] = static_cast<std::uint8_t>(a);
  }
  if (stbi_write_png(path.c_str(), l.width, l.height, 4, straight.data(), l.width * 4) == 0) {
    Log::Error("Render", "cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace engine
