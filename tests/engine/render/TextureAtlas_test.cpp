/*
 * Checks how a TextureAtlas reads its JSON index and serves regions, pages and baked levels of
 * detail. The tests write an index with PNG or baked pages into a temporary folder, call Load, and
 * then look at what the atlas returns and what it logs. Load checks the index and its regions,
 * while a baked page is read only when Page or ReadLevelOfDetail asks for it. Errors fall into two
 * kinds: those that fail the load and leave the atlas empty, and those that are logged while the
 * rest stays usable. A LogCapture is created just before the call whose messages matter.
 */
#include "engine/render/TextureAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/BakedTexture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::TextureAtlas;
using render_test::Pixel;
using testing_support::LogCapture;
using testing_support::TempDir;

// A 64 x 32 page: red on the left half, blue on the right.
void WriteHalves(const TempDir& dir, const std::string& name = "atlas.png") {
  render_test::WritePage(dir.Path() / name, 64, 32, [](int x, int) {
    return x < 32 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255};
  });
}

// World sizes are pixels divided by pixelsPerUnit: 32 / 16 = 2 units for the red region, and 8 /
// 16 = 0.5 by 24 / 16 = 1.5 for the wall. Unknown names, the empty one included, give null.
TEST(TextureAtlas, ReadsRegionsWithTheirPixelsAndWorldSizes) {
  TempDir dir;
  WriteHalves(dir);
  dir.Write("atlas.json", R"({"pixelsPerUnit": 16, "alpha": "straight", "pages": ["atlas.png"],
    "regions": {"bubble/red": {"page": 0, "x": 0, "y": 0, "w": 32, "h": 32},
                "scene/wall": {"page": 0, "x": 32, "y": 8, "w": 8, "h": 24}}})");
  TextureAtlas atlas;
  ASSERT_TRUE(atlas.Load((dir.Path() / "atlas.json").string()));
  EXPECT_EQ(atlas.RegionCount(), 2u);
  EXPECT_EQ(atlas.PageCount(), 1u);
  EXPECT_FLOAT_EQ(atlas.PixelsPerUnit(), 16.0f);

  const engine::AtlasRegion* red = atlas.Find("bubble/red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->name, "bubble/red");
  EXPECT_EQ(red->width, 32);
  EXPECT_FLOAT_EQ(red->worldWidth, 2.0f);
  EXPECT_FLOAT_EQ(red->worldHeight, 2.0f);
  const engine::AtlasRegion* wall = atlas.Find("scene/wall");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->x, 32);
  EXPECT_EQ(wall->y, 8);
  EXPECT_FLOAT_EQ(wall->worldWidth, 0.5f);
  EXPECT_FLOAT_EQ(wall->worldHeight, 1.5f);
  EXPECT_EQ(atlas.Find("bubble/blue"), nullptr);
  EXPECT_EQ(atlas.Find(""), nullptr);

  // The page is there, with its mips for drawing small.
  const engine::Image& page = atlas.Page(0);
  EXPECT_EQ(page.Width(), 64);
  EXPECT_EQ(page.Height(), 32);
  // Each level halves both sides, but never below 1: 64x32, 32x16, 16x8, 8x4, 4x2, 2x1, 1x1.
  EXPECT_EQ(page.LevelCount(), 7);  // 64x32 down to 1x1
  EXPECT_EQ(render_test::At(page, 5, 5), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(render_test::At(page, 40, 5), (Pixel{0, 0, 255, 255}));
}

// The same PNG is loaded twice and only the index's alpha entry differs. Declared straight, its
// colour is multiplied by 128 / 255 on load, so 200 becomes about 100 and 100 about 50; declared
// premultiplied, the numbers are taken as they are.
TEST(TextureAtlas, StraightAlphaIsPremultipliedAndPremultipliedIsKept) {
  struct Case {
    const char* alpha;
    Pixel expected;
  };
  const std::vector<Case> cases = {{"straight", {100, 50, 0, 128}}, {"premultiplied", {200, 100, 0, 128}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    TempDir dir;
    // Written as straight 200,100,0 at half opacity.
    render_test::WritePage(dir.Path() / "atlas.png", 4, 4, [](int, int) { return Pixel{200, 100, 0, 128}; });
    // The region names no page, which then means page 0.
    dir.Write("atlas.json", std::string(R"({"alpha": ")") + c.alpha +
                                R"(", "pages": ["atlas.png"], "regions": {"a": {"x": 0, "y": 0, "w": 4, "h": 4}}})");
    TextureAtlas atlas;
    ASSERT_TRUE(atlas.Load((dir.Path() / "atlas.json").string()));
    EXPECT_TRUE(render_test::Near(render_test::At(atlas.Page(0), 1, 1), c.expected, 1));
    EXPECT_FLOAT_EQ(atlas.PixelsPerUnit(), 100.0f);  // the default when not given
  }
}

