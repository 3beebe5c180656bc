#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class BakedTexture;

// Pixels in RGBA order, 8 bits a channel, with premultiplied alpha, and an
// optional chain of half-size copies for drawing smaller than 1:1 without
// shimmer. Level 0 is the picture itself. The texels are the image's own,
// or those of a baked texture it reads in place.
class Image {
 public:
  struct Level {
    int width = 0;
    int height = 0;
    std::uint8_t* texels = nullptr;  // width * height * 4
    std::size_t Bytes() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }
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
  // The levels of a premultiplied baked texture that holds its whole chain,
  // read in place (no copy); empty when it is straight or starts smaller.
  static Image FromBaked(std::shared_ptr<BakedTexture> baked);

  bool Empty() const { return levels_.empty(); }
  int Width() const { return levels_.empty() ? 0 : levels_[0].width; }
  int Height() const { return levels_.empty() ? 0 : levels_[0].height; }
  std::uint8_t* Pixels() { return levels_[0].texels; }
  const std::uint8_t* Pixels() const { return levels_[0].texels; }

  // Halves the picture down to 1x1, averaging premultiplied texels (a baked
  // chain is kept as it is).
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
  std::vector<std::uint8_t> storage_;    // the texels of every level, when they are the image's own
  std::shared_ptr<BakedTexture> baked_;  // or the file they are read from
  std::uint64_t id_ = 0;
};

}  // namespace engine
