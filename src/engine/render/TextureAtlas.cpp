/*
 * Reads a JSON index and the pictures it names into a list of pages and a map of regions, which
 * callers then look up by name. Load works in a fixed order: scale and alpha mode first, because
 * regions and pages are built with them, then the pages, then the regions, which are checked
 * against the sizes of the loaded pages. An unreadable index or page ends in Fail, which empties
 * the atlas, while a bad region costs only itself.
 */
#include "engine/render/TextureAtlas.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The contains test must come first: indexing a const json object with a missing key is undefined
// behaviour.
bool IsInt(const nlohmann::json& j, const char* key) { return j.contains(key) && j[key].is_number_integer(); }

}  // namespace

void TextureAtlas::Clear() {
  pages_.clear();
  regions_.clear();
  pixelsPerUnit_ = 100.0f;
}

// Returns false so that Load can return the call directly; clearing here drops any pages read
// before the fault.
bool TextureAtlas::Fail(const std::string& path, const std::string& why) {
  Log::Error("Atlas", path + ": " + why);
  Clear();
  return false;
}

bool TextureAtlas::Load(const std::string& indexPath) {
  Clear();
  std::ifstream in(indexPath, std::ios::binary);
  if (!in) return Fail(indexPath, "cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
  // tests.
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
  // Page names are taken relative to the index's own folder, not the working directory.
  const std::filesystem::path folder = std::filesystem::path(indexPath).parent_path();
  for (const auto& page : index["pages"]) {
    if (!page.is_string()) return Fail(indexPath, "a page is not a file name");
    const std::string pagePath = (folder / page.get<std::string>()).string();
    Image image;
    std::string error;
    if (!Image::Read(pagePath, image, error, premultiplied)) return Fail(pagePath, error);
    image.BuildMips();
    pages_.push_back(std::move(image));
  }
  if (!index.contains("regions") || !index["regions"].is_object()) return Fail(indexPath, "has no regions");
  for (const auto& [name, r] : index["regions"].items()) {
    if (!r.is_object() || !IsInt(r, "x") || !IsInt(r, "y") || !IsInt(r, "w") || !IsInt(r, "h")) {
      Log::Warning("Atlas", indexPath + ": region \"" + name + "\" is malformed, skipped");
      continue;
    }
    AtlasRegion region;
    // A page that is left out or is not an integer means page 0.
    region.page = IsInt(r, "page") ? r["page"].get<int>() : 0;
    region.x = r["x"].get<int>();
    region.y = r["y"].get<int>();
    region.width = r["w"].get<int>();
    region.height = r["h"].get<int>();
    const bool pageOk = region.page >= 0 && region.page < static_cast<int>(pages_.size());
    const Image* img = pageOk ? &pages_[static_cast<std::size_t>(region.page)] : nullptr;
    // The far edges may touch the page's border: on a 256-wide page, x 200 with w 56 is kept and w
    // 57 is skipped.
    if (img == nullptr || region.width <= 0 || region.height <= 0 || region.x < 0 || region.y < 0 ||
        region.x + region.width > img->Width() || region.y + region.height > img->Height()) {
      Log::Warning("Atlas", indexPath + ": region \"" + name + "\" lies off its page, skipped");
      continue;
    }
    // At 200 pixels per unit, a region 144 pixels wide is 0.72 units wide.
    region.worldWidth = static_cast<float>(region.width) / pixelsPerUnit_;
    region.worldHeight = static_cast<float>(region.height) / pixelsPerUnit_;
    const auto placed = regions_.emplace(name, region).first;
    // Taken from the map's own key, which lives as long as the entry, not from the loop's name,
    // which goes with the parsed JSON.
    placed->second.name = placed->first;
  }
  Log::Info("Atlas", std::to_string(regions_.size()) + " regions on " + std::to_string(pages_.size()) +
                         " page(s) from " + indexPath);
  return true;
}

// The pointer leads into the map, so it is good until the next Load or Clear.
const AtlasRegion* TextureAtlas::Find(std::string_view name) const {
  const auto it = regions_.find(name);
  return it == regions_.end() ? nullptr : &it->second;
}

void TextureAtlas::ForEachRegion(const std::function<void(const std::string&, const AtlasRegion&)>& fn) const {
  for (const auto& [name, region] : regions_) fn(name, region);
}

}  // namespace engine
