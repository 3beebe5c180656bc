/*
 * Writes small baked textures to a temporary directory and opens them, checking the sizes and
 * texels of a good file and the refusal of damaged ones. The damaged files start as a valid one
 * and have a single thing spoiled, so a refusal can be traced to that change.
 */
#include "engine/render/BakedTexture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "support/TempDir.h"

namespace {

using render_test::Pixel;
using testing_support::ReadFile;
using testing_support::TempDir;

// Opaque red on the left three columns, half-transparent blue on the rest.
Pixel Halves(int x, int) { return x < 3 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 128}; }

// Texels lie row by row, four bytes each. In a level 4 wide, texel (3, 1) starts at byte (1 * 4 +
// 3) * 4 = 28.
Pixel TexelAt(const engine::BakedTexture::Level& level, int x, int y) {
  const std::uint8_t* p = level.texels + (static_cast<std::size_t>(y) * level.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// The texel where red meets blue averages source columns 2 and 3. Alpha is (255 + 128) / 2,
// rounded to 192; weighting by alpha gives red 127.5 and blue 64, and dividing by the cover again
// gives 170 and 85.
TEST(BakedTexture, HoldsItsLevelsOfDetailInPlace) {
  TempDir dir;
  // The file begins at level 1, so the full 8x4 level is left out: the chain counts four levels
  // while three are stored, and GetLevel(0) is the 4x2 one.
  render_test::WriteBaked(dir.Path() / "page.mvtx", 8, 4, false, 1, Halves);
  std::shared_ptr<engine::BakedTexture> baked;
  std::string error;
  ASSERT_TRUE(engine::BakedTexture::Open((dir.Path() / "page.mvtx").string(), baked, error)) << error;
  EXPECT_EQ(baked->Width(), 8);
  EXPECT_EQ(baked->Height(), 4);
  EXPECT_FALSE(baked->Premultiplied());
  EXPECT_EQ(baked->FirstLevel(), 1);
  EXPECT_EQ(baked->ChainLength(), 4);  // 8x4, 4x2, 2x1, 1x1
  ASSERT_EQ(baked->LevelCount(), 3);
  const std::vector<std::pair<int, int>> sizes = {{4, 2}, {2, 1}, {1, 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(baked->GetLevel(i).width, sizes[i].first) << i;
    EXPECT_EQ(baked->GetLevel(i).height, sizes[i].second) << i;
  }
  // Straight alpha: the blue half keeps its full blue at half cover.
  EXPECT_EQ(TexelAt(baked->GetLevel(0), 0, 0), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(TexelAt(baked->GetLevel(0), 3, 1), (Pixel{0, 0, 255, 128}));
  // Where they meet, the average of a red and a blue column, back in straight alpha.
  EXPECT_EQ(TexelAt(baked->GetLevel(0), 1, 0), (Pixel{170, 0, 85, 192}));
}

TEST(BakedTexture, RefusesWhatIsNotAWholeBakedTexture) {
  struct Case {
    const char* name;
    // A std::function and not a function pointer, because several cases capture the word helper.
    std::function<void(std::string&)> spoil;  // null: no file at all
  };
  // Overwrites four bytes with v, lowest byte first: 1u << 20 becomes the bytes 0, 0, 16, 0.
  const auto word = [](std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFFu);
  };
  // The intact file has a chain of four levels and starts at level 1. A first level of 4 is
  // therefore one past the last index, and two levels from level 1 end at level 2, before the 1x1.
  const std::vector<Case> cases = {
      {"missing", nullptr},
      {"empty", [](std::string& b) { b.clear(); }},
      {"a PNG", [](std::string& b) { b.replace(0, 4, "\x89PNG"); }},
      {"another version", [&](std::string& b) { word(b, 4, 2); }},
      {"no width", [&](std::string& b) { word(b, 8, 0); }},
      {"huge", [&](std::string& b) { word(b, 12, 1u << 20); }},
      {"unknown alpha", [&](std::string& b) { word(b, 16, 7); }},
      {"first level past the chain", [&](std::string& b) { word(b, 20, 4); }},
      {"levels stop short of 1x1", [&](std::string& b) { word(b, 24, 2); }},
      {"texels elsewhere", [&](std::string& b) { word(b, 28, 64); }},
      {"cut short", [](std::string& b) { b.pop_back(); }},
      {"too long", [](std::string& b) { b.push_back('\0'); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto file = dir.Path() / "page.mvtx";
    if (c.spoil) {
      render_test::WriteBaked(file, 8, 4, true, 1, Halves);
      std::string bytes = ReadFile(file);
      c.spoil(bytes);
      // Binary mode keeps the bytes as they are. The temporary stream closes at the end of the
      // statement, so the file is complete before Open reads it.
      std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::shared_ptr<engine::BakedTexture> baked;
    std::string error;
    EXPECT_FALSE(engine::BakedTexture::Open(file.string(), baked, error));
    // A failed Open must leave no half-made texture behind.
    EXPECT_EQ(baked, nullptr);
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