TEST(TextureAtlas, ABrokenAtlasIsLoggedAndLeavesItEmpty) {
  struct Case {
    const char* name;
    const char* index;  // null: no index file at all
    bool page;
    const char* logged;
  };
  // Each case breaks one thing and names a piece of the message it must log. A scale of 0 is
  // refused because world sizes are divided by it. A missing regions entry fails the load, whereas
  // an empty regions object alone does not, as the plain atlas in the level of detail test shows.
  const std::vector<Case> cases = {
      {"missing", nullptr, true, "cannot be read"},
      {"not json", "{\"pages\": [", true, "not a JSON object"},
      {"an array", "[1, 2]", true, "not a JSON object"},
      {"no pages", R"({"regions": {}})", true, "has no pages"},
      {"empty pages", R"({"pages": [], "regions": {}})", true, "has no pages"},
      {"page not a name", R"({"pages": [3], "regions": {}})", true, "not a file name"},
      {"page missing", R"({"pages": ["atlas.png"], "regions": {}})", false, "atlas.png"},
      {"bad scale", R"({"pixelsPerUnit": 0, "pages": ["atlas.png"], "regions": {}})", true, "pixelsPerUnit"},
      {"no regions", R"({"pages": ["atlas.png"]})", true, "has no regions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.page) WriteHalves(dir);
    // With a null index no file is written, so Load meets a path that does not exist.
    if (c.index != nullptr) dir.Write("atlas.json", c.index);
    LogCapture log;
    TextureAtlas atlas;
    EXPECT_FALSE(atlas.Load((dir.Path() / "atlas.json").string()));
    EXPECT_TRUE(atlas.Empty());
    EXPECT_EQ(atlas.PageCount(), 0u);
    EXPECT_EQ(atlas.Find("bubble/red"), nullptr);
    EXPECT_TRUE(log.Contains(c.logged));
  }
}

// A bad region does not fail the load; it is left out with one message. On the 64 x 32 page,
// past_right ends at 40 + 32 = 72 and past_bottom at 1 + 32 = 33, while good ends exactly at the
// bottom edge, 32, and is kept.
TEST(TextureAtlas, BadRegionsAreSkippedAndTheRestKept) {
  TempDir dir;
  WriteHalves(dir);
  dir.Write("atlas.json", R"({"pixelsPerUnit": 32, "pages": ["atlas.png"], "regions": {
      "good": {"page": 0, "x": 0, "y": 0, "w": 32, "h": 32},
      "no_height": {"page": 0, "x": 0, "y": 0, "w": 32},
      "text_x": {"page": 0, "x": "0", "y": 0, "w": 32, "h": 32},
      "past_right": {"page": 0, "x": 40, "y": 0, "w": 32, "h": 32},
      "past_bottom": {"page": 0, "x": 0, "y": 1, "w": 32, "h": 32},
      "negative": {"page": 0, "x": -1, "y": 0, "w": 8, "h": 8},
      "empty": {"page": 0, "x": 0, "y": 0, "w": 0, "h": 8},
      "other_page": {"page": 1, "x": 0, "y": 0, "w": 8, "h": 8},
      "not_an_object": 7}})");
  LogCapture log;
  TextureAtlas atlas;
  ASSERT_TRUE(atlas.Load((dir.Path() / "atlas.json").string()));
  EXPECT_EQ(atlas.RegionCount(), 1u);
  EXPECT_NE(atlas.Find("good"), nullptr);
  for (const char* bad :
       {"no_height", "text_x", "past_right", "past_bottom", "negative", "empty", "other_page", "not_an_object"}) {
    EXPECT_EQ(atlas.Find(bad), nullptr) << bad;
    // The name is searched for with its quotes, so that a word like empty in some other message is
    // not counted.
    EXPECT_EQ(log.Count(std::string("\"") + bad + "\""), 1) << bad;
  }
}

