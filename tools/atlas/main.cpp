// atlas_builder ART_DIR OUT_DIR
//
// Draws every *.svg under ART_DIR at its own size (200 pixels per world unit,
// so a 0.72-unit bubble is a 144-pixel document), packs the pictures onto
// pages and writes OUT_DIR/atlas.png (further pages atlas_1.png, ...) and
// OUT_DIR/atlas.json, which names each region by its path without ".svg":
//
//   {"pixelsPerUnit": 200, "alpha": "straight", "pages": ["atlas.png"],
//    "regions": {"bubble/blue": {"page": 0, "x": 2, "y": 2, "w": 144, "h": 144}}}
//
// Each page is baked as well into what the game reads without decoding
// (the layout is in src/engine/render/BakedTextureFormat.h): atlas.premultiplied.mvtx,
// the page premultiplied with all its mips, for drawing in memory; and
// atlas.lod0.mvtx to atlas.lod2.mvtx, the page from full down to a quarter
// resolution in straight alpha with its smaller mips, for a window to upload
// the one that suits its size. The index names them with the screen size the
// art is drawn 1:1 on ("designSize", "baked"; see engine/render/TextureAtlas.h).
//
// Any file that cannot be drawn is reported on one line and nothing is written.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "AtlasPacker.h"
#include "SvgPicture.h"
#include "engine/render/BakedTextureFormat.h"
#include "engine/render/TexelMath.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace fs = std::filesystem;

namespace {

constexpr int kPixelsPerUnit = 200;
constexpr int kMaxSide = 4096;
constexpr int kPadding = 2;
// The interface is laid out on 720x1280 at 1.5 atlas pixels a unit, and the
// world's 200 pixels a unit fill the same screen: the art is 1:1 on this one.
constexpr int kDesignWidth = 1080;
constexpr int kDesignHeight = 1920;
// Full, half and quarter resolution: down to a 270x480 window.
constexpr int kLevelsOfDetail = 3;

// The pixels are packed without row padding, 4 bytes each; the offsets below count on that.
struct Page {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Copies row by row and replaces what is there, without blending. The bounds are not checked: the
// picture must lie inside the page, as the packer's places do.
void Blit(Page& page, const atlas::SvgPicture& picture, int px, int py) {
  const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* src = picture.rgba.data() + static_cast<size_t>(y) * rowBytes;
    uint8_t* dst = page.rgba.data() + (static_cast<size_t>(py + y) * page.width + px) * 4;
    std::copy(src, src + rowBytes, dst);
  }
}

// Repeats a region's outer pixels one pixel outwards, so filtering at the edge
// of an opaque picture (the background, the walls) does not fade into the gap.
void Extrude(Page& page, int x, int y, int w, int h) {
  // Does no range check. The pixel before and after each side must exist, which the padding along
  // the page edges provides.
  auto at = [&](int px, int py) { return page.rgba.data() + (static_cast<size_t>(py) * page.width + px) * 4; };
  for (int i = 0; i < w; ++i) {
    std::copy(at(x + i, y), at(x + i, y) + 4, at(x + i, y - 1));
    std::copy(at(x + i, y + h - 1), at(x + i, y + h - 1) + 4, at(x + i, y + h));
  }
  // Starts at -1 and ends at h to take in the rows just written above and below; that is what
  // fills the four corners.
  for (int j = -1; j <= h; ++j) {
    std::copy(at(x, y + j), at(x, y + j) + 4, at(x - 1, y + j));
    std::copy(at(x + w - 1, y + j), at(x + w - 1, y + j) + 4, at(x + w, y + j));
  }
}

// Straight alpha keeps a colour in fully transparent pixels; giving them the
// colour of their visible neighbours stops dark fringes when a picture is
// scaled with filtering. Alpha is left as it is.
void BleedColour(Page& page, int passes) {
  const int w = page.width;
  const int h = page.height;
  // Marks pixels whose colour can be passed on. At first these are the ones with any alpha; each
  // pass adds those it filled.
  std::vector<uint8_t> known(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < known.size(); ++i) known[i] = page.rgba[i * 4 + 3] != 0;
  // Pixels filled in a pass are marked known only after it. Marked at once, they would feed the
  // next pixel in the scan and smear colour to the right and down; this way each pass grows the
  // border by one pixel on all sides.
  std::vector<size_t> filled;
  for (int pass = 0; pass < passes; ++pass) {
    filled.clear();
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y) * w + x;
        if (known[i]) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const size_t j = static_cast<size_t>(ny) * w + nx;
            if (!known[j]) continue;
            r += page.rgba[j * 4];
            g += page.rgba[j * 4 + 1];
            b += page.rgba[j * 4 + 2];
            ++n;
          }
        }
        if (n == 0) continue;
        // A plain average of the known neighbours: reds of 200 and 100 give 150.
        page.rgba[i * 4] = static_cast<uint8_t>(r / n);
        page.rgba[i * 4 + 1] = static_cast<uint8_t>(g / n);
        page.rgba[i * 4 + 2] = static_cast<uint8_t>(b / n);
        filled.push_back(i);
      }
    }
    // Nothing was in reach, so later passes would find nothing either.
    if (filled.empty()) break;
    for (size_t i : filled) known[i] = 1;
  }
}

