#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ads/AdKind.h"
#include "engine/ads/AdValuePrecision.h"

namespace engine {

// How the local ad network behaves. The defaults fill every request quickly
// and never fail, so ads are available out of the box; tests set each case.
struct LocalAdSettings {
  // One kind of ad: what it earns, how long its countdown runs and when its
  // close button appears (seconds after it opened).
  struct KindSettings {
    std::int64_t paidValueMicros = 0;
    float durationSeconds = 0.0f;
    float closableAfterSeconds = 0.0f;
  };

  // 0: a seed is drawn from the runtime's random source, so a run's seed
  // still fixes everything.
  std::uint64_t seed = 0;
  float initLatencySeconds = 0.1f;
  // Each load takes a time drawn between the two.
  float loadLatencyMinSeconds = 0.5f;
  float loadLatencyMaxSeconds = 0.5f;
  // Share of loads that get an ad (the rest: no fill).
  float fillRate = 1.0f;
  // Share of loads that fail with a network error, drawn before the fill.
  float loadFailureRate = 0.0f;
  // The first loads of each kind that fail with a network error whatever the
  // draws say, as a network that is down at start and comes back.
  int failFirstLoads = 0;
  // Share of shows that fail to open.
  float openFailureRate = 0.0f;
  KindSettings banner{1500, 0.0f, 0.0f};
  KindSettings interstitial{12000, 5.0f, 5.0f};
  // Closable at once; closing before the end forfeits the reward.
  KindSettings rewarded{25000, 15.0f, 0.0f};
  KindSettings appOpen{8000, 3.0f, 0.0f};
  AdValuePrecision precision = AdValuePrecision::Estimated;
  std::string currencyCode = "USD";
  // The adapter name every response carries.
  std::string adapterClassName = "LocalHouseAdsAdapter";
  // What the house ads say; one is drawn per load.
  std::vector<std::string> headlines = {"House ad"};
  // The reward of rewarded ads.
  std::string rewardType = "reward";
  int rewardAmount = 1;

  const KindSettings& For(AdKind kind) const;

  // The settings in a JSON object; absent fields keep their defaults. Nothing,
  // with one log line naming the field, when a field has the wrong type or
  // is out of range.
  static std::optional<LocalAdSettings> FromJson(const nlohmann::json& doc);
  static AdValuePrecision PrecisionFromName(const std::string& name, bool& known);
};

}  // namespace engine
