// The art atlas made at build time, and the tool that makes it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/BakedTexture.h"
#include "engine/render/Image.h"
#include "engine/render/TexelMath.h"
#include "engine/render/TextureAtlas.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace fs = std::filesystem;

namespace {

// Where one picture lies: `page` counts from 0 into the index's `pages`, and x and y are the pixel
// of its top left corner on that page.
struct Region {
  int page = 0;
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Parses with exceptions off, so text that isn't JSON gives a discarded value whose is_object() is
// false. The check for empty text doesn't stop the test, which is why callers assert is_object()
// before they read from the result.
nlohmann::json ReadJson(const fs::path& file) {
  const std::string text = ReadText(file);
  EXPECT_FALSE(text.empty()) << file;
  return nlohmann::json::parse(text, nullptr, false);
}

// at() throws when a key is missing, so a region without one of its five numbers fails the test
// instead of passing as 0.
std::map<std::string, Region> RegionsOf(const nlohmann::json& index) {
  std::map<std::string, Region> out;
  for (const auto& [name, r] : index.at("regions").items()) {
    out[name] = {r.at("page").get<int>(), r.at("x").get<int>(), r.at("y").get<int>(), r.at("w").get<int>(),
                 r.at("h").get<int>()};
  }
  return out;
}

// A PNG's size from its header, without decoding it.
bool PngSize(const fs::path& file, int& w, int& h) {
  const std::string bytes = ReadText(file);
  // A PNG starts with 8 signature bytes, whose second to fourth are "PNG". The first chunk's
  // length and type take 8 more, then come width at 16 and height at 20, four bytes each: hence
  // the 24 bytes needed.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return false;
  // Reads a big-endian number. The casts matter where char is signed: a byte of 0x80 or more would
  // otherwise turn negative and spoil the higher bits. Bytes 00 00 04 65 give 4 * 256 + 101 =
  // 1125.
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  w = static_cast<int>(be32(16));
  h = static_cast<int>(be32(20));
  return true;
}

int Pixels(double units) { return static_cast<int>(std::ceil(units * 200.0 - 1e-3)); }

// The exit code stays -1 when the pipe can't be opened, and is -1 too when the tool didn't exit by
// itself.
struct ToolRun {
  int exitCode = -1;
  std::string output;
};

// Runs the tool with its stdout and stderr together.
ToolRun RunTool(const fs::path& artDir, const fs::path& outDir) {
  // The quotes keep a path with spaces in one piece; the pipe carries only standard output, so the
  // error stream has to be folded into it.
  const std::string command =
      "'" + std::string(MORVELINTA_ATLAS_BUILDER) + "' '" + artDir.string() + "' '" + outDir.string() + "' 2>&1";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  // The pipe is read to its end first, so the tool can't block on a full pipe while pclose waits
  // for it. pclose gives a wait status, not the exit code, so it has to be unpacked.
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A folder for one run of the tool, with the pictures under art. The process id in its name keeps
// test processes running side by side apart. The out folder isn't made here: the tool has to make
// it.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : root_(fs::temp_directory_path() / ("morvelinta_atlas_" + name + "_" + std::to_string(getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "art");
  }
  ~ScratchFolder() {
    std::error_code ec;
    // The error code form doesn't throw on a file system error; an exception leaving a destructor
    // would end the whole test program.
    fs::remove_all(root_, ec);
  }
  fs::path Art() const { return root_ / "art"; }
  fs::path Out() const { return root_ / "out"; }
  void Write(const std::string& relative, const std::string& text) const {
    const fs::path file = Art() / relative;
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is written out
    // before the tool starts.
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  fs::path root_;
};

// An opacity of 0.5 is 127.5 of 255, so the tests that look at this picture's alpha take 127 or
// 128.
const char* kHalfRed = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20">)"
                       R"(<rect width="10" height="20" fill="#FF0000" fill-opacity="0.5"/></svg>)";
const char* kBlueDot =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24"><circle cx="12" cy="12" r="10" fill="#2F6FEB"/></svg>)";

// Loads the index that the build left in the art folder; these tests don't run the tool. A failed
// ASSERT in SetUp keeps the test body from running, so the bodies can use index_ and regions_
// without checking them again.
class BuiltAtlas : public ::testing::Test {
 protected:
  void SetUp() override {
    index_ = ReadJson(fs::path(MORVELINTA_ART_DIR) / "atlas.json");
    ASSERT_TRUE(index_.is_object()) << "atlas.json is missing or not JSON";
    regions_ = RegionsOf(index_);
  }
  nlohmann::json index_;
  std::map<std::string, Region> regions_;
};

}  // namespace

TEST_F(BuiltAtlas, IndexDeclaresScaleAlphaAndPages) {
  EXPECT_EQ(index_.at("pixelsPerUnit").get<int>(), 200);
  EXPECT_EQ(index_.at("alpha").get<std::string>(), "straight");
  ASSERT_GE(index_.at("pages").size(), 1u);
  EXPECT_EQ(index_.at("pages")[0].get<std::string>(), "atlas.png");
  for (const auto& page : index_.at("pages")) {
    int w = 0, h = 0;
    ASSERT_TRUE(PngSize(fs::path(MORVELINTA_ART_DIR) / page.get<std::string>(), w, h)) << page;
    EXPECT_LE(w, 4096);
    EXPECT_LE(h, 4096);
  }
}

// Walks skin, slot and attachment of the skeleton files and checks that the atlas has a region for
// each attachment, as large as the attachment's units make it through Pixels.
TEST_F(BuiltAtlas, EverySkeletonRegionIsThereAtItsAttachmentSize) {
  int checked = 0;
  for (const char* file : {"bubble", "dog_0", "dog_1", "dog_2", "cannon_dog"}) {
    const nlohmann::json skeleton =
        ReadJson(fs::path(MORVELINTA_TEST_ASSETS) / "skeletons" / (std::string(file) + ".json"));
    ASSERT_TRUE(skeleton.is_object()) << file;
    for (const auto& [skin, slots] : skeleton.at("skins").items()) {
      for (const auto& [slot, attachments] : slots.items()) {
        for (const auto& [name, a] : attachments.items()) {
          // An attachment without a region of its own uses its name as the region's.
          const std::string region = a.value("region", name);
          SCOPED_TRACE(std::string(file) + " " + skin + " " + region);
          const auto it = regions_.find(region);
          ASSERT_NE(it, regions_.end());
          EXPECT_EQ(it->second.w, Pixels(a.at("width").get<double>()));
          EXPECT_EQ(it->second.h, Pixels(a.at("height").get<double>()));
          ++checked;
        }
      }
    }
  }
  // 70 bubble skins, 12 per dog set, 8 cannon dog parts and its 2 other faces.
  EXPECT_EQ(checked, 70 + 3 * 12 + 8 + 2);
}

TEST_F(BuiltAtlas, BubblesAre144PixelsSquare) {
  // These are larger than 144 pixels' worth of bubble and are left out of the count: four in the
  // bubble folder and two in each dog folder, which is how 70 and 12 become the 66 and 10 below.
  const std::set<std::string> big = {"ice_3", "ice_3_break", "ice_7", "ice_7_break", "air_dog_3", "air_dog_7"};
  int bubbles = 0;
  for (const auto& [name, r] : regions_) {
    // A name without a slash gives npos: the folder is then the whole name, and npos + 1 wraps to
    // 0, so the skin is the whole name too. The folder check below drops it.
    const size_t slash = name.find('/');
    const std::string folder = name.substr(0, slash);
    const std::string skin = name.substr(slash + 1);
    if (folder != "bubble" && folder != "dog0" && folder != "dog1" && folder != "dog2") continue;
    if (big.count(skin) != 0) continue;
    EXPECT_EQ(r.w, 144) << name;
    EXPECT_EQ(r.h, 144) << name;
    ++bubbles;
  }
  EXPECT_EQ(bubbles, 66 + 3 * 10);
}

TEST_F(BuiltAtlas, SceneAimEffectAndInterfacePiecesHaveTheirSizes) {
  struct Piece {
    const char* name;
    int w;
    int h;
  };
  const Piece pieces[] = {
      {"scene/background", 1125, 2000},
      {"scene/wall", 60, 2000},
      {"scene/diamond", 100, 100},
      {"aim/dot_white", 24, 24},
      {"aim/dot_blue", 24, 24},
      {"aim/dot_red", 24, 24},
      {"aim/dot_yellow", 24, 24},
      {"aim/dot_green", 24, 24},
      {"aim/dot_pink", 24, 24},
      {"aim/dot_purple", 24, 24},
      {"aim/dot_sky", 24, 24},
      {"fx/spark", 60, 60},
      {"ui/panel", 400, 200},
      {"ui/button", 320, 120},
      {"ui/star", 96, 96},
      {"ui/star_empty", 96, 96},
      // Shown at their own size (1.5 pixels a layout unit): the mission icon
      // at 150 units (the mission popup's box) and the loading picture at 256.
      {"ui/mission_dog", 225, 225},
      {"ui/mission_diamond", 225, 225},
      {"ui/loading_0", 384, 384},
      {"ui/loading_1", 384, 384},
      {"ui/loading_2", 384, 384},
      // The end of the world: the map's last 800 layout units, drawn as its
      // pages are (540 pixels for 720 units).
      {"map/world_end", 540, 600},
      // The flying star (0.9 units) and a shot text (0.9 x 0.6), at 200 pixels a unit.
      {"fly/star", 180, 180},
      {"fly/text_plus_3", 180, 120},
  };
  for (const Piece& p : pieces) {
    const auto it = regions_.find(p.name);
    // Stops here if the region is missing, since the lines below read through the iterator.
    ASSERT_NE(it, regions_.end()) << p.name;
    EXPECT_EQ(it->second.w, p.w) << p.name;
    EXPECT_EQ(it->second.h, p.h) << p.name;
  }
}

TEST_F(BuiltAtlas, RegionsStayOnTheirPageTwoPixelsApart) {
  std::vector<std::pair<int, int>> pageSizes;
  for (const auto& page : index_.at("pages")) {
    int w = 0, h = 0;
    ASSERT_TRUE(PngSize(fs::path(MORVELINTA_ART_DIR) / page.get<std::string>(), w, h));
    pageSizes.emplace_back(w, h);
  }
  std::vector<std::pair<std::string, Region>> list(regions_.begin(), regions_.end());
  for (const auto& [name, r] : list) {
    ASSERT_GE(r.page, 0) << name;
    // Has to stop the test, not just record a failure: the page is used as an index into pageSizes
    // below.
    ASSERT_LT(r.page, static_cast<int>(pageSizes.size())) << name;
    EXPECT_GT(r.w, 0) << name;
    EXPECT_GT(r.h, 0) << name;
    EXPECT_GE(r.x, 0) << name;
    EXPECT_GE(r.y, 0) << name;
    EXPECT_LE(r.x + r.w, pageSizes[r.page].first) << name;
    EXPECT_LE(r.y + r.h, pageSizes[r.page].second) << name;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    for (size_t j = i + 1; j < list.size(); ++j) {
      const Region& a = list[i].second;
      const Region& b = list[j].second;
      if (a.page != b.page) continue;
      // Two regions are apart when a gap of 2 pixels lies between them on at least one axis. With
      // a at x 0 and 144 wide, b clears it from x 146 on; at 145 it passes only if the rows are
      // apart.
      const bool apart = a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y || b.y + b.h + 2 <= a.y;
      EXPECT_TRUE(apart) << list[i].first << " and " << list[j].first;
    }
  }
}

// A region's name is its path below the art folder without the extension, and a file that isn't a
// picture is passed over: three files go in, two regions come out.
TEST(AtlasBuilder, NamesRegionsByPathAndWritesStraightAlpha) {
  ScratchFolder scratch("good");
  scratch.Write("half_red.svg", kHalfRed);
  scratch.Write("aim/dot.svg", kBlueDot);
  scratch.Write("notes.txt", "not a picture");

  const ToolRun run = RunTool(scratch.Art(), scratch.Out());
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const nlohmann::json index = ReadJson(scratch.Out() / "atlas.json");
  ASSERT_TRUE(index.is_object());
  const auto regions = RegionsOf(index);
  ASSERT_EQ(regions.size(), 2u);
  ASSERT_EQ(regions.count("half_red"), 1u);
  ASSERT_EQ(regions.count("aim/dot"), 1u);
  const Region red = regions.at("half_red");
  EXPECT_EQ(red.w, 10);
  EXPECT_EQ(red.h, 20);
  EXPECT_EQ(regions.at("aim/dot").w, 24);

  int w = 0, h = 0, channels = 0;
  const std::string png = (scratch.Out() / "atlas.png").string();
  // Asking for 4 channels gives RGBA whatever the file holds, which the offset below relies on;
  // `channels` receives the file's own count.
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  // The middle of the 10 by 20 rectangle, away from its edges. Were the region at (2, 2) on a page
  // 64 wide, this would be texel 12 * 64 + 7 = 775, at byte 3100.
  const unsigned char* p = pixels + (static_cast<size_t>(red.y + 10) * w + red.x + 5) * 4;
  // Half-covered red stays full red in straight alpha (premultiplied would halve it).
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[2], 0);
  EXPECT_GE(p[3], 127);
  EXPECT_LE(p[3], 128);
  stbi_image_free(pixels);
}