TEST(TextureAtlas, ALoadReplacesWhatWasThere) {
  TempDir dir;
  WriteHalves(dir);
  dir.Write("atlas.json", R"({"pages": ["atlas.png"], "regions": {"a": {"x": 0, "y": 0, "w": 8, "h": 8}}})");
  TextureAtlas atlas;
  ASSERT_TRUE(atlas.Load((dir.Path() / "atlas.json").string()));
  ASSERT_NE(atlas.Find("a"), nullptr);
  LogCapture log;
  // Even a load that fails at once, with no index to read, drops the regions of the one before.
  // Pointers from an earlier Find must not be used after this call.
  EXPECT_FALSE(atlas.Load((dir.Path() / "gone.json").string()));
  EXPECT_EQ(atlas.Find("a"), nullptr);
  EXPECT_TRUE(atlas.Empty());
}

// A 64 x 32 page as the build bakes it: the premultiplied chain and three
// levels of detail in straight alpha (the ones named in lods), without a PNG.
Pixel Corner(int x, int y) { return x < 32 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, y < 16 ? 128 : 255}; }

// The index always lists the premultiplied chain and all three levels of detail, but only the
// files asked for are written. Tests use this to have files the index names missing on disk. The
// region "off" reaches 60 + 8 = 68, past the page's width of 64, so it is to be rejected.
void WriteBakedAtlas(const TempDir& dir, const std::vector<int>& lods = {0, 1, 2}, bool premultiplied = true) {
  if (premultiplied) render_test::WriteBaked(dir.Path() / "atlas.premultiplied.mvtx", 64, 32, true, 0, Corner);
  for (int lod : lods) {
    // Each file starts at its own level of the chain: lod 1 holds 32 x 16 and smaller, lod 2 holds
    // 16 x 8 and smaller.
    render_test::WriteBaked(dir.Path() / ("atlas.lod" + std::to_string(lod) + ".mvtx"), 64, 32, false, lod, Corner);
  }
  dir.Write("atlas.json", R"({"pixelsPerUnit": 16, "alpha": "straight", "pages": ["atlas.png"],
    "designSize": [1080, 1920],
    "baked": [{"width": 64, "height": 32, "premultiplied": "atlas.premultiplied.mvtx",
               "levelsOfDetail": ["atlas.lod0.mvtx", "atlas.lod1.mvtx", "atlas.lod2.mvtx"]}],
    "regions": {"bubble/red": {"page": 0, "x": 0, "y": 0, "w": 32, "h": 32},
                "off": {"page": 0, "x": 60, "y": 0, "w": 8, "h": 8}}})");
}

// Load must get by on the sizes given in the index. The premultiplied file is moved away to prove
// it is not needed until Page is called, then moved back for the first atlas, which has not read
// it yet.
TEST(TextureAtlas, ABakedPageIsReadInPlaceOnlyWhenAskedFor) {
  TempDir dir;
  WriteBakedAtlas(dir);
  TextureAtlas atlas;
  ASSERT_TRUE(atlas.Load((dir.Path() / "atlas.json").string()));
  EXPECT_TRUE(atlas.HasLevelsOfDetail());
  EXPECT_EQ(atlas.PageCount(), 1u);
  EXPECT_EQ(atlas.PageWidth(0), 64);
  EXPECT_EQ(atlas.PageHeight(0), 32);
  // Regions are checked against the baked size, without reading a texel.
  EXPECT_NE(atlas.Find("bubble/red"), nullptr);
  EXPECT_EQ(atlas.Find("off"), nullptr);
  // Nothing was read at load: a file gone since is missed only when the page is asked for.
  const auto file = dir.Path() / "atlas.premultiplied.mvtx";
  std::filesystem::rename(file, dir.Path() / "away.mvtx");
  {
    // A second atlas takes the failed read, so the first one is still unread when its page is
    // asked for below.
    TextureAtlas early;
    ASSERT_TRUE(early.Load((dir.Path() / "atlas.json").string()));
    LogCapture log;
    // There is no PNG in the folder to fall back on either, so the page comes back empty and the
    // missing file is logged.
    EXPECT_TRUE(early.Page(0).Empty());
    EXPECT_TRUE(log.Contains("atlas.premultiplied.mvtx"));
  }
  std::filesystem::rename(dir.Path() / "away.mvtx", file);

  const engine::Image& page = atlas.Page(0);
  EXPECT_EQ(page.Width(), 64);
  EXPECT_EQ(page.Height(), 32);
  EXPECT_EQ(page.LevelCount(), 7);
  EXPECT_EQ(render_test::At(page, 5, 5), (Pixel{255, 0, 0, 255}));
  // The texel is blue at alpha 128 in the upper right quarter, and 255 * 128 / 255 = 128. From row
  // 16 down the right half is opaque, so there blue stays at 255.
  EXPECT_EQ(render_test::At(page, 40, 5), (Pixel{0, 0, 128, 128}));  // premultiplied
  EXPECT_EQ(render_test::At(page, 40, 20), (Pixel{0, 0, 255, 255}));
  // The page is kept after the first read: asking again returns the same object, not a new copy.
  EXPECT_EQ(&atlas.Page(0), &page);
}

