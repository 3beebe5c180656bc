/*
 * Reads the local network's settings from a JSON object, all or nothing. Reading starts from the
 * defaults, and each key that is present is checked before it replaces its field; a missing key
 * keeps the default and an unknown one is ignored. The first bad value is logged and ends the
 * reading with no settings at all, so a caller never gets a half-read set.
 */
#include "engine/ads/LocalAdSettings.h"

#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "Ads";

// Only logs; the caller still has to give up by returning false or nullopt.
void Reject(const std::string& field, const std::string& why) {
  Log::Error(kTag, "local ad network setting \"" + field + "\" " + why + "; using the defaults");
}

// True also when the key is missing, with out left as it was. The type is tested first, because
// the JSON library throws when a non-number is read as a double. The prefix serves only the
// message, as in "rewarded.durationSeconds".
bool ReadSeconds(const nlohmann::json& doc, const std::string& prefix, const char* name, float& out) {
  const auto it = doc.find(name);
  if (it == doc.end()) return true;
  // A day is far beyond any latency or countdown; more is a typo.
  if (!it->is_number() || it->get<double>() < 0.0 || it->get<double>() > 86400.0) {
    Reject(prefix + name, "is not a number of seconds between 0 and 86400");
    return false;
  }
  out = it->get<float>();
  return true;
}

// Both ends are allowed: 0 and 1 are how a test asks for never and for every time.
bool ReadRate(const nlohmann::json& doc, const char* name, float& out) {
  const auto it = doc.find(name);
  if (it == doc.end()) return true;
  if (!it->is_number() || it->get<double>() < 0.0 || it->get<double>() > 1.0) {
    Reject(name, "is not a share between 0 and 1");
    return false;
  }
  out = it->get<float>();
  return true;
}

