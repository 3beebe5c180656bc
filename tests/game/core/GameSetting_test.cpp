/*
 * Checks how the game's settings are read from GameSetting.json, what stands in when that fails,
 * and what Init passes on to the engine. The first GameSetting::Instance() reads the asset through
 * the current runtime, and the result is kept in the services, so a test writes its file and
 * creates its runtime before asking. One bad field rejects the whole file, while an absent field
 * just keeps its default. Init then carries the values over to the process-wide log switch and to
 * the runtime's frame rate and input.
 */
#include "game/core/GameSetting.h"
#include "game/core/Services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace game {
namespace {

// Looks at all four fields, so a file that was partly taken over before being rejected does not
// pass as a fallback.
void ExpectDefaults(const GameSetting& s) {
  EXPECT_TRUE(s.TestOnDevice);
  EXPECT_TRUE(s.TestOnEditor);
  EXPECT_FALSE(s.EnableLog);
  EXPECT_EQ(s.TargetFrameRate, 60);
}

// Every test keeps the loaded setting in its own services; the log switch is
// process-wide, so each ends with it as it was.
class GameSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services.emplace();
    logWasOn_ = engine::Log::Enabled();
  }
  void TearDown() override {
    services.reset();
    engine::Log::SetEnabled(logWasOn_);
  }

  // Optional so that a test can replace the services halfway through. Calling emplace again
  // destroys the old ones first, and the kept setting with them.
  std::optional<Services> services;

  testing_support::TempDir assets;

 private:
  bool logWasOn_ = true;
};

TEST_F(GameSettingTest, ANewSettingHasTheDefaults) { ExpectDefaults(GameSetting{}); }

TEST_F(GameSettingTest, TheShippedAssetLoads) {
  testing_support::LogCapture log;
  engine::Runtime runtime(engine::RuntimeConfig{.assetsDir = MORVELINTA_TEST_ASSETS});
  // The three flags in the asset are the reverse of the defaults, so these checks can only pass if
  // the file was read. The frame rate alone would not show it, as 60 is also the default.
  const GameSetting& s = GameSetting::Instance();
  EXPECT_FALSE(s.TestOnDevice);
  EXPECT_FALSE(s.TestOnEditor);
  EXPECT_TRUE(s.EnableLog);
  EXPECT_EQ(s.TargetFrameRate, 60);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameSettingTest, AllFieldsAreRead) {
  assets.Write(
      "GameSetting.json",
      R"({"TestOnDevice": false, "TestOnEditor": true, "EnableLog": true, "TargetFrameRate": 30, "Other": "ignored"})");
  engine::Runtime runtime(engine::RuntimeConfig{.assetsDir = assets.Str()});
  const GameSetting& s = GameSetting::Instance();
  EXPECT_FALSE(s.TestOnDevice);
  EXPECT_TRUE(s.TestOnEditor);
  EXPECT_TRUE(s.EnableLog);
  EXPECT_EQ(s.TargetFrameRate, 30);
}

TEST_F(GameSettingTest, AbsentFieldsKeepTheirDefaults) {
  testing_support::LogCapture log;
  // Parse takes the text directly, so this case needs neither a file nor a runtime.
  const auto s = GameSetting::Parse(R"({"EnableLog": true})");
  ASSERT_TRUE(s.has_value());
  EXPECT_TRUE(s->TestOnDevice);
  EXPECT_TRUE(s->TestOnEditor);
  EXPECT_TRUE(s->EnableLog);
  EXPECT_EQ(s->TargetFrameRate, 60);
  EXPECT_TRUE(log.Lines().empty());
}

struct FallbackCase {
  const char* name;
  const char* text;  // null: no asset at all
  const char* expectedLine;
};

class GameSettingFallbackTest : public GameSettingTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(GameSettingFallbackTest, ABadAssetGivesTheDefaultsAndOneLine) {
  const FallbackCase& c = GetParam();
  if (c.text != nullptr) assets.Write("GameSetting.json", c.text);
  // Starts before the runtime is created, so the single line asserted below also means that
  // creating the runtime logs nothing.
  testing_support::LogCapture log;
  engine::Runtime runtime(engine::RuntimeConfig{.assetsDir = assets.Str()});

  const GameSetting& s = GameSetting::Instance();

  // A bad file is refused as a whole. In the BoolAsString case TestOnDevice is a valid false and
  // the rate a valid 30, yet true and 60 are expected because EnableLog is wrong.
  ExpectDefaults(s);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].tag, "GameSetting");
  EXPECT_NE(log.Lines()[0].text.find(c.expectedLine), std::string::npos) << log.Lines()[0].text;
  EXPECT_NE(log.Lines()[0].text.find("using the defaults"), std::string::npos);

  // The fallback is kept: a second look neither reloads nor logs again.
  GameSetting::Instance();
  EXPECT_EQ(log.Lines().size(), 1u);
}