// Writes beside the target and then renames, so a failed write leaves the old file in place and a
// reader does not meet a half-written one.
bool WriteFileAtomically(const fs::path& target, const std::string& bytes) {
  const fs::path temp = target.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  // The block above has closed the stream, so its buffer has been handed over before the file
  // takes its final name.
  fs::rename(temp, target, ec);
  return !ec;
}

// Called by stb_image_write, possibly several times, with pieces of the PNG; the context is the
// string that collects them.
void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

std::string PageStem(size_t index) { return index == 0 ? std::string("atlas") : "atlas_" + std::to_string(index); }
std::string PageName(size_t index) { return PageStem(index) + ".png"; }
std::string PremultipliedName(size_t index) { return PageStem(index) + ".premultiplied.mvtx"; }
std::string LevelOfDetailName(size_t index, int lod) {
  return PageStem(index) + ".lod" + std::to_string(lod) + ".mvtx";
}

// The page premultiplied, as the game's pictures are, with every mip down to 1x1.
std::vector<std::vector<uint8_t>> PremultipliedChain(const Page& page) {
  std::vector<std::vector<uint8_t>> chain(1, std::vector<uint8_t>(page.rgba.size()));
  for (size_t i = 0; i < page.rgba.size(); i += 4) engine::TexelMath::Premultiply(&page.rgba[i], &chain[0][i]);
  const int levels = engine::BakedTextureFormat::ChainLength(page.width, page.height);
  for (int level = 1; level < levels; ++level) {
    chain.emplace_back(engine::BakedTextureFormat::LevelBytes(page.width, page.height, level));
    engine::TexelMath::Halve(chain[level - 1].data(), engine::BakedTextureFormat::Side(page.width, level - 1),
                             engine::BakedTextureFormat::Side(page.height, level - 1), chain[level].data());
  }
  return chain;
}

void AppendWord(std::string& bytes, uint32_t word) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((word >> (8 * i)) & 0xFFu));
}