TEST(TextureAtlas, WithoutItsBakedFileAPageIsDecodedFromThePng) {
  TempDir dir;
  // Writes level of detail 1 but no premultiplied chain, so Page finds its baked file missing.
  WriteBakedAtlas(dir, {1}, false);
  render_test::WritePage(dir.Path() / "atlas.png", 64, 32, Corner);
  TextureAtlas atlas;
  ASSERT_TRUE(atlas.Load((dir.Path() / "atlas.json").string()));
  LogCapture log;
  const engine::Image& page = atlas.Page(0);
  EXPECT_TRUE(log.Contains("atlas.premultiplied.mvtx"));
  EXPECT_EQ(page.LevelCount(), 7);
  // The same value as from the baked chain: the PNG's straight alpha is premultiplied while
  // decoding, so callers see no difference.
  EXPECT_EQ(render_test::At(page, 40, 5), (Pixel{0, 0, 128, 128}));
}

// The level follows the smaller of the ratios window / design for width and height. Level 1 needs
// a ratio of at most 1/2 and level 2 at most 1/4; 541 / 1080 is just over a half and stays at 0.
// For 412 x 915 the ratios are 0.38 and 0.48, so level 1. For 100 x 100 the ratio is about 0.05,
// but 2 is the coarsest level baked and caps the result.
TEST(TextureAtlas, TheLevelOfDetailIsTheCoarsestWithATexelForEveryPixel) {
  TempDir dir;
  WriteBakedAtlas(dir);
  TextureAtlas atlas;
  ASSERT_TRUE(atlas.Load((dir.Path() / "atlas.json").string()));
  struct Case {
    int width;
    int height;
    int lod;
  };
  const std::vector<Case> cases = {
      {1080, 1920, 0}, {2160, 3840, 0}, {1920, 1080, 0},  // the design size and more: full
      {1079, 1920, 0}, {541, 961, 0},                     // just over half: still full
      {540, 960, 1},   {360, 640, 1},   {412, 915, 1},    // half down to a quarter
      {270, 480, 2},   {100, 100, 2},                     // a quarter or less: the coarsest baked
      {540, 1920, 1},                                     // a narrow screen is drawn at its width
  };
  for (const Case& c : cases) {
    EXPECT_EQ(atlas.LevelOfDetailFor(c.width, c.height), c.lod) << c.width << "x" << c.height;
  }
  // Without a design size or baked levels, always the full resolution.
  TempDir png;
  WriteHalves(png);
  // An empty regions object is enough for a load to succeed.
  png.Write("atlas.json", R"({"pages": ["atlas.png"], "regions": {}})");
  TextureAtlas plain;
  ASSERT_TRUE(plain.Load((png.Path() / "atlas.json").string()));
  EXPECT_FALSE(plain.HasLevelsOfDetail());
  EXPECT_EQ(plain.LevelOfDetailFor(270, 480), 0);
}

