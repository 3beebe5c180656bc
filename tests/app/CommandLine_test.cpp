#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using app::CommandLine;
using app::Options;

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
    std::optional<std::uint64_t> seed;
    std::string dataDir;
  };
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
       Options::Mode::Headless, 360, 640, 600, 42u, "d"},
      {{"--seed", "1", "--seed", "2"}, Options::Mode::Window, 540, 960, 0, 2u, ""},  // the last one counts
      {{"--help"}, Options::Mode::Help, 540, 960, 0, std::nullopt, ""},
      {{"-h"}, Options::Mode::Help, 540, 960, 0, std::nullopt, ""},
      {{"--headless", "--help"}, Options::Mode::Help, 540, 960, 0, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const auto parsed = CommandLine::Parse(c.args);
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_TRUE(parsed.error.empty());
    const Options& o = *parsed.options;
    EXPECT_EQ(o.mode, c.mode);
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
    EXPECT_NE(parsed.error.find(c.fragment), std::string::npos) << parsed.error;
  }
}

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = CommandLine::Usage();
  for (const char* option : {"--size WxH", "--headless", "--frames N", "--seed S", "--data-dir DIR", "-h, --help"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