// The rows cover a missing file, text that does not parse, a wrong top-level type, and single
// fields of the wrong type or range. For the range, 3000000000 is above the 32-bit maximum of
// 2147483647 and -3000000000 is below the minimum of -2147483648.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameSettingFallbackTest,
    ::testing::Values(
        FallbackCase{"Missing", nullptr, "is missing"}, FallbackCase{"Empty", "", "is not valid JSON"},
        FallbackCase{"Truncated", R"({"TestOnDevice": false, "TargetFrame)", "is not valid JSON"},
        FallbackCase{"NotAnObject", "[false, false, true, 30]", "is not a JSON object"},
        FallbackCase{"BoolAsString", R"({"TestOnDevice": false, "EnableLog": "yes", "TargetFrameRate": 30})",
                     "\"EnableLog\" that is not true or false"},
        FallbackCase{"BoolAsNumber", R"({"TestOnEditor": 0})", "\"TestOnEditor\" that is not true or false"},
        FallbackCase{"IntAsString", R"({"EnableLog": true, "TargetFrameRate": "30"})",
                     "\"TargetFrameRate\" that is not a whole number"},
        FallbackCase{"IntAsFraction", R"({"TargetFrameRate": 29.97})",
                     "\"TargetFrameRate\" that is not a whole number"},
        FallbackCase{"IntTooLarge", R"({"TargetFrameRate": 3000000000})",
                     "\"TargetFrameRate\" that is not a whole number"},
        FallbackCase{"IntTooSmall", R"({"TargetFrameRate": -3000000000})",
                     "\"TargetFrameRate\" that is not a whole number"},
        FallbackCase{"IntAsNull", R"({"TargetFrameRate": null})", "\"TargetFrameRate\" that is not a whole number"}),
    [](const ::testing::TestParamInfo<FallbackCase>& p) { return std::string(p.param.name); });

TEST_F(GameSettingTest, WithoutAnAssetsFolderTheDefaultsStandIn) {
  testing_support::LogCapture log;
  engine::Runtime runtime;
  ExpectDefaults(GameSetting::Instance());
  EXPECT_EQ(log.Count("is missing"), 1);
}

TEST_F(GameSettingTest, InstanceLoadsOnceUntilReset) {
  assets.Write("GameSetting.json", R"({"TargetFrameRate": 30})");
  engine::Runtime runtime(engine::RuntimeConfig{.assetsDir = assets.Str()});
  EXPECT_EQ(GameSetting::Instance().TargetFrameRate, 30);

  assets.Write("GameSetting.json", R"({"TargetFrameRate": 45})");
  // Still 30 although the file now says 45, because the kept setting is returned without another
  // look at the disk.
  EXPECT_EQ(GameSetting::Instance().TargetFrameRate, 30);
  EXPECT_EQ(&GameSetting::Instance(), &GameSetting::Instance());

  services.emplace();  // a new run's
  EXPECT_EQ(GameSetting::Instance().TargetFrameRate, 45);
}

TEST_F(GameSettingTest, WithoutARuntimeTheDefaultsAreHandedOutButNotKept) {
  ASSERT_FALSE(engine::Runtime::HasCurrent());
  {
    testing_support::LogCapture log;
    GameSetting& s = GameSetting::Instance();
    ExpectDefaults(s);
    s.TargetFrameRate = 5;  // a caller's change must not stick to the stand-in
    EXPECT_EQ(log.Count("no runtime"), 1);
    ExpectDefaults(GameSetting::Instance());
  }
  assets.Write("GameSetting.json", R"({"TargetFrameRate": 30})");
  engine::Runtime runtime(engine::RuntimeConfig{.assetsDir = assets.Str()});
  EXPECT_EQ(GameSetting::Instance().TargetFrameRate, 30);
}

// One row of the truth table. logOn is the expected result, the three flags joined by OR, so it is
// false only where all three are.
struct LogFlagsCase {
  bool testOnDevice;
  bool testOnEditor;
  bool enableLog;
  bool logOn;
};

class GameSettingLogFlagsTest : public GameSettingTest, public ::testing::WithParamInterface<LogFlagsCase> {};

TEST_P(GameSettingLogFlagsTest, InitTurnsLoggingOnWhenAnyFlagIs) {
  const LogFlagsCase& c = GetParam();
  engine::Runtime runtime;
  GameSetting s;
  s.TestOnDevice = c.testOnDevice;
  s.TestOnEditor = c.testOnEditor;
  s.EnableLog = c.enableLog;

  // From the opposite state, so a call that changes nothing fails.
  engine::Log::SetEnabled(!c.logOn);
  s.Init();

  EXPECT_EQ(engine::Log::Enabled(), c.logOn);
  EXPECT_EQ(s.LogEnabled(), c.logOn);
}

INSTANTIATE_TEST_SUITE_P(
    AllFlags, GameSettingLogFlagsTest,
    ::testing::Values(LogFlagsCase{false, false, false, false}, LogFlagsCase{true, false, false, true},
                      LogFlagsCase{false, true, false, true}, LogFlagsCase{false, false, true, true},
                      LogFlagsCase{true, true, false, true}, LogFlagsCase{true, false, true, true},
                      LogFlagsCase{false, true, true, true}, LogFlagsCase{true, true, true, true}));

TEST_F(GameSettingTest, InitSetsTheFrameRateAndTurnsMultiTouchOff) {
  engine::Runtime runtime;
  // Multi-touch must be on beforehand, or finding it off after Init would prove nothing.
  ASSERT_TRUE(runtime.GetInput().MultiTouch());
  GameSetting s;
  s.TargetFrameRate = 30;
  s.Init();
  EXPECT_EQ(runtime.TargetFrameRate(), 30);
  EXPECT_FALSE(runtime.GetInput().MultiTouch());
}

TEST_F(GameSettingTest, InitOfTheShippedAssetKeepsLoggingOnAt60) {
  engine::Runtime runtime(engine::RuntimeConfig{.assetsDir = MORVELINTA_TEST_ASSETS});
  // Both values start out different from what the asset asks for, so Init has to change the rate
  // from 30 to 60 and switch logging on for the checks to pass.
  runtime.SetTargetFrameRate(30);
  engine::Log::SetEnabled(false);
  GameSetting::Instance().Init();
  EXPECT_TRUE(engine::Log::Enabled());
  EXPECT_EQ(runtime.TargetFrameRate(), 60);
}

}  // namespace
}  // namespace game
