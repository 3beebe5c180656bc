#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/AtlasRegion.h"
#include "engine/render/Image.h"

namespace engine {

class BakedTexture;

// The art of the game: an index (JSON) of named regions on one or more page
// pictures (PNG) beside it. A missing or broken atlas leaves it empty with a
// log line; drawing goes on with stand-ins.
//
//   {"pixelsPerUnit": 200, "alpha": "straight", "pages": ["atlas.png"],
//    "regions": {"bubble/blue": {"page": 0, "x": 2, "y": 2, "w": 144, "h": 144}}}
//
// The build also bakes each page into textures that need no decoding
// (BakedTextureFormat.h): the premultiplied page with all its mips, and the
// page in straight alpha at a few levels of detail, for the screen it suits.
// The index names them, and the size of the screen the art is drawn 1:1 on:
//
//   "designSize": [1080, 1920],
//   "baked": [{"width": 4096, "height": 2272, "premultiplied": "atlas.premultiplied.mvtx",
//              "levelsOfDetail": ["atlas.lod0.mvtx", "atlas.lod1.mvtx", "atlas.lod2.mvtx"]}]
//
// A baked page's texels are read only when a renderer asks: Page() maps the
// premultiplied one (for a backend that samples it itself), ReadLevelOfDetail
// reads one level of detail for a backend to upload and let go. Without them
// the PNG pages are decoded as before.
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
  // The page premultiplied, with its mips. A baked page is mapped from its
  // file the first time; empty (with a log line) when it cannot be read.
  const Image& Page(std::size_t i) const;
  // The page's size at full resolution, known without its texels.
  int PageWidth(std::size_t i) const { return sizes_[i].first; }
  int PageHeight(std::size_t i) const { return sizes_[i].second; }
  // Differs for every load, so backends can key what they uploaded.
  std::uint64_t Id() const { return id_; }

  // Whether the pages are baked in levels of detail a backend can upload.
  bool HasLevelsOfDetail() const { return !levelsOfDetail_.empty(); }
  // The level of detail that fits a screen of this many pixels (0 is the full resolution).
  int LevelOfDetailFor(int pixelWidth, int pixelHeight) const;
  // The page in straight alpha at that level of detail, or the nearest one
  // baked (the finer first), with its smaller mips, in one read. Null, with
  // a log line, when none can be read.
  std::shared_ptr<BakedTexture> ReadLevelOfDetail(std::size_t page, int levelOfDetail) const;

 private:
  bool Fail(const std::string& path, const std::string& why);
  // The baked files from the index; false (and none) when they are malformed.
  bool ReadBaked(const std::string& indexPath, const nlohmann::json& index, std::size_t pageCount);

  float pixelsPerUnit_ = 100.0f;
  std::uint64_t id_ = 0;
  // Baked pages are read on first use, so a const atlas fills them in.
  mutable std::vector<Image> pages_;
  mutable std::vector<bool> pagePending_;  // baked pages not yet read
  std::vector<std::pair<int, int>> sizes_;
  std::vector<std::string> pngPaths_;
  std::vector<std::string> premultiplied_;                // by page
  std::vector<std::vector<std::string>> levelsOfDetail_;  // by page, then level of detail
  int designWidth_ = 0;
  int designHeight_ = 0;
  std::map<std::string, AtlasRegion, std::less<>> regions_;
};

}  // namespace engine
