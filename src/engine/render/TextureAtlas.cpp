/*
 * Turns a JSON index into a set of pages and a map of named regions, then hands out texels when a
 * renderer asks. Load reads the index, settles whether the pages come from baked files or from
 * PNGs, and checks each region against the page sizes. Baked pages are at first just paths and
 * sizes: Page opens the premultiplied one once and keeps it, while ReadLevelOfDetail opens a file
 * at each call and keeps nothing. The per-page lists share the page number as their index, so they
 * must be filled in step and emptied together.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/BakedTexture.h"

namespace engine {
namespace {

// True for whole JSON numbers of either sign; 144.0 is a float to the parser and is refused, as is
// a missing key.
bool IsInt(const nlohmann::json& j, const char* key) { return j.contains(key) && j[key].is_number_integer(); }

bool IsPositiveInt(const nlohmann::json& j) { return j.is_number_integer() && j.get<long long>() > 0; }

// Counts from 1, so the 0 an atlas starts with means it was never loaded. The counter is atomic,
// so loads on different threads still get different ids.
std::uint64_t NextAtlasId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

// Puts everything but id_ back to its defaults; the id changes at the next Load.
void TextureAtlas::Clear() {
  pages_.clear();
  pagePending_.clear();
  sizes_.clear();
  pngPaths_.clear();
  premultiplied_.clear();
  levelsOfDetail_.clear();
  designWidth_ = 0;
  designHeight_ = 0;
  regions_.clear();
  pixelsPerUnit_ = 100.0f;
}

// Logs before clearing, and the order matters: Load passes an element of pngPaths_ as path, and
// Clear destroys it. The result is false so that callers can return the call itself.
bool TextureAtlas::Fail(const std::string& path, const std::string& why) {
  Log::Error("Atlas", path + ": " + why);
  Clear();
  return false;
}

bool TextureAtlas::ReadBaked(const std::string& indexPath, const nlohmann::json& index, std::size_t pageCount) {
  // Drops what earlier pages already added. sizes_ above all must be empty again, because the PNG
  // route in Load appends its own sizes from page 0.
  const auto refuse = [&](const std::string& why) {
    Log::Warning("Atlas", indexPath + ": " + why + "; the PNG pages are read instead");
    premultiplied_.clear();
    levelsOfDetail_.clear();
    sizes_.clear();
    return false;
  };
  const auto& baked = index["baked"];
  if (!baked.is_array() || baked.size() != pageCount) return refuse("\"baked\" is not one entry a page");
  const std::filesystem::path folder = std::filesystem::path(indexPath).parent_path();
  for (const auto& page : baked) {
    if (!page.is_object() || !page.contains("width") || !IsPositiveInt(page["width"]) || !page.contains("height") ||
        !IsPositiveInt(page["height"])) {
      return refuse("a baked page has no size");
    }
    if (!page.contains("premultiplied") || !page["premultiplied"].is_string() || !page.contains("levelsOfDetail") ||
        !page["levelsOfDetail"].is_array() || page["levelsOfDetail"].empty()) {
      return refuse("a baked page lacks its files");
    }
    std::vector<std::string> lods;
    for (const auto& name : page["levelsOfDetail"]) {
      if (!name.is_string()) return refuse("a level of detail is not a file name");
      lods.push_back((folder / name.get<std::string>()).string());
    }
    // Added only once the whole entry has passed, so entry i of the three lists describes the same
    // page.
    sizes_.emplace_back(page["width"].get<int>(), page["height"].get<int>());
    premultiplied_.push_back((folder / page["premultiplied"].get<std::string>()).string());
    levelsOfDetail_.push_back(std::move(lods));
  }
  // Without a usable designSize both numbers stay 0, and LevelOfDetailFor then answers 0. The
  // baked files are still used.
  if (index.contains("designSize")) {
    const auto& design = index["designSize"];
    if (design.is_array() && design.size() == 2 && IsPositiveInt(design[0]) && IsPositiveInt(design[1])) {
      designWidth_ = design[0].get<int>();
      designHeight_ = design[1].get<int>();
    } else {
      Log::Warning("Atlas", indexPath + ": designSize is not two sizes; the full resolution is used");
    }
  }
  return true;
}

bool TextureAtlas::Load(const std::string& indexPath) {
  Clear();
  // Taken before anything can fail, so even a failed load no longer shares an id with what was
  // loaded before.
  id_ = NextAtlasId();
  std::ifstream in(indexPath, std::ios::binary);
  if (!in) return Fail(indexPath, "cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off in the last argument, bad JSON comes back as a discarded value,
  // tested next.
  const nlohmann::json index = nlohmann::json::parse(text.str(), nullptr, false);
  if (index.is_discarded() || !index.is_object()) return Fail(indexPath, "is not a JSON object");

  if (index.contains("pixelsPerUnit")) {
    const auto& ppu = index["pixelsPerUnit"];
    if (!ppu.is_number() || ppu.get<double>() <= 0.0) return Fail(indexPath, "pixelsPerUnit must be a positive number");
    pixelsPerUnit_ = ppu.get<float>();
  }
  bool premultiplied = false;
  if (index.contains("alpha")) {
    const auto& alpha = index["alpha"];
    if (alpha == "premultiplied") {
      premultiplied = true;
    } else if (alpha != "straight") {
      Log::Warning("Atlas", indexPath + ": unknown alpha " + alpha.dump() + ", read as straight");
    }
  }
  if (!index.contains("pages") || !index["pages"].is_array() || index["pages"].empty()) {
    return Fail(indexPath, "has no pages");
  }
  const std::filesystem::path folder = std::filesystem::path(indexPath).parent_path();
  for (const auto& page : index["pages"]) {
    if (!page.is_string()) return Fail(indexPath, "a page is not a file name");
    pngPaths_.push_back((folder / page.get<std::string>()).string());
  }
  // Baked pages are read when a renderer first asks for them; PNG ones now.
  const bool baked = index.contains("baked") && !premultiplied && ReadBaked(indexPath, index, pngPaths_.size());
  pages_.resize(pngPaths_.size());
  // Either all pages wait for their first Page call or none does.
  pagePending_.assign(pngPaths_.size(), baked);
  if (!baked) {
    // One unreadable PNG fails the whole load, unlike a bad region, which is just skipped.
    for (std::size_t i = 0; i < pngPaths_.size(); ++i) {
      std::string error;
      if (!Image::Read(pngPaths_[i], pages_[i], error, premultiplied)) return Fail(pngPaths_[i], error);
      pages_[i].BuildMips();
      sizes_.emplace_back(pages_[i].Width(), pages_[i].Height());
    }
  }
  if (!index.contains("regions") || !index["regions"].is_object()) return Fail(indexPath, "has no regions");
  for (const auto& [name, r] : index["regions"].items()) {
    if (!r.is_object() || !IsInt(r, "x") || !IsInt(r, "y") || !IsInt(r, "w") || !IsInt(r, "h")) {
      Log::Warning("Atlas", indexPath + ": region \"" + name + "\" is malformed, skipped");
      continue;
    }
    AtlasRegion region;
    region.page = IsInt(r, "page") ? r["page"].get<int>() : 0;
    region.x = r["x"].get<int>();
    region.y = r["y"].get<int>();
    region.width = r["w"].get<int>();
    region.height = r["h"].get<int>();
    // Checked against sizes_ rather than the pictures, since baked pages hold no texels yet.
    const bool pageOk = region.page >= 0 && region.page < static_cast<int>(sizes_.size());
    const auto page = static_cast<std::size_t>(pageOk ? region.page : 0);
    if (!pageOk || region.width <= 0 || region.height <= 0 || region.x < 0 || region.y < 0 ||
        region.x + region.width > PageWidth(page) || region.y + region.height > PageHeight(page)) {
      Log::Warning("Atlas", indexPath + ": region \"" + name + "\" lies off its page, skipped");
      continue;
    }
    // With 200 pixels per unit, a region 144 texels wide is 144 / 200 = 0.72 units wide.
    region.worldWidth = static_cast<float>(region.width) / pixelsPerUnit_;
    region.worldHeight = static_cast<float>(region.height) / pixelsPerUnit_;
    // The name is taken from the map's own key, which std::map keeps in place while further
    // regions are added.
    const auto placed = regions_.emplace(name, region).first;
    placed->second.name = placed->first;
  }
  Log::Info("Atlas", std::to_string(regions_.size()) + " regions on " + std::to_string(pages_.size()) +
                         " page(s) from " + indexPath + (baked ? " (baked)" : ""));
  return true;
}

// The caller must keep i below PageCount(). The first call for a baked page writes to the atlas
// although it is const; the reference holds until the next Load or Clear.
const Image& TextureAtlas::Page(std::size_t i) const {
  Image& page = pages_[i];
  if (!pagePending_[i]) return page;
  // Cleared before the attempt, so a page that cannot be read is tried and logged once, and later
  // calls return the empty picture.
  pagePending_[i] = false;
  std::string error;
  std::shared_ptr<BakedTexture> baked;
  if (BakedTexture::Open(premultiplied_[i], baked, error)) {
    // The regions were checked against the index's size, so a texture of another size would put
    // them on the wrong texels.
    if (baked->Premultiplied() && baked->FirstLevel() == 0 && baked->Width() == PageWidth(i) &&
        baked->Height() == PageHeight(i)) {
      page = Image::FromBaked(std::move(baked));
      return page;
    }
    error = "not the page's whole premultiplied chain";
  }
  Log::Warning("Atlas", premultiplied_[i] + ": " + error + "; decoding " + pngPaths_[i]);
  Image decoded;
  if (!Image::Read(pngPaths_[i], decoded, error)) {
    Log::Error("Atlas", pngPaths_[i] + ": " + error);
  } else if (decoded.Width() != PageWidth(i) || decoded.Height() != PageHeight(i)) {
    Log::Error("Atlas", pngPaths_[i] + ": not the size the index gives");
  } else {
    // A PNG has no smaller levels, so they are built here to match what the baked chain would have
    // given.
    decoded.BuildMips();
    page = std::move(decoded);
  }
  return page;
}

int TextureAtlas::LevelOfDetailFor(int pixelWidth, int pixelHeight) const {
  if (levelsOfDetail_.empty() || designWidth_ <= 0 || designHeight_ <= 0 || pixelWidth <= 0 || pixelHeight <= 0) {
    return 0;
  }
  // The art is made to be drawn 1:1 on a screen of the design size, and the
  // interface keeps all of its layout on screen, so a smaller screen draws
  // the art at the larger of the two ratios, that many texels to a pixel. At
  // 2^k of them a renderer samples level k of the mips anyway: level of
  // detail k, the coarsest with a texel for every pixel, draws those the
  // same. Art drawn bigger than its design size (a popup as it bounces in)
  // is magnified a little from it rather than read from a finer level.
  const double texelsPerPixel =
      std::max(static_cast<double>(designWidth_) / pixelWidth, static_cast<double>(designHeight_) / pixelHeight);
  int lod = 0;
  // 2 << lod is the ratio the next level needs: 2, then 4, then 8. Art for 1080x1920 on a 540x960
  // screen has a ratio of 2 and gets level 1; on 720x1280 it is 1.5 and stays at 0. The first
  // page's file count sets the limit for all pages.
  while (lod + 1 < static_cast<int>(levelsOfDetail_[0].size()) && texelsPerPixel >= static_cast<double>(2 << lod)) {
    ++lod;
  }
  return lod;
}

std::shared_ptr<BakedTexture> TextureAtlas::ReadLevelOfDetail(std::size_t page, int levelOfDetail) const {
  if (page >= levelsOfDetail_.size()) return nullptr;
  const std::vector<std::string>& files = levelsOfDetail_[page];
  const int count = static_cast<int>(files.size());
  // The one asked for, then finer ones, then coarser: a build may ship only some.
  std::vector<int> order;
  // Asked for level 1 of 3, the order is 1, 0, 2; asked for 5, it is 2, 1, 0. ReadBaked refuses an
  // empty list, so count - 1 is at least 0.
  for (int lod = std::clamp(levelOfDetail, 0, count - 1); lod >= 0; --lod) order.push_back(lod);
  for (int lod = std::clamp(levelOfDetail, 0, count - 1) + 1; lod < count; ++lod) order.push_back(lod);
  for (const int lod : order) {
    const std::string& path = files[static_cast<std::size_t>(lod)];
    std::error_code ec;
    // An absent file is passed over without a log line, while one that is there but cannot be used
    // is logged as an error.
    if (!std::filesystem::exists(path, ec)) continue;
    std::string error;
    std::shared_ptr<BakedTexture> baked;
    if (!BakedTexture::Open(path, baked, error, true)) {
      Log::Error("Atlas", path + ": " + error);
      continue;
    }
    if (baked->Premultiplied() || baked->FirstLevel() != lod || baked->Width() != PageWidth(page) ||
        baked->Height() != PageHeight(page)) {
      Log::Error("Atlas", path + ": not the page in straight alpha at level of detail " + std::to_string(lod));
      continue;
    }
    return baked;
  }
  Log::Error("Atlas", "no level of detail of page " + std::to_string(page) + " can be read");
  return nullptr;
}

// The map's transparent comparison looks the name up without building a std::string. The pointer
// is good until the next Load or Clear.
const AtlasRegion* TextureAtlas::Find(std::string_view name) const {
  const auto it = regions_.find(name);
  return it == regions_.end() ? nullptr : &it->second;
}

// Visits the regions in name order. fn must not load or clear this atlas, which would end the
// iteration's map entries under it.
void TextureAtlas::ForEachRegion(const std::function<void(const std::string&, const AtlasRegion&)>& fn) const {
  for (const auto& [name, region] : regions_) fn(name, region);
}

}  // namespace engine
