#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Pixels in RGBA order, 8 bits a channel, with premultiplied alpha, and an
// optional chain of half-size copies for drawing smaller than 1:1 without
// shimmer. Level 0 is the picture itself.
class Image {
 public:
  struct Level {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
  };

  Image() = default;
  // Fully transparent.
  Image(int width, int height);
  Image(Image&&) noexcept = default;
  Image& operator=(Image&&) noexcept = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // From straight-alpha RGBA rows, as PNG files and font surfaces hold them.
  static Image FromStraight(const std::uint8_t* rgba, int width, int height, int rowBytes = 0);
  static Image FromPremultiplied(const std::uint8_t* rgba, int width, int height);
  // A PNG file, straight alpha unless said otherwise. False, with the reason
  // in error, when it cannot be read.
  static bool Read(const std::string& path, Image& out, std::string& error, bool premultiplied = false);

  bool Empty() const { return levels_.empty(); }
  int Width() const { return levels_.empty() ? 0 : levels_[0].width; }
  int Height() const { return levels_.empty() ? 0 : levels_[0].height; }
  std::uint8_t* Pixels() { return levels_[0].pixels.data(); }
  const std::uint8_t* Pixels() const { return levels_[0].pixels.data(); }

  // Halves the picture down to 1x1, averaging premultiplied texels.
  void BuildMips();
  int LevelCount() const { return static_cast<int>(levels_.size()); }
  const Level& GetLevel(int i) const { return levels_[static_cast<std::size_t>(i)]; }

  // Differs for every image made, so drawing backends can cache uploads.
  std::uint64_t Id() const { return id_; }

  // Level 0 as a straight-alpha PNG. False, with a log line, on failure.
  bool WritePng(const std::string& path) const;

 private:
  static std::uint64_t NextId();

  std::vector<Level> levels_;
  std::uint64_t id_ = 0;
};

}  // namespace engine
