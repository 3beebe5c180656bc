// Reading the local network's settings from JSON: every field, and the
// clear refusal of a wrong one.
#include "engine/ads/LocalAdSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace engine {
namespace {

using testing_support::LogCapture;

// The log capture is made before FromJson and must stay empty, so a document that is fully valid
// may not cause even a warning. The nested sections are partly filled on purpose: "rewarded" has
// no closableAfterSeconds and "appOpen" no paidValueMicros, which checks that one absent field
// does not reset or refuse its section.
TEST(LocalAdSettingsTest, EveryFieldIsRead) {
  const auto doc = nlohmann::json::parse(R"({
    "seed": 99, "initLatencySeconds": 0.25, "loadLatencyMinSeconds": 1, "loadLatencyMaxSeconds": 2.5,
    "fillRate": 0.75, "loadFailureRate": 0.1, "openFailureRate": 0.2,
    "banner": {"paidValueMicros": 10},
    "interstitial": {"paidValueMicros": 20, "durationSeconds": 6, "closableAfterSeconds": 4},
    "rewarded": {"paidValueMicros": 30, "durationSeconds": 20},
    "appOpen": {"closableAfterSeconds": 1},
    "precision": "Precise", "currencyCode": "EUR", "adapterClassName": "Ours",
    "headlines": ["a", "b"], "rewardType": "coins", "rewardAmount": 5
  })");
  LogCapture log;
  const auto s = LocalAdSettings::FromJson(doc);
  ASSERT_TRUE(s);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(s->seed, 99u);
  EXPECT_FLOAT_EQ(s->initLatencySeconds, 0.25f);
  EXPECT_FLOAT_EQ(s->loadLatencyMinSeconds, 1.0f);
  EXPECT_FLOAT_EQ(s->loadLatencyMaxSeconds, 2.5f);
  EXPECT_FLOAT_EQ(s->fillRate, 0.75f);
  EXPECT_FLOAT_EQ(s->loadFailureRate, 0.1f);
  EXPECT_FLOAT_EQ(s->openFailureRate, 0.2f);
  EXPECT_EQ(s->banner.paidValueMicros, 10);
  // Read through For to check that the lookup by kind leads to the same section as the member used
  // on the next lines.
  EXPECT_EQ(s->For(AdKind::Interstitial).paidValueMicros, 20);
  EXPECT_FLOAT_EQ(s->interstitial.durationSeconds, 6.0f);
  EXPECT_FLOAT_EQ(s->interstitial.closableAfterSeconds, 4.0f);
  EXPECT_EQ(s->rewarded.paidValueMicros, 30);
  EXPECT_FLOAT_EQ(s->rewarded.durationSeconds, 20.0f);
  EXPECT_FLOAT_EQ(s->rewarded.closableAfterSeconds, 0.0f) << "an absent field keeps its default";
  // Compared with a freshly built object and not a number, so this line holds if the default
  // changes.
  EXPECT_EQ(s->appOpen.paidValueMicros, LocalAdSettings{}.appOpen.paidValueMicros);
  EXPECT_FLOAT_EQ(s->appOpen.closableAfterSeconds, 1.0f);
  EXPECT_EQ(s->precision, AdValuePrecision::Precise);
  EXPECT_EQ(s->currencyCode, "EUR");
  EXPECT_EQ(s->adapterClassName, "Ours");
  EXPECT_EQ(s->headlines, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(s->rewardType, "coins");
  EXPECT_EQ(s->rewardAmount, 5);
}

TEST(LocalAdSettingsTest, AnEmptyObjectGivesTheDefaults) {
  const auto s = LocalAdSettings::FromJson(nlohmann::json::object());
  ASSERT_TRUE(s);
  const LocalAdSettings d;
  EXPECT_EQ(s->seed, d.seed);
  // The three rates are written out, unlike the seed and headlines: ads must always fill and never
  // fail unless the settings say otherwise.
  EXPECT_FLOAT_EQ(s->fillRate, 1.0f);
  EXPECT_FLOAT_EQ(s->loadFailureRate, 0.0f);
  EXPECT_FLOAT_EQ(s->openFailureRate, 0.0f);
  EXPECT_EQ(s->headlines, d.headlines);
}

TEST(LocalAdSettingsTest, AWrongFieldIsRefusedWithALineNamingIt) {
  struct Case {
    const char* json;
    // Text that the log line must contain. Field names are looked for with their quotes, and
    // nested ones as "section.field".
    const char* field;
  };
  // Each text is valid JSON, because parse would throw otherwise, and has one fault. When the
  // minimum latency is above the maximum, as with 2 and 1, the maximum is the one named; 1e9 is
  // refused for being too large by itself. One bad entry in "headlines" refuses the whole list.
  const std::vector<Case> cases = {
      {R"([])", "not a JSON object"},
      {R"({"seed": -1})", "\"seed\""},
      {R"({"seed": "x"})", "\"seed\""},
      {R"({"fillRate": 1.5})", "\"fillRate\""},
      {R"({"loadFailureRate": -0.1})", "\"loadFailureRate\""},
      {R"({"openFailureRate": "all"})", "\"openFailureRate\""},
      {R"({"initLatencySeconds": -1})", "\"initLatencySeconds\""},
      {R"({"loadLatencyMinSeconds": 2, "loadLatencyMaxSeconds": 1})", "\"loadLatencyMaxSeconds\""},
      {R"({"loadLatencyMaxSeconds": 1e9})", "\"loadLatencyMaxSeconds\""},
      {R"({"banner": 3})", "\"banner\""},
      {R"({"interstitial": {"paidValueMicros": -5}})", "\"interstitial.paidValueMicros\""},
      {R"({"rewarded": {"paidValueMicros": 1.5}})", "\"rewarded.paidValueMicros\""},
      {R"({"appOpen": {"durationSeconds": true}})", "\"appOpen.durationSeconds\""},
      {R"({"precision": "Exact"})", "\"precision\""},
      {R"({"headlines": []})", "\"headlines\""},
      {R"({"headlines": ["a", 2]})", "\"headlines\""},
      {R"({"rewardAmount": -1})", "\"rewardAmount\""},
      {R"({"currencyCode": 5})", "\"currencyCode\""},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that the count of one line below belongs to this document
    // alone.
    LogCapture log;
    EXPECT_FALSE(LocalAdSettings::FromJson(nlohmann::json::parse(c.json))) << c.json;
    // Exactly one line: a refusal is neither silent nor reported twice. The ASSERT also protects
    // the access to Lines()[0] that follows.
    ASSERT_EQ(log.Lines().size(), 1u) << c.json;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(c.field), std::string::npos) << log.Lines()[0].text;
  }
}

}  // namespace
}  // namespace engine
