#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ads/LocalAdSettings.h"

namespace engine {
class Resources;
}

namespace game {

// The build's ad settings ("AdsSettings" in the assets folder): the ads
// application id, the four ad unit ids, the keyword of rewarded requests, and
// how the local ad network behaves. Values of the publisher's account live in
// the file, never in the code.
struct AdsSettings {
  static constexpr const char* kResourcePath = "AdsSettings";

  std::string AppIdAndroid;
  std::string BannerIdAndroid;
  std::string InterstitialIdAndroid;
  std::string RewardVideoIdAndroid;
  std::string OpenAdsID;
  std::string RewardedKeyword;
  engine::LocalAdSettings LocalNetwork;

  // Reads the asset; without it (or with a broken one) the ids stay empty,
  // so every load fails and the game plays on without ads. One log line says why.
  static AdsSettings Load(const engine::Resources& resources);
  // Nothing, with one log line, when the text is not a JSON object or an id
  // is not a string. Absent fields keep their defaults; a bad local network
  // block is logged and leaves the network's defaults.
  static std::optional<AdsSettings> Parse(std::string_view text);
};

}  // namespace game
