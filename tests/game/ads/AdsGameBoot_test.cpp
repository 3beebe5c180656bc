// The controller in the whole game booted headless on the shipped assets.
#include <gtest/gtest.h>

#include <string>

#include "engine/analytics/Analytics.h"
#include "game/ads/AdsController.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace game {
namespace {

// Boots one game, shows a banner and an interstitial, and returns the analytics log's text. The
// file is read while the fixture is still alive, since the game ends when this function returns.
// Without a controller it returns an empty string.
std::string RunAndReadLog(std::uint64_t seed) {
  testing_support::GameFixture game(seed, 1767225600);
  AdsController* ads = AdsController::Instance();
  EXPECT_NE(ads, nullptr);
  if (ads == nullptr) return {};
  game.Step(120);
  EXPECT_TRUE(ads->IsAnalyticsReady());
  EXPECT_TRUE(ads->IsRewardVideoAvailable());
  EXPECT_TRUE(AdsController::IsFullAdsAvailable());
  EXPECT_TRUE(ads->IsBannerAvailable());
  ads->ShowBanner();
  ads->ShowInterstitialAd(nullptr, nullptr);
  game.Step(400);
  return testing_support::ReadFile(ads->GetAnalytics()->FilePath());
}

TEST(AdsGameBootTest, TheGameStartsTheControllerAndAHeadlessRunRepeatsExactly) {
  const std::string first = RunAndReadLog(5);
  const std::string again = RunAndReadLog(5);
  // Searching backwards from position 0 can match only at the start, so app_open has to be the
  // very first line.
  EXPECT_EQ(first.rfind("{\"time\":1767225600,\"event\":\"app_open\",\"params\":{}}\n", 0), 0u) << first;
  EXPECT_NE(first.find("\"adunitid\":\"Full\""), std::string::npos) << first;
  EXPECT_NE(first.find("\"adunitid\":\"Banner\""), std::string::npos) << first;
  // Both runs share a seed and a start time, so a dependence on the wall clock or on unseeded
  // randomness shows up here.
  EXPECT_EQ(first, again);
}

}  // namespace
}  // namespace game