// The chain from firstLevel down, as a baked texture: premultiplied as it
// is, or back in straight alpha for a renderer that blends that way.
std::string Baked(const Page& page, const std::vector<std::vector<uint8_t>>& chain, bool premultiplied,
                  int firstLevel) {
  using F = engine::BakedTextureFormat;
  std::string bytes(F::kMagic, sizeof F::kMagic);
  bytes.reserve(F::FileBytes(page.width, page.height, firstLevel));
  AppendWord(bytes, F::kVersion);
  AppendWord(bytes, static_cast<uint32_t>(page.width));
  AppendWord(bytes, static_cast<uint32_t>(page.height));
  AppendWord(bytes, premultiplied ? F::kPremultiplied : F::kStraight);
  AppendWord(bytes, static_cast<uint32_t>(firstLevel));
  AppendWord(bytes, static_cast<uint32_t>(chain.size()) - static_cast<uint32_t>(firstLevel));
  AppendWord(bytes, F::kHeaderBytes);
  for (size_t level = static_cast<size_t>(firstLevel); level < chain.size(); ++level) {
    const std::vector<uint8_t>& texels = chain[level];
    if (premultiplied) {
      bytes.append(reinterpret_cast<const char*>(texels.data()), texels.size());
      continue;
    }
    const size_t at = bytes.size();
    bytes.resize(at + texels.size());
    auto* out = reinterpret_cast<uint8_t*>(bytes.data() + at);
    for (size_t i = 0; i < texels.size(); i += 4) engine::TexelMath::Unpremultiply(&texels[i], out + i);
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: atlas_builder ART_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path artDir = argv[1];
  const fs::path outDir = argv[2];
  std::error_code ec;
  if (!fs::is_directory(artDir, ec)) {
    std::fprintf(stderr, "atlas_builder: %s: not a folder\n", artDir.c_str());
    return 1;
  }

  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(artDir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".svg") files.push_back(it->path());
  }
  if (ec) {
    std::fprintf(stderr, "atlas_builder: %s: %s\n", artDir.c_str(), ec.message().c_str());
    return 1;
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "atlas_builder: %s: no .svg files\n", artDir.c_str());
    return 1;
  }

  std::vector<atlas::SvgPicture> pictures(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    std::string error;
    if (!atlas::SvgPicture::Load(files[i], pictures[i], error)) {
      // Parser messages may span lines; the report stays on one.
      std::replace(error.begin(), error.end(), '\n', ' ');
      while (!error.empty() && error.back() == ' ') error.pop_back();
      std::fprintf(stderr, "atlas_builder: %s: %s\n", files[i].c_str(), error.c_str());
      return 1;
    }
    fs::path rel = files[i].lexically_relative(artDir);
    rel.replace_extension();
    pictures[i].name = rel.generic_string();
  }

  std::vector<atlas::AtlasPacker::Size> sizes;
  sizes.reserve(pictures.size());
  for (const auto& p : pictures) sizes.push_back({p.width, p.height});
  const atlas::AtlasPacker packer(kMaxSide, kPadding);
  const atlas::AtlasPacker::Result packed = packer.Pack(sizes);
  if (packed.pageWidth == 0) {
    std::fprintf(stderr, "atlas_builder: the pictures do not fit pages of %dx%d\n", kMaxSide, kMaxSide);
    return 1;
  }

  std::vector<Page> pages(packed.pageHeights.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    pages[i].width = packed.pageWidth;
    pages[i].height = packed.pageHeights[i];
    pages[i].rgba.assign(static_cast<size_t>(pages[i].width) * pages[i].height * 4, 0);
  }
  nlohmann::json regions = nlohmann::json::object();
  for (size_t i = 0; i < pictures.size(); ++i) {
    const auto& place = packed.places[i];
    Page& page = pages[place.page];
    Blit(page, pictures[i], place.x, place.y);
    Extrude(page, place.x, place.y, pictures[i].width, pictures[i].height);
    regions[pictures[i].name] = {
        {"page", place.page}, {"x", place.x}, {"y", place.y}, {"w", pictures[i].width}, {"h", pictures[i].height}};
  }

  fs::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "atlas_builder: %s: %s\n", outDir.c_str(), ec.message().c_str());
    return 1;
  }
  nlohmann::json pageNames = nlohmann::json::array();
  nlohmann::json baked = nlohmann::json::array();
  const auto write = [&](const std::string& name, const std::string& bytes) {
    if (WriteFileAtomically(outDir / name, bytes)) return true;
    std::fprintf(stderr, "atlas_builder: %s: cannot be written\n", (outDir / name).c_str());
    return false;
  };
  for (size_t i = 0; i < pages.size(); ++i) {
    BleedColour(pages[i], 4);
    std::string png;
    if (!stbi_write_png_to_func(AppendBytes, &png, pages[i].width, pages[i].height, 4, pages[i].rgba.data(),
                                pages[i].width * 4)) {
      std::fprintf(stderr, "atlas_builder: %s: cannot be written\n", (outDir / PageName(i)).c_str());
      return 1;
    }
    if (!write(PageName(i), png)) return 1;
    pageNames.push_back(PageName(i));
    const std::vector<std::vector<uint8_t>> chain = PremultipliedChain(pages[i]);
    if (!write(PremultipliedName(i), Baked(pages[i], chain, true, 0))) return 1;
    nlohmann::json lods = nlohmann::json::array();
    for (int lod = 0; lod < kLevelsOfDetail; ++lod) {
      if (!write(LevelOfDetailName(i, lod), Baked(pages[i], chain, false, lod))) return 1;
      lods.push_back(LevelOfDetailName(i, lod));
    }
    baked.push_back({{"width", pages[i].width},
                     {"height", pages[i].height},
                     {"premultiplied", PremultipliedName(i)},
                     {"levelsOfDetail", lods}});
  }
  // Pages of an earlier, larger atlas would otherwise linger beside this one.
  for (size_t i = pages.size();; ++i) {
    const fs::path stale = outDir / PageName(i);
    if (i == 0 || !fs::exists(stale, ec)) break;
    fs::remove(stale, ec);
    fs::remove(outDir / PremultipliedName(i), ec);
    for (int lod = 0; lod < kLevelsOfDetail; ++lod) fs::remove(outDir / LevelOfDetailName(i, lod), ec);
  }

  const nlohmann::json index = {{"pixelsPerUnit", kPixelsPerUnit},
                                {"alpha", "straight"},
                                {"pages", pageNames},
                                {"designSize", {kDesignWidth, kDesignHeight}},
                                {"baked", baked},
                                {"regions", regions}};
  if (!WriteFileAtomically(outDir / "atlas.json", index.dump(1) + "\n")) {
    std::fprintf(stderr, "atlas_builder: %s: cannot be written\n", (outDir / "atlas.json").c_str());
    return 1;
  }
  std::printf("atlas_builder: %zu pictures on %zu page(s) of %dx%d\n", pictures.size(), pages.size(), packed.pageWidth,
              packed.pageHeights.front());
  return 0;
}
