/*
 * Turns the ad settings asset, a JSON text, into an AdsSettings value. Load finds and reads the
 * text and hands it to Parse; the step that fails logs its own reason through Reject, and Load
 * then answers with default settings rather than an error.
 */
#include "game/ads/AdsSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"

namespace game {
namespace {

constexpr const char* kTag = "AdsController";

void Reject(const std::string& why) {
  engine::Log::Error(
      kTag, "asset \"" + std::string(AdsSettings::kResourcePath) + "\" " + why + "; no ad unit ids, so no ads");
}

// True means carry on, and that includes an absent field, which leaves out at its default. A value
// such as 42 or null is present but not a string, so it is logged and refused.
bool ReadText(const nlohmann::json& doc, const char* name, std::string& out) {
  const auto it = doc.find(name);
  if (it == doc.end()) return true;
  if (!it->is_string()) {
    Reject(std::string("has a field \"") + name + "\" that is not a string");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

AdsSettings AdsSettings::Load(const engine::Resources& resources) {
  if (!resources.Exists(kResourcePath)) {
    Reject("is missing");
    return {};
  }
  const std::optional<std::string> text = resources.LoadText(kResourcePath);
  if (!text) {
    Reject("cannot be read");
    return {};
  }
  return Parse(*text).value_or(AdsSettings{});
}

std::optional<AdsSettings> AdsSettings::Parse(std::string_view text) {
  // The final false turns exceptions off, so broken text comes back as a discarded value.
  const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    Reject("is not valid JSON");
    return std::nullopt;
  }
  if (!doc.is_object()) {
    Reject("is not a JSON object");
    return std::nullopt;
  }
  AdsSettings s;
  // The chain stops at the first bad field, so only one line is logged, and ids already read are
  // dropped with s.
  if (!ReadText(doc, "AppIdAndroid", s.AppIdAndroid) || !ReadText(doc, "BannerIdAndroid", s.BannerIdAndroid) ||
      !ReadText(doc, "InterstitialIdAndroid", s.InterstitialIdAndroid) ||
      !ReadText(doc, "RewardVideoIdAndroid", s.RewardVideoIdAndroid) || !ReadText(doc, "OpenAdsID", s.OpenAdsID) ||
      !ReadText(doc, "RewardedKeyword", s.RewardedKeyword)) {
    return std::nullopt;
  }
  const auto network = doc.find("LocalNetwork");
  if (network != doc.end()) {
    // A bad network block has been logged; the ids still stand.
    if (std::optional<engine::LocalAdSettings> local = engine::LocalAdSettings::FromJson(*network)) {
      s.LocalNetwork = std::move(*local);
    }
  }
  return s;
}

}  // namespace game