// An empty string is accepted; only the type is checked.
bool ReadText(const nlohmann::json& doc, const char* name, std::string& out) {
  const auto it = doc.find(name);
  if (it == doc.end()) return true;
  if (!it->is_string()) {
    Reject(name, "is not a string");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// May have changed some fields of out when it returns false, so the caller must then drop the
// whole settings object, as FromJson does.
bool ReadKind(const nlohmann::json& doc, const char* name, LocalAdSettings::KindSettings& out) {
  const auto it = doc.find(name);
  if (it == doc.end()) return true;
  if (!it->is_object()) {
    Reject(name, "is not an object");
    return false;
  }
  const std::string prefix = std::string(name) + ".";
  const auto paid = it->find("paidValueMicros");
  if (paid != it->end()) {
    // A number such as 2.0 is refused, since the library keeps it as floating point. One above the
    // signed range, such as 9223372036854775808, is held as unsigned and is caught before it would
    // be converted to a negative value.
    if (!paid->is_number_integer() ||
        (paid->is_number_unsigned() &&
         paid->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) ||
        paid->get<std::int64_t>() < 0) {
      Reject(prefix + "paidValueMicros", "is not a whole number of at least 0");
      return false;
    }
    out.paidValueMicros = paid->get<std::int64_t>();
  }
  // Stops at the first failure, so only one error is logged.
  return ReadSeconds(*it, prefix, "durationSeconds", out.durationSeconds) &&
         ReadSeconds(*it, prefix, "closableAfterSeconds", out.closableAfterSeconds);
}

}  // namespace

// The reference points into this object and lasts only as long as it does.
const LocalAdSettings::KindSettings& LocalAdSettings::For(AdKind kind) const {
  switch (kind) {
    case AdKind::Banner: return banner;
    case AdKind::Interstitial: return interstitial;
    case AdKind::Rewarded: return rewarded;
    case AdKind::AppOpen: return appOpen;
  }
  // Reached only by a value outside the enum.
  return banner;
}

// The match is exact, including case. The flag is needed because the name "Unknown" and an
// unrecognised name both return Unknown: known is true for the first, false for the second.
AdValuePrecision LocalAdSettings::PrecisionFromName(const std::string& name, bool& known) {
  known = true;
  for (const AdValuePrecision p : {AdValuePrecision::Unknown, AdValuePrecision::Estimated,
                                   AdValuePrecision::PublisherProvided, AdValuePrecision::Precise}) {
    if (name == AdValuePrecisionName(p)) return p;
  }
  known = false;
  return AdValuePrecision::Unknown;
}

std::optional<LocalAdSettings> LocalAdSettings::FromJson(const nlohmann::json& doc) {
  if (!doc.is_object()) {
    Log::Error(kTag, "local ad network settings are not a JSON object; using the defaults");
    return std::nullopt;
  }
  LocalAdSettings s;
  const auto seed = doc.find("seed");
  if (seed != doc.end()) {
    // Parsed non-negative numbers are held as unsigned, while a document built in code may hold
    // them as signed, so both forms are accepted. A 0 is valid and leaves the choice of seed to
    // the network.
    if (!seed->is_number_unsigned() && !(seed->is_number_integer() && seed->get<std::int64_t>() >= 0)) {
      Reject("seed", "is not a whole number of at least 0");
      return std::nullopt;
    }
    s.seed = seed->get<std::uint64_t>();
  }
  // Evaluated left to right up to the first failure, so a document with several mistakes reports
  // one at a time.
  if (!ReadSeconds(doc, "", "initLatencySeconds", s.initLatencySeconds) ||
      !ReadSeconds(doc, "", "loadLatencyMinSeconds", s.loadLatencyMinSeconds) ||
      !ReadSeconds(doc, "", "loadLatencyMaxSeconds", s.loadLatencyMaxSeconds) ||
      !ReadRate(doc, "fillRate", s.fillRate) || !ReadRate(doc, "loadFailureRate", s.loadFailureRate) ||
      !ReadRate(doc, "openFailureRate", s.openFailureRate) || !ReadKind(doc, "banner", s.banner) ||
      !ReadKind(doc, "interstitial", s.interstitial) || !ReadKind(doc, "rewarded", s.rewarded) ||
      !ReadKind(doc, "appOpen", s.appOpen) || !ReadText(doc, "currencyCode", s.currencyCode) ||
      !ReadText(doc, "adapterClassName", s.adapterClassName) || !ReadText(doc, "rewardType", s.rewardType)) {
    return std::nullopt;
  }
  // Compared only once both are read, so a limit given alone is measured against the other's
  // default. Equal limits are accepted.
  if (s.loadLatencyMaxSeconds < s.loadLatencyMinSeconds) {
    Reject("loadLatencyMaxSeconds", "is below loadLatencyMinSeconds");
    return std::nullopt;
  }
  const auto precision = doc.find("precision");
  if (precision != doc.end()) {
    // Stays false when the value is not a string, which leads to the same refusal as an
    // unrecognised name.
    bool known = false;
    if (precision->is_string()) s.precision = PrecisionFromName(precision->get<std::string>(), known);
    if (!known) {
      Reject("precision", "is not one of Unknown, Estimated, PublisherProvided, Precise");
      return std::nullopt;
    }
  }
  const auto amount = doc.find("rewardAmount");
  if (amount != doc.end()) {
    // The upper bound keeps the value within an int: with a 32-bit int, 2147483647 is accepted and
    // 2147483648 is refused.
    if (!amount->is_number_integer() || amount->get<std::int64_t>() < 0 ||
        amount->get<std::int64_t>() > std::numeric_limits<int>::max()) {
      Reject("rewardAmount", "is not a whole number of at least 0");
      return std::nullopt;
    }
    s.rewardAmount = amount->get<int>();
  }
  const auto headlines = doc.find("headlines");
  if (headlines != doc.end()) {
    // An empty list is refused because each load picks one of the headlines.
    bool ok = headlines->is_array() && !headlines->empty();
    // Gathered aside, so one bad entry refuses the whole list. A valid list replaces the default
    // headlines rather than adding to them.
    std::vector<std::string> texts;
    if (ok) {
      for (const auto& h : *headlines) {
        if (!h.is_string()) {
          ok = false;
          break;
        }
        texts.push_back(h.get<std::string>());
      }
    }
    if (!ok) {
      Reject("headlines", "is not a non-empty list of strings");
      return std::nullopt;
    }
    s.headlines = std::move(texts);
  }
  return s;
}

}  // namespace engine
