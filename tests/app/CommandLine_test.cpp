/*
 * Feeds argument lists to CommandLine::Parse and checks the outcome, which is either a filled
 * Options or an error text that names the fault. The parsing tests are tables: a row holds the
 * arguments and what must come out, and a loop parses each row under a trace of its arguments.
 * Accepted rows are compared field by field, refused ones by a fragment of the message, so the
 * wording of errors is part of what is held here. One test instead searches the usage texts for
 * the options they must mention. The tests share only the Joined helper, so they can run in any
 * order.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/bubbles/BehaviourDictionary.h"

namespace {

using app::CommandLine;
using app::Options;

// Brackets each argument so that empty ones and stray spaces show in a failure: {"--frames", " 3"}
// becomes "[--frames] [ 3] ".
std::string Joined(const std::vector<std::string>& args) {
  std::string s;
  for (const auto& a : args) s += "[" + a + "] ";
  return s;
}

TEST(CommandLine, GoodCommandLines) {
  struct Case {
    std::vector<std::string> args;
    Options::Mode mode;
    int width;
    int height;
    int frames;
    // Empty means no --seed was given, which is different from a seed of 0; the "--seed 0" row
    // holds the two apart.
    std::optional<std::uint64_t> seed;
    std::string dataDir;
  };
  // Rows without --size expect 540x960. The size rows touch both limits, 120 and 8192, and show
  // that leading zeros are still decimal. "--frames 0" with --headless is accepted although plain
  // --headless is refused below, so the parser must know whether --frames was given and not just
  // look for a nonzero count. The two headless orders show that options which belong together may
  // come either way round.
  const std::vector<Case> cases = {
      {{}, Options::Mode::Window, 540, 960, 0, std::nullopt, ""},
      {{"--size", "720x1280"}, Options::Mode::Window, 720, 1280, 0, std::nullopt, ""},
      {{"--size", "120x8192"}, Options::Mode::Window, 120, 8192, 0, std::nullopt, ""},
      {{"--size", "0540x0960"}, Options::Mode::Window, 540, 960, 0, std::nullopt, ""},
      {{"--seed", "0"}, Options::Mode::Window, 540, 960, 0, 0u, ""},
      {{"--seed", "18446744073709551615"}, Options::Mode::Window, 540, 960, 0, UINT64_MAX, ""},
      {{"--data-dir", "/tmp/x y"}, Options::Mode::Window, 540, 960, 0, std::nullopt, "/tmp/x y"},
      {{"--headless", "--frames", "10"}, Options::Mode::Headless, 540, 960, 10, std::nullopt, ""},
      {{"--frames", "0", "--headless"}, Options::Mode::Headless, 540, 960, 0, std::nullopt, ""},
      {{"--headless", "--frames", "600", "--seed", "42", "--data-dir", "d", "--size", "360x640"},
       Options::Mode::Headless,
       360,
       640,
       600,
       42u,
       "d"},
      {{"--seed", "1", "--seed", "2"}, Options::Mode::Window, 540, 960, 0, 2u, ""},  // the last one counts
      {{"--help"}, Options::Mode::Help, 540, 960, 0, std::nullopt, ""},
      {{"-h"}, Options::Mode::Help, 540, 960, 0, std::nullopt, ""},
      {{"--headless", "--help"}, Options::Mode::Help, 540, 960, 0, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const auto parsed = CommandLine::Parse(c.args);
    // An assertion, not an expectation: the options are dereferenced just below, and a failed row
    // ends the whole test, so later rows are not run.
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_TRUE(parsed.error.empty());
    const Options& o = *parsed.options;
    EXPECT_EQ(o.mode, c.mode);
    // A help request is judged by its mode alone, so the other columns of those rows are not
    // checked. "--headless --help" passes without --frames, so help goes ahead of that check.
    if (c.mode == Options::Mode::Help) continue;
    EXPECT_EQ(o.width, c.width);
    EXPECT_EQ(o.height, c.height);
    EXPECT_EQ(o.frames, c.frames);
    EXPECT_EQ(o.seed, c.seed);
    EXPECT_EQ(o.dataDir, c.dataDir);
  }
}

TEST(CommandLine, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;  // the message names what is wrong
  };
  // A following word that starts with two dashes counts as a missing value: "--frames --seed 1"
  // gives "needs a number". A single dash does not, so "-3" is read as the value and refused as a
  // bad one. Numbers must be plain digits from end to end: sign, space, fraction and hex prefix
  // are all refused. Values too large are refused rather than wrapped, as with the seed
  // 18446744073709551616, one above the largest 64-bit value. 119 and 8193 lie just outside the
  // size limits.
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"stray"}, "unknown option \"stray\""},
      {{"--frames=3", "--headless"}, "unknown option \"--frames=3\""},
      {{"--size", "12x"}, "--size \"12x\""},
      {{"--size", "x960"}, "--size \"x960\""},
      {{"--size", "540"}, "--size \"540\""},
      {{"--size", "540x960x2"}, "--size \"540x960x2\""},
      {{"--size", "540X960"}, "--size \"540X960\""},
      {{"--size", "-540x960"}, "--size \"-540x960\""},
      {{"--size", "119x960"}, "--size \"119x960\""},
      {{"--size", "540x8193"}, "--size \"540x8193\""},
      {{"--size", "99999999999x960"}, "--size \"99999999999x960\""},
      {{"--size"}, "--size needs a value"},
      {{"--size", "--headless", "--frames", "1"}, "--size needs a value"},
      {{"--headless", "--frames", "-3"}, "--frames \"-3\""},
      {{"--headless", "--frames", "abc"}, "--frames \"abc\""},
      {{"--headless", "--frames", "1.5"}, "--frames \"1.5\""},
      {{"--headless", "--frames", "+3"}, "--frames \"+3\""},
      {{"--headless", "--frames", " 3"}, "--frames \" 3\""},
      {{"--headless", "--frames", "3 "}, "--frames \"3 \""},
      {{"--headless", "--frames", ""}, "--frames \"\""},
      {{"--headless", "--frames", "99999999999"}, "--frames \"99999999999\""},
      {{"--headless", "--frames"}, "--frames needs a number"},
      {{"--headless", "--frames", "--seed", "1"}, "--frames needs a number"},
      {{"--seed", "x"}, "--seed \"x\""},
      {{"--seed", "-1"}, "--seed \"-1\""},
      {{"--seed", "18446744073709551616"}, "--seed \"18446744073709551616\""},
      {{"--seed", "0x10"}, "--seed \"0x10\""},
      {{"--seed"}, "--seed needs a number"},
      {{"--headless"}, "--headless needs --frames"},
      {{"--headless", "--seed", "3"}, "--headless needs --frames"},
      {{"--frames", "3"}, "--frames goes with --headless"},
      {{"--data-dir"}, "--data-dir needs a folder"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--data-dir", "--headless", "--frames", "3"}, "--data-dir needs a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const auto parsed = CommandLine::Parse(c.args);
    EXPECT_FALSE(parsed.options.has_value());
    // Matches anywhere in the message, so text around the fragment may change freely. An empty
    // fragment would match every message and check nothing.
    EXPECT_NE(parsed.error.find(c.fragment), std::string::npos) << parsed.error;
  }
}

TEST(CommandLine, ALevelToOpenAndWhatToDoAtItsStart) {
  using B = game::BehaviourDictionary;
  struct Case {
    std::vector<std::string> args;
    std::optional<int> level;  // as players number levels
    int levelIndex;            // the level file's number
    std::string levelFile;
    std::optional<int> booster;
    std::optional<engine::Vec2> aim;
  };
  // Players count from 1 and files from 0, so "--level 1000" gives index 999; with --level-file
  // there is no level number and the index is -1. --booster and --aim may stand before the level
  // option, so whether a level was named can only be judged once the whole line is read. Aim
  // coordinates take signs, bare points and exponents, unlike --frames. When --aim is repeated the
  // last pair counts: "+1 -.5" gives way to "1e-1 2.", which is (0.1, 2).
  const std::vector<Case> cases = {
      {{"--level", "1"}, 1, 0, "", std::nullopt, std::nullopt},
      {{"--level", "1000"}, 1000, 999, "", std::nullopt, std::nullopt},
      {{"--level", "007"}, 7, 6, "", std::nullopt, std::nullopt},
      {{"--level-file", "a b.json"}, std::nullopt, -1, "a b.json", std::nullopt, std::nullopt},
      {{"--level", "2", "--booster", "fire"}, 2, 1, "", B::TYPE_FIRE, std::nullopt},
      {{"--level", "2", "--booster", "rainbow"}, 2, 1, "", B::TYPE_RAINBOW, std::nullopt},
      {{"--booster", "shuriken", "--level-file", "x.json"}, std::nullopt, -1, "x.json", B::TYPE_SHURIKEN, std::nullopt},
      {{"--level", "3", "--aim", "-2.4", "-2"}, 3, 2, "", std::nullopt, engine::Vec2{-2.4f, -2.0f}},
      {{"--aim", "0", "3.875", "--level", "3"}, 3, 2, "", std::nullopt, engine::Vec2{0.0f, 3.875f}},
      {{"--level", "3", "--aim", "+1", "-.5", "--aim", "1e-1", "2."}, 3, 2, "", std::nullopt, engine::Vec2{0.1f, 2.0f}},
      {{"--level", "5", "--booster", "fire", "--aim", "0.4", "0", "--headless", "--frames", "300", "--screenshot",
        "b.png"},
       5,
       4,
       "",
       B::TYPE_FIRE,
       engine::Vec2{0.4f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const auto parsed = CommandLine::Parse(c.args);
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    const Options& o = *parsed.options;
    EXPECT_EQ(o.level, c.level);
    EXPECT_EQ(o.LevelIndex(), c.levelIndex);
    EXPECT_EQ(o.levelFile, c.levelFile);
    EXPECT_EQ(o.booster, c.booster);
    // Both must have an aim or both lack one; stopping here keeps the reads of o.aim below from
    // touching an empty optional.
    ASSERT_EQ(o.aim.has_value(), c.aim.has_value());
    if (c.aim) {
      EXPECT_FLOAT_EQ(o.aim->x, c.aim->x);
      EXPECT_FLOAT_EQ(o.aim->y, c.aim->y);
    }
  }
}

TEST(CommandLine, BadLevelStartsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  // The rows that begin with "play" expect the same level messages as those without it. A bad aim
  // is quoted as both words together, "x 1", whichever one is wrong. Infinity and 1e99, which is
  // beyond the range of a float, are refused like any other text that is not a usable number.
  const std::vector<Case> cases = {
      {{"--level", "0"}, "bad --level \"0\": levels are numbered from 1"},
      {{"--level", "-3"}, "bad --level \"-3\""},
      {{"--level", "1.5"}, "bad --level \"1.5\""},
      {{"--level", ""}, "bad --level \"\""},
      {{"--level"}, "--level needs a level number"},
      {{"--level", "--headless", "--frames", "1"}, "--level needs a level number"},
      {{"play", "--level", "0"}, "bad --level \"0\": levels are numbered from 1"},
      {{"play", "--level", "x"}, "bad --level \"x\""},
      {{"--level-file"}, "--level-file needs a file"},
      {{"--level-file", ""}, "--level-file needs a file"},
      {{"--level", "1", "--level-file", "a.json"}, "--level and --level-file do not go together"},
      {{"--booster", "fire"}, "--booster needs --level N or --level-file FILE"},
      {{"--level", "1", "--booster"}, "--booster needs a name: fire, rainbow or shuriken"},
      {{"--level", "1", "--booster", "bomb"}, "bad --booster \"bomb\": expected fire, rainbow or shuriken"},
      {{"--level", "1", "--booster", "Fire"}, "bad --booster \"Fire\""},
      {{"--aim", "0", "1"}, "--aim needs --level N or --level-file FILE"},
      {{"--level", "1", "--fire"}, "--fire needs --aim X Y"},
      {{"--level", "1", "--aim"}, "--aim needs a world point X Y"},
      {{"--level", "1", "--aim", "1"}, "--aim needs a world point X Y"},
      {{"--level", "1", "--aim", "1", "--headless"}, "--aim needs a world point X Y"},
      {{"--level", "1", "--aim", "x", "1"}, "bad --aim \"x 1\": expected two numbers"},
      {{"--level", "1", "--aim", "1", "2y"}, "bad --aim \"1 2y\""},
      {{"--level", "1", "--aim", "1,5", "2"}, "bad --aim \"1,5 2\""},
      {{"--level", "1", "--aim", " 1", "2"}, "bad --aim \" 1 2\""},
      {{"--level", "1", "--aim", "1", "inf"}, "bad --aim \"1 inf\""},
      {{"--level", "1", "--aim", "1", "1e99"}, "bad --aim \"1 1e99\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const auto parsed = CommandLine::Parse(c.args);
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_NE(parsed.error.find(c.fragment), std::string::npos) << parsed.error;
  }
}

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = CommandLine::Usage();
  // These are matched literally, spaces included, so a line break inside one of them in the usage
  // text fails the test. "fire, rainbow or" stops before the third name, which may therefore stand
  // on the next line.
  for (const char* option :
       {"--size WxH", "--headless", "--frames N", "--seed S", "--data-dir DIR", "-h, --help", "--level N",
        "(1 is the first)", "--level-file FILE", "--booster NAME", "fire, rainbow or", "--aim X Y", "F3", "F5"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_NE(CommandLine::PlayUsage().find("numbered from 1"), std::string::npos);
}

TEST(CommandLine, WhatDrawsTheWindow) {
  using engine::RendererChoice;
  struct Case {
    std::vector<std::string> args;
    std::optional<RendererChoice> renderer;  // none: refused
    std::string fragment;                    // of the error, when refused
  };
  // Names are case-sensitive: "gl" is accepted and "GL" refused. With no option the choice is
  // Auto. The empty fragments belong to accepted rows and are not looked at.
  const std::vector<Case> cases = {
      {{}, RendererChoice::Auto, ""},
      {{"--renderer", "auto"}, RendererChoice::Auto, ""},
      {{"--renderer", "gl"}, RendererChoice::Gl, ""},
      {{"--level", "4", "--renderer", "software"}, RendererChoice::Software, ""},
      {{"--renderer", "vulkan"}, std::nullopt, "bad --renderer \"vulkan\": expected auto, gl or software"},
      {{"--renderer", "GL"}, std::nullopt, "bad --renderer \"GL\""},
      {{"--renderer"}, std::nullopt, "--renderer needs a name"},
      {{"--renderer", "--level", "2"}, std::nullopt, "--renderer needs a name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const auto parsed = CommandLine::Parse(c.args);
    // Checks acceptance and refusal in one comparison, and guards the dereference of the options
    // in the branch below.
    ASSERT_EQ(parsed.options.has_value(), c.renderer.has_value()) << parsed.error;
    if (c.renderer) {
      EXPECT_EQ(parsed.options->renderer, *c.renderer);
    } else {
      EXPECT_NE(parsed.error.find(c.fragment), std::string::npos) << parsed.error;
    }
  }
  EXPECT_NE(CommandLine::Usage().find("--renderer NAME"), std::string::npos);
}

}  // namespace
