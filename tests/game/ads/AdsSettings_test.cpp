// The build's ad settings: the shipped asset, and what a broken one does.
#include "game/ads/AdsSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/res/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace game {
namespace {

using testing_support::LogCapture;

// A clean load is judged by silence as well as by values: a single logged line fails the test,
// even if the ids are all there.
TEST(AdsSettingsTest, TheShippedAssetHoldsEveryIdAndMakesAdsAvailable) {
  LogCapture log;
  const AdsSettings s = AdsSettings::Load(engine::Resources(MORVELINTA_TEST_ASSETS));
  EXPECT_TRUE(log.Lines().empty());
  // Pointers to the members let one loop check the ids without copying the strings.
  for (const std::string* id : {&s.AppIdAndroid, &s.BannerIdAndroid, &s.InterstitialIdAndroid, &s.RewardVideoIdAndroid,
                                &s.OpenAdsID, &s.RewardedKeyword}) {
    EXPECT_FALSE(id->empty());
  }
  EXPECT_FLOAT_EQ(s.LocalNetwork.fillRate, 1.0f);
  EXPECT_FLOAT_EQ(s.LocalNetwork.loadFailureRate, 0.0f);
  EXPECT_FLOAT_EQ(s.LocalNetwork.openFailureRate, 0.0f);
  EXPECT_EQ(s.LocalNetwork.seed, 0u) << "the run's seed decides";
}

TEST(AdsSettingsTest, FieldsAreReadAndAbsentOnesKeepTheirDefaults) {
  // Only two ids and one network field are given, so an id that is left out must come back as an
  // empty string rather than make the parse fail.
  const auto s = AdsSettings::Parse(R"({"BannerIdAndroid": "b", "RewardedKeyword": "k",
                                        "LocalNetwork": {"fillRate": 0.25}})");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->BannerIdAndroid, "b");
  EXPECT_EQ(s->RewardedKeyword, "k");
  EXPECT_TRUE(s->OpenAdsID.empty());
  EXPECT_FLOAT_EQ(s->LocalNetwork.fillRate, 0.25f);
}

TEST(AdsSettingsTest, ABrokenAssetIsRefusedWithOneLine) {
  struct Case {
    const char* text;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"{", "is not valid JSON"},
      {"[1]", "is not a JSON object"},
      {R"({"OpenAdsID": 5})", "\"OpenAdsID\" that is not a string"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(AdsSettings::Parse(c.text)) << c.text;
    // Asserted rather than expected, because the next check indexes the first line.
    ASSERT_EQ(log.Lines().size(), 1u) << c.text;
    EXPECT_NE(log.Lines()[0].text.find(c.why), std::string::npos) << log.Lines()[0].text;
  }
}

TEST(AdsSettingsTest, ABadNetworkBlockKeepsTheIds) {
  LogCapture log;
  // A fill rate of 2 is out of range. It ends as 1.0 with one log line naming the field, and
  // unlike the broken assets above it does not cost the caller the whole result.
  const auto s = AdsSettings::Parse(R"({"InterstitialIdAndroid": "i", "LocalNetwork": {"fillRate": 2}})");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->InterstitialIdAndroid, "i");
  EXPECT_FLOAT_EQ(s->LocalNetwork.fillRate, 1.0f);
  EXPECT_EQ(log.Count("\"fillRate\""), 1);
}

TEST(AdsSettingsTest, AMissingAssetLeavesNoIds) {
  testing_support::TempDir empty;
  LogCapture log;
  // The directory exists but holds nothing, so Load still returns settings, with empty ids and a
  // log line.
  const AdsSettings s = AdsSettings::Load(engine::Resources(empty.Str()));
  EXPECT_TRUE(s.InterstitialIdAndroid.empty());
  EXPECT_TRUE(log.Contains("is missing"));
}

}  // namespace
}  // namespace game
