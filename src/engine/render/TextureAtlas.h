#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AtlasRegion.h"
#include "engine/render/Image.h"

namespace engine {

// The art of the game: an index (JSON) of named regions on one or more page
// pictures (PNG) beside it. A missing or broken atlas leaves it empty with a
// log line; drawing goes on with stand-ins.
//
//   {"pixelsPerUnit": 200, "alpha": "straight", "pages": ["atlas.png"],
//    "regions": {"bubble/blue": {"page": 0, "x": 2, "y": 2, "w": 144, "h": 144}}}
class TextureAtlas {
 public:
  TextureAtlas() = default;
  TextureAtlas(TextureAtlas&&) noexcept = default;
  TextureAtlas& operator=(TextureAtlas&&) noexcept = default;

  // Replaces what was loaded. False (and empty) when the index or a page
  // cannot be read; regions that are malformed or lie off their page are
  // skipped with a log line and the rest are kept.
  bool Load(const std::string& indexPath);
  void Clear();

  bool Empty() const { return regions_.empty(); }
  // Null when there is no region of that name.
  const AtlasRegion* Find(std::string_view name) const;
  std::size_t RegionCount() const { return regions_.size(); }
  void ForEachRegion(const std::function<void(const std::string&, const AtlasRegion&)>& fn) const;

  float PixelsPerUnit() const { return pixelsPerUnit_; }
  std::size_t PageCount() const { return pages_.size(); }
  const Image& Page(std::size_t i) const { return pages_[i]; }

 private:
  bool Fail(const std::string& path, const std::string& why);

  float pixelsPerUnit_ = 100.0f;
  std::vector<Image> pages_;
  std::map<std::string, AtlasRegion, std::less<>> regions_;
};

}  // namespace engine
