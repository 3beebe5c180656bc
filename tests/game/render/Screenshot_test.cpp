// The real program asked for a picture of a frame, as a person or a script
// would ask: headless, in a window, and when it cannot be done.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "engine/render/Image.h"
#include "support/ProgramRunner.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;

using RunResult = testing_support::ProgramRun;

// Runs the game with args (and --data-dir in the temp folder), with extra
// environment set and some variables removed.
RunResult RunGame(const TempDir& tmp, std::vector<std::string> args,
                  std::vector<std::pair<std::string, std::string>> env = {}, std::vector<std::string> unset = {}) {
  // Both arguments go at the end of this function's own copy, so a caller's list keeps its order
  // and its last entry.
  args.push_back("--data-dir");
  args.push_back((tmp.Path() / "data").string());
  // These two pairs go ahead of the caller's. SDL's dummy audio driver needs no sound device, so
  // the runs work on a machine without one.
  env.insert(env.begin(), {{"HOME", tmp.Path().string()}, {"SDL_AUDIODRIVER", "dummy"}});
  return testing_support::RunProgram(
      {.args = std::move(args), .folder = tmp.Path(), .env = std::move(env), .unset = std::move(unset)});
}

// Pixels of a band of rows (fractions of the height) whose colour is strong
// (its channels far apart), as bubbles are and sky, clouds and hills are not.
int StrongPixels(const engine::Image& image, float fromRow, float toRow) {
  // The rows run from the first bound up to but not including the second, both cut down to whole
  // numbers. At height 480, 0.08 to 0.28 gives rows 38 to 133, which is 96 rows.
  int n = 0;
  for (int y = static_cast<int>(fromRow * image.Height()); y < static_cast<int>(toRow * image.Height()); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      // Pixels lie row after row, four bytes each. The cast comes before the product so that the
      // offset is worked out in std::size_t. The fourth byte, alpha, takes no part in the measure.
      const std::uint8_t* p = image.Pixels() + (static_cast<std::size_t>(y) * image.Width() + x) * 4;
      const int hi = std::max({p[0], p[1], p[2]});
      const int lo = std::min({p[0], p[1], p[2]});
      // A pixel of (230, 60, 50) has a spread of 180 and counts; a pale (130, 190, 235) has 105
      // and does not. A spread of exactly 120 does not count either.
      if (hi - lo > 120) ++n;
    }
  }
  return n;
}

engine::Image ReadPng(const fs::path& file) {
  engine::Image image;
  std::string error;
  // EXPECT is used because gtest's ASSERT macros need a function that returns void. After a failed
  // read the image is still returned, and the callers' size checks follow.
  EXPECT_TRUE(engine::Image::Read(file.string(), image, error)) << file << ": " << error;
  return image;
}

TEST(Screenshot, AHeadlessLevelIsPicturedWithItsBubblesAtTheTop) {
  // With the build's art, and with none: then stand-in shapes are drawn.
  for (const bool art : {true, false}) {
    SCOPED_TRACE(art ? "the build's art" : "no art");
    TempDir tmp;
    std::vector<std::pair<std::string, std::string>> env;
    // The variable names a folder that this test does not create inside the fresh temp folder, so
    // no art can be found there.
    if (!art) env.push_back({"MORVELINTA_ART", (tmp.Path() / "no-art").string()});
    const fs::path shot = tmp.Path() / "shot.png";
    // The picture's path must stay the last argument, because the second run below swaps it
    // through back().
    const std::vector<std::string> args = {"--headless", "--frames", "420", "--level",      "1",          "--size",
                                           "270x480",    "--seed",   "3",   "--screenshot", shot.string()};
    const RunResult run = RunGame(tmp, args, env);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A good run leaves standard output empty; what the program has to say is looked for in err.
    EXPECT_TRUE(run.out.empty()) << run.out;
    if (!art) {
      // This proves that the run really went without art. If the variable were ignored, the checks
      // below would just test the build's art twice.
      EXPECT_NE(run.err.find("no region \"bubble/red\""), std::string::npos) << run.err;
    }
    const engine::Image image = ReadPng(shot);
    ASSERT_EQ(image.Width(), 270);
    ASSERT_EQ(image.Height(), 480);
    // Byte 3 of each pixel is alpha, so the picture must be opaque throughout. ASSERT stops at the
    // first bad pixel instead of reporting up to 129600 of them.
    for (int i = 0; i < image.Width() * image.Height(); ++i) ASSERT_EQ(image.Pixels()[i * 4 + 3], 255) << i;
    // The first level's rows of bubbles hang under the top bar; the middle is open sky.
    const int top = StrongPixels(image, 0.08f, 0.28f);
    const int middle = StrongPixels(image, 0.40f, 0.60f);
    // The band holds 270 * 96 = 25920 pixels, and more than a third of them, 8640, must be strong.
    EXPECT_GT(top, 270 * 96 / 3) << "bubbles missing at the top";
    // The middle band is also 96 rows high, and fewer than 518 strong pixels are allowed there,
    // about one in fifty.
    EXPECT_LT(middle, 270 * 96 / 50) << "something strong in the open sky";
    // The same seed gives the same picture.
    std::vector<std::string> again = args;
    // Only the output name changes. The second run shares the data folder with the first, so
    // anything the first one saved there must not alter the picture.
    again.back() = (tmp.Path() / "again.png").string();
    ASSERT_EQ(RunGame(tmp, again, env).exitCode, 0);
    // The files are compared byte for byte, which is stricter than comparing pixels: the PNG
    // encoding has to repeat as well.
    EXPECT_EQ(ReadFile(shot), ReadFile(tmp.Path() / "again.png"));
  }
}