// When the level asked for has no file, the nearest one is read instead, and on a tie the finer
// one: with 0 and 2 present, asking for 1 gives 0. With no file at all the result is null and the
// failure is logged.
TEST(TextureAtlas, ALevelOfDetailComesFromItsFileOrTheNearestBaked) {
  struct Case {
    std::vector<int> shipped;
    int asked;
    int read;  // -1: none
  };
  const std::vector<Case> cases = {
      {{0, 1, 2}, 1, 1}, {{0, 1, 2}, 2, 2}, {{1}, 0, 1}, {{1}, 2, 1}, {{0, 2}, 1, 0}, {{2}, 0, 2}, {{}, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("asked " + std::to_string(c.asked) + " of " + std::to_string(c.shipped.size()));
    TempDir dir;
    WriteBakedAtlas(dir, c.shipped);
    TextureAtlas atlas;
    ASSERT_TRUE(atlas.Load((dir.Path() / "atlas.json").string()));
    LogCapture log;
    const std::shared_ptr<engine::BakedTexture> baked = atlas.ReadLevelOfDetail(0, c.asked);
    if (c.read < 0) {
      EXPECT_EQ(baked, nullptr);
      EXPECT_TRUE(log.Contains("no level of detail"));
      continue;
    }
    ASSERT_NE(baked, nullptr);
    // FirstLevel tells which level was really read, so a caller must use it and not the level it
    // asked for.
    EXPECT_EQ(baked->FirstLevel(), c.read);
    EXPECT_FALSE(baked->Premultiplied());
    // GetLevel counts from the file's own first level, so index 0 of lod 2 is 64 >> 2 = 16 texels
    // wide.
    EXPECT_EQ(baked->GetLevel(0).width, 64 >> c.read);
  }
}

TEST(TextureAtlas, ABrokenLevelOfDetailIsLoggedAndAnotherRead) {
  TempDir dir;
  WriteBakedAtlas(dir, {0, 1, 2});
  // These 22 characters are shorter than the 32 bytes of header WriteBaked writes, 4 and then
  // seven words of 4, so the file cannot hold a texture.
  dir.Write("atlas.lod1.mvtx", "MVTX but not much more");
  // The premultiplied chain where a straight one belongs is refused too.
  render_test::WriteBaked(dir.Path() / "atlas.lod0.mvtx", 64, 32, true, 0, Corner);
  TextureAtlas atlas;
  ASSERT_TRUE(atlas.Load((dir.Path() / "atlas.json").string()));
  LogCapture log;
  const std::shared_ptr<engine::BakedTexture> baked = atlas.ReadLevelOfDetail(0, 1);
  ASSERT_NE(baked, nullptr);
  // Level 1 is tried first and is broken, level 0 is as near but has the wrong kind of alpha, and
  // so level 2 is what remains. Both refused files must be named in the log.
  EXPECT_EQ(baked->FirstLevel(), 2);
  EXPECT_TRUE(log.Contains("atlas.lod1.mvtx"));
  EXPECT_TRUE(log.Contains("atlas.lod0.mvtx"));
}

// One bad baked entry makes the atlas ignore its baked data but does not fail the load. The
// entries are, in turn, not an array, empty, without a height, without a premultiplied file, and
// with a level that is not a file name.
TEST(TextureAtlas, AMalformedBakedEntryFallsBackToThePngPages) {
  const std::vector<std::string> entries = {
      R"("baked": 3)",
      R"("baked": [])",
      R"("baked": [{"width": 64, "premultiplied": "p.mvtx", "levelsOfDetail": ["l.mvtx"]}])",
      R"("baked": [{"width": 64, "height": 32, "levelsOfDetail": ["l.mvtx"]}])",
      R"("baked": [{"width": 64, "height": 32, "premultiplied": "p.mvtx", "levelsOfDetail": [1]}])",
  };
  for (const std::string& entry : entries) {
    SCOPED_TRACE(entry);
    TempDir dir;
    WriteHalves(dir);
    dir.Write("atlas.json",
              R"({"pages": ["atlas.png"], )" + entry + R"(, "regions": {"a": {"x": 0, "y": 0, "w": 8, "h": 8}}})");
    LogCapture log;
    TextureAtlas atlas;
    ASSERT_TRUE(atlas.Load((dir.Path() / "atlas.json").string()));
    // The message comes from Load itself, before a page is asked for.
    EXPECT_TRUE(log.Contains("the PNG pages are read instead"));
    EXPECT_FALSE(atlas.HasLevelsOfDetail());
    // The texel can only come from the PNG, as none of the baked files named in the entries exist
    // in the folder.
    EXPECT_EQ(render_test::At(atlas.Page(0), 40, 5), (Pixel{0, 0, 255, 255}));
  }
}

}  // namespace