// In turn: markup that breaks off, an empty file, a picture without a size, and one with a size
// but nothing drawn. For each the tool must fail and name the file by its path below the art
// folder.
TEST(AtlasBuilder, RefusesFilesItCannotDraw) {
  struct Case {
    const char* file;
    const char* text;
  };
  const Case cases[] = {
      {"bubble/broken.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="5")"},
      {"bubble/empty.svg", ""},
      {"bubble/sizeless.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)"},
      {"bubble/blank.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Made anew for each case, so an atlas.json found at the end could only come from this run.
    ScratchFolder scratch("bad");
    // A good picture lies beside the bad one, so the run can't fail merely for having nothing to
    // pack.
    scratch.Write("good.svg", kBlueDot);
    scratch.Write(c.file, c.text);
    const ToolRun run = RunTool(scratch.Art(), scratch.Out());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(c.file), std::string::npos) << run.output;
    // One line, and no half-made atlas left behind.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_FALSE(fs::exists(scratch.Out() / "atlas.json"));
  }
}

TEST_F(BuiltAtlas, BakedPagesHoldWhatDecodingThePngGives) {
  engine::TextureAtlas atlas;
  ASSERT_TRUE(atlas.Load((fs::path(MORVELINTA_ART_DIR) / "atlas.json").string()));
  ASSERT_TRUE(atlas.HasLevelsOfDetail());
  EXPECT_EQ(index_.at("designSize"), nlohmann::json::array({1080, 1920}));
  ASSERT_EQ(atlas.PageCount(), index_.at("pages").size());
  for (std::size_t i = 0; i < atlas.PageCount(); ++i) {
    SCOPED_TRACE(i);
    engine::Image decoded;
    std::string error;
    ASSERT_TRUE(engine::Image::Read((fs::path(MORVELINTA_ART_DIR) / index_.at("pages")[i].get<std::string>()).string(),
                                    decoded, error));
    decoded.BuildMips();
    // Premultiplied with its mips, byte for byte what the game made of the PNG.
    const engine::Image& baked = atlas.Page(i);
    ASSERT_EQ(baked.LevelCount(), decoded.LevelCount());
    for (int l = 0; l < decoded.LevelCount(); ++l) {
      // Sizes have to match before memcmp, which reads that many bytes from both sides.
      ASSERT_EQ(baked.GetLevel(l).Bytes(), decoded.GetLevel(l).Bytes()) << l;
      EXPECT_EQ(std::memcmp(baked.GetLevel(l).texels, decoded.GetLevel(l).texels, decoded.GetLevel(l).Bytes()), 0)
          << "level " << l;
    }
    // Each level of detail: those levels back in straight alpha, as the window uploaded them.
    for (int lod = 0; lod < 3; ++lod) {
      // Level of detail n leaves out the n largest levels, yet ChainLength still counts the full
      // chain. Its own levels count from 0, hence l - lod: at lod 1, level 2 of the chain is its
      // level 1.
      const std::shared_ptr<engine::BakedTexture> straight = atlas.ReadLevelOfDetail(i, lod);
      ASSERT_NE(straight, nullptr) << lod;
      ASSERT_EQ(straight->FirstLevel(), lod);
      ASSERT_EQ(straight->ChainLength(), decoded.LevelCount());
      for (int l = lod; l < decoded.LevelCount(); ++l) {
        const engine::Image::Level& from = decoded.GetLevel(l);
        std::vector<std::uint8_t> expected(from.Bytes());
        for (std::size_t k = 0; k < expected.size(); k += 4) {
          // Expected texels are made from the premultiplied ones, not from the PNG: premultiplying
          // rounds, so faint colours don't come back exactly, and only the same path can match
          // byte for byte.
          engine::TexelMath::Unpremultiply(from.texels + k, expected.data() + k);
        }
        EXPECT_EQ(std::memcmp(straight->GetLevel(l - lod).texels, expected.data(), expected.size()), 0)
            << "level of detail " << lod << ", level " << l;
      }
    }
  }
}

