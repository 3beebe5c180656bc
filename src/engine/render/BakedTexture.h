#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/res/MappedFile.h"

namespace engine {

// A texture file baked at build time (the layout is in BakedTextureFormat.h),
// its levels read in place from the file's bytes: nothing is decoded or
// converted, and the bytes go when the last holder lets go.
class BakedTexture {
 public:
  struct Level {
    int width = 0;
    int height = 0;
    const std::uint8_t* texels = nullptr;  // width * height RGBA
  };

  // False, with the reason in error, when the file cannot be read or is not
  // a whole baked texture. With whole, every byte is read in at once (and is
  // read-only), for a caller that uploads it all.
  static bool Open(const std::string& path, std::shared_ptr<BakedTexture>& out, std::string& error, bool whole = false);

  // Level 0's size: the picture at full resolution, whichever levels are held.
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Premultiplied() const { return premultiplied_; }
  // The level of detail: the first level held.
  int FirstLevel() const { return firstLevel_; }
  // Levels of the whole chain, held or not (the last is 1x1).
  int ChainLength() const { return firstLevel_ + static_cast<int>(levels_.size()); }
  int LevelCount() const { return static_cast<int>(levels_.size()); }
  // The i-th level held (level FirstLevel() + i of the chain).
  const Level& GetLevel(int i) const { return levels_[static_cast<std::size_t>(i)]; }
  // A held level's texels, writable in place (only this process sees the
  // change), unless the file was opened whole.
  std::uint8_t* MutableTexels(int i);

 private:
  std::unique_ptr<MappedFile> file_;
  int width_ = 0;
  int height_ = 0;
  bool premultiplied_ = false;
  int firstLevel_ = 0;
  std::vector<Level> levels_;
};

}  // namespace engine
