/*
 * Checks how a font file is picked from a set of directories, what happens when the font cannot be
 * read, and how long rendered lines of text stay cached. A line is made on request, counted as
 * used for that frame, and dropped after EndFrame has passed often enough without another request.
 */
#include "engine/render/FontCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::FontCache;
using testing_support::LogCapture;
using testing_support::TempDir;

// Choice depends on the file's name and not on its folder or contents: Comfortaa comes first in
// the order bold, regular, light, then DejaVu Sans bold, then another DejaVu face.
TEST(FontCache, PrefersTheRoundedFontThenPlainSans) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::string chosen;  // empty: none
  };
  const std::vector<Case> cases = {
      {"all",
       {"dejavu/DejaVuSans.ttf", "comfortaa/Comfortaa-Regular.ttf", "comfortaa/Comfortaa-Bold.ttf"},
       "comfortaa/Comfortaa-Bold.ttf"},
      {"regular only", {"a/DejaVuSans-Bold.ttf", "b/Comfortaa-Regular.ttf"}, "b/Comfortaa-Regular.ttf"},
      {"light only", {"a/DejaVuSans-Bold.ttf", "b/Comfortaa-Light.ttf"}, "b/Comfortaa-Light.ttf"},
      {"sans bold", {"x/DejaVuSerif.ttf", "x/DejaVuSans.ttf", "y/DejaVuSans-Bold.ttf"}, "y/DejaVuSans-Bold.ttf"},
      {"any of the family", {"x/DejaVuSerif.ttf", "x/Other.ttf"}, "x/DejaVuSerif.ttf"},
      {"none", {"x/Other.ttf", "x/Comfortaa.otf", "x/readme.txt"}, ""},
      {"empty", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    for (const std::string& f : c.files) dir.Write("fonts/" + f, "not really a font");
    // The first directory does not exist, so the search has to pass over it and go on to the
    // second.
    const std::string found =
        FontCache::FindFontFile({(dir.Path() / "nowhere").string(), (dir.Path() / "fonts").string()});
    EXPECT_EQ(found, c.chosen.empty() ? "" : (dir.Path() / "fonts" / c.chosen).string());
  }
}

TEST(FontCache, WithoutAFontTextIsNotDrawnAndThatIsSaidOnce) {
  TempDir dir;
  FontCache fonts;
  LogCapture log;
  // A file that is no font, as if the package were broken.
  fonts.SetFontFile(dir.Write("Broken.ttf", "no font here").string());
  // The two requests differ in text and size, so the single message is not just the result of
  // asking for the same line twice.
  EXPECT_EQ(fonts.Line("12", 20), nullptr);
  EXPECT_EQ(fonts.Line("13", 24), nullptr);
  EXPECT_EQ(log.Count("text is not drawn"), 1);
}

TEST(FontCache, LinesAreMadeOnceAndForgottenWhenUnused) {
  FontCache fonts;
  if (fonts.FontFile().empty()) GTEST_SKIP() << "no font on this machine";
  const engine::Image* line = fonts.Line("25", 32);
  ASSERT_NE(line, nullptr);
  // The line is as tall as asked, give or take the font's rounding.
  EXPECT_NEAR(line->Height(), 32, 2);
  EXPECT_GT(line->Width(), 10);
  // The same pointer shows that the line came from the cache and was not made again.
  EXPECT_EQ(fonts.Line("25", 32), line);
  // Empty text gives no image and adds no entry, which is why the count below stays at 1.
  EXPECT_EQ(fonts.Line("", 32), nullptr);
  EXPECT_EQ(fonts.CachedLines(), 1u);
  // Only "kept" is asked for in each frame, so "25" has to be dropped within 200 frames while
  // "kept" survives. The pointer in line must not be used after this loop.
  for (int frame = 0; frame < 200; ++frame) {
    fonts.Line("kept", 32);
    fonts.EndFrame();
  }
  EXPECT_EQ(fonts.CachedLines(), 1u);
}

}  // namespace