TEST(Screenshot, TheTitleIsPicturedWhenNoLevelIsAsked) {
  TempDir tmp;
  const fs::path shot = tmp.Path() / "title.png";
  // Neither --level nor --size is given, so this also pins the default picture size, 540x960, and
  // shows that a single frame is enough to have something to write.
  const RunResult run = RunGame(tmp, {"--headless", "--frames", "1", "--screenshot", shot.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const engine::Image image = ReadPng(shot);
  EXPECT_EQ(image.Width(), 540);
  EXPECT_EQ(image.Height(), 960);
}

TEST(Screenshot, AWindowRunPicturesItsFrameAndQuits) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> env;
    // Variables taken out of the run's environment. Without DISPLAY the x11 driver has no display
    // to connect to, even when the tests run on a desktop.
    std::vector<std::string> unset;
    const char* logged;  // a line the run must have written
  };
  const std::vector<Case> cases = {
      // SDL's display-less driver gives a real window loop.
      {"window", {{"SDL_VIDEODRIVER", "dummy"}}, {}, "open at 360x640"},
      // No display at all: the picture is taken headless.
      {"no display", {{"SDL_VIDEODRIVER", "x11"}}, {"DISPLAY", "WAYLAND_DISPLAY"}, "taken headless"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    const fs::path shot = tmp.Path() / "window.png";
    const RunResult run = RunGame(
        tmp, {"--size", "360x640", "--frames", "20", "--level", "2", "--screenshot", shot.string()}, c.env, c.unset);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Both cases end with code 0 and a picture of the same size, so only the logged line tells
    // which way it was taken.
    EXPECT_NE(run.err.find(c.logged), std::string::npos) << run.err;
    const engine::Image image = ReadPng(shot);
    EXPECT_EQ(image.Width(), 360);
    EXPECT_EQ(image.Height(), 640);
  }
}

TEST(Screenshot, WhatCannotBeDoneEndsWithAMessageAndExitCodeOne) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The last two cases differ only in --screenshot: a level that cannot be played must give the
  // same message with or without a picture asked for.
  const std::vector<Case> cases = {
      {{"--headless", "--frames", "2", "--screenshot", "/nonexistent-folder/x.png"}, "cannot write the screenshot"},
      {{"--headless", "--frames", "2", "--level", "99999"}, "level 99999 cannot be played"},
      {{"--headless", "--frames", "2", "--level", "99999", "--screenshot", "unused.png"},
       "level 99999 cannot be played"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    TempDir tmp;
    const RunResult run = RunGame(tmp, c.args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("morvelinta: " + c.message), std::string::npos) << run.err;
    // Only the last case names this file. It checks that a failed run leaves no picture behind.
    EXPECT_FALSE(fs::exists(tmp.Path() / "unused.png"));
  }
}

TEST(ScreenshotCommandLine, TheNewOptionsParse) {
  struct Case {
    std::vector<std::string> args;
    app::Options::Mode mode;
    std::string screenshot;
    std::optional<int> level;
    // 0 stands for no --frames on the command line, as in the first case.
    int frames;
  };
  // The last case shows that --screenshot alone does not change the mode: it stays Window until
  // --headless is given. The options also come in different orders.
  const std::vector<Case> cases = {
      {{"--level", "3"}, app::Options::Mode::Window, "", 3, 0},
      {{"--level", "1", "--headless", "--frames", "5"}, app::Options::Mode::Headless, "", 1, 5},
      {{"--headless", "--frames", "9", "--screenshot", "a.png"},
       app::Options::Mode::Headless,
       "a.png",
       std::nullopt,
       9},
      {{"--screenshot", "b.png", "--frames", "60", "--level", "2"}, app::Options::Mode::Window, "b.png", 2, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const auto parsed = app::CommandLine::Parse(c.args);
    // ASSERT, because the lines below reach into the optional, which must hold a value.
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_EQ(parsed.options->mode, c.mode);
    EXPECT_EQ(parsed.options->screenshot, c.screenshot);
    EXPECT_EQ(parsed.options->level, c.level);
    EXPECT_EQ(parsed.options->frames, c.frames);
  }
}

TEST(ScreenshotCommandLine, BadUsesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  // In the second case the word after --screenshot is itself an option and must not be taken as
  // the file name. --level differs: "-1" is read as its value and refused as a bad number.
  const std::vector<Case> cases = {
      {{"--screenshot"}, "--screenshot needs a file"},
      {{"--screenshot", "--headless", "--frames", "1"}, "--screenshot needs a file"},
      {{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
      {{"--headless", "--screenshot", "a.png"}, "--headless needs --frames N"},
      {{"--frames", "3"}, "--frames goes with --headless or --screenshot"},
      {{"--level"}, "--level needs a level number"},
      {{"--level", "-1"}, "bad --level \"-1\""},
      {{"--level", "0"}, "bad --level \"0\": levels are numbered from 1"},
      {{"--level", "x"}, "bad --level \"x\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const auto parsed = app::CommandLine::Parse(c.args);
    EXPECT_FALSE(parsed.options.has_value());
    // Only a fragment is looked for, so the rest of the message can change without breaking the
    // test.
    EXPECT_NE(parsed.error.find(c.fragment), std::string::npos) << parsed.error;
  }
  // The help text must name each of the three options together with its placeholder.
  const std::string usage = app::CommandLine::Usage();
  for (const char* option : {"--screenshot FILE", "--level N", "--frames N"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