// Runs the tool on two small pictures and follows the index to the files it names for the first
// page: one premultiplied, and three in straight alpha, one for each level of detail.
TEST(AtlasBuilder, BakesEachPageForTheGame) {
  ScratchFolder scratch("baked");
  scratch.Write("half_red.svg", kHalfRed);
  scratch.Write("aim/dot.svg", kBlueDot);
  const ToolRun run = RunTool(scratch.Art(), scratch.Out());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json index = ReadJson(scratch.Out() / "atlas.json");
  ASSERT_TRUE(index.is_object());
  ASSERT_EQ(index.at("baked").size(), index.at("pages").size());
  const nlohmann::json& page = index.at("baked")[0];
  int w = 0, h = 0;
  ASSERT_TRUE(PngSize(scratch.Out() / "atlas.png", w, h));
  EXPECT_EQ(page.at("width").get<int>(), w);
  EXPECT_EQ(page.at("height").get<int>(), h);
  std::shared_ptr<engine::BakedTexture> baked;
  std::string error;
  ASSERT_TRUE(
      engine::BakedTexture::Open((scratch.Out() / page.at("premultiplied").get<std::string>()).string(), baked, error))
      << error;
  EXPECT_TRUE(baked->Premultiplied());
  EXPECT_EQ(baked->FirstLevel(), 0);
  EXPECT_EQ(baked->Width(), w);
  ASSERT_EQ(page.at("levelsOfDetail").size(), 3u);
  for (int lod = 0; lod < 3; ++lod) {
    SCOPED_TRACE(lod);
    const std::string name = page.at("levelsOfDetail")[static_cast<std::size_t>(lod)].get<std::string>();
    ASSERT_TRUE(engine::BakedTexture::Open((scratch.Out() / name).string(), baked, error)) << error;
    EXPECT_FALSE(baked->Premultiplied());
    EXPECT_EQ(baked->FirstLevel(), lod);
    // The height is still the full page's at lod 1 and 2, though those files start at a smaller
    // level.
    EXPECT_EQ(baked->Height(), h);
  }
  // The half-covered red keeps its full red in straight alpha at full resolution.
  const auto& region = index.at("regions").at("half_red");
  ASSERT_TRUE(engine::BakedTexture::Open((scratch.Out() / "atlas.lod0.mvtx").string(), baked, error));
  // Points into the texels `baked` holds, so `baked` must not be opened anew while p is in use.
  const std::uint8_t* p =
      baked->GetLevel(0).texels +
      (static_cast<std::size_t>(region.at("y").get<int>() + 10) * w + region.at("x").get<int>() + 5) * 4;
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 0);
  EXPECT_GE(p[3], 127);
  EXPECT_LE(p[3], 128);
}
