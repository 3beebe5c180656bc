/*
 * Turns the plan's JSON text into a CampaignPlan and answers questions about single levels from
 * it. Parse fills a plan and then checks it, giving back either a whole plan or no plan and a
 * reason. The lookups walk the lists in the order the plan gives them, so the first match wins.
 * TargetWinRate and Hardness index the wave by level and rely on Parse having refused an empty
 * one.
 */
#include "app/CampaignPlan.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace app {
namespace {

using nlohmann::json;

// Reads a two-number array such as [3, 8] as low 3, high 8. A missing key or a short array throws,
// which Parse catches; elements past the second are ignored.
CampaignPlan::Range ReadRange(const json& j, const char* key) {
  const json& r = j.at(key);
  return {r.at(0).get<int>(), r.at(1).get<int>()};
}

}  // namespace

std::optional<CampaignPlan> CampaignPlan::Parse(const std::string& text, std::string& error) {
  CampaignPlan plan;
  // Fields read with at() are required and throw when missing, while those read with value() fall
  // back to a default. One catch turns every such failure, malformed JSON included, into the error
  // text.
  try {
    const json j = json::parse(text);
    plan.seed = j.value("seed", std::uint64_t{1});
    plan.calibrationFirstSeed = j.at("calibration_seeds").at("first").get<int>();
    plan.calibrationSeeds = j.at("calibration_seeds").at("count").get<int>();
    plan.checkFirstSeed = j.at("check_seeds").at("first").get<int>();
    plan.checkSeeds = j.at("check_seeds").at("count").get<int>();
    plan.generousShots = j.at("generous_shots").get<int>();
    plan.attempts = j.value("attempts", 6);
    plan.tolerance = j.at("tolerance").get<double>();
    plan.wave = j.at("wave").get<std::vector<double>>();
    for (const json& b : j.at("bands")) {
      Band band;
      band.from = b.at("from").get<int>();
      band.to = b.at("to").get<int>();
      band.name = b.value("name", std::string());
      band.goals = b.at("goals").get<std::vector<std::string>>();
      band.rows = ReadRange(b, "rows");
      band.colours = ReadRange(b, "colours");
      band.specials = ReadRange(b, "specials");
      band.dogs = ReadRange(b, "dogs");
      band.cluster = b.at("cluster").get<double>();
      band.kinds = b.at("kinds").get<std::vector<std::string>>();
      band.winRate = b.at("win_rate").get<double>();
      plan.bands.push_back(std::move(band));
    }
    for (const json& i : j.at("introduce")) {
      plan.introductions.push_back({i.at("level").get<int>(), i.at("kind").get<std::string>()});
    }
    for (const json& g : j.at("gentle")) {
      plan.gentle.push_back({g.at("level").get<int>(), g.value("why", std::string())});
    }
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  // The wave must not be empty because its size is the divisor in TargetWinRate and Hardness.
  if (plan.bands.empty() || plan.wave.empty()) {
    error = "the plan needs bands and a wave";
    return std::nullopt;
  }
  if (plan.calibrationSeeds < 1 || plan.checkSeeds < 1 || plan.generousShots < 5 || plan.attempts < 1) {
    error = "the plan's seed counts, generous shots and attempts must be positive";
    return std::nullopt;
  }
  for (const Band& b : plan.bands) {
    // Only the order and outer bounds of ranges are checked: 2 to 7 colours, at least one row and
    // one dog.
    if (b.goals.empty() || b.rows.low < 1 || b.rows.high < b.rows.low || b.colours.low < 2 || b.colours.high > 7 ||
        b.colours.high < b.colours.low || b.dogs.low < 1 || b.dogs.high < b.dogs.low ||
        b.specials.high < b.specials.low) {
      error = "band \"" + b.name + "\" has a range out of order or out of bounds";
      return std::nullopt;
    }
  }
  return plan;
}

const CampaignPlan::Band* CampaignPlan::BandOf(int level) const {
  // Both ends of a band belong to it. Where bands overlap the earlier one wins, and a level in a
  // gap gets null.
  for (const Band& b : bands) {
    if (level >= b.from && level <= b.to) return &b;
  }
  return nullptr;
}

const CampaignPlan::Introduction* CampaignPlan::IntroducedAt(int level) const {
  for (const Introduction& i : introductions) {
    if (i.level == level) return &i;
  }
  return nullptr;
}

int CampaignPlan::IntroductionOf(const std::string& kind) const {
  for (const Introduction& i : introductions) {
    if (i.kind == kind) return i.level;
  }
  return 0;
}

bool CampaignPlan::IsGentle(int level) const {
  return std::any_of(gentle.begin(), gentle.end(), [&](const Gentle& g) { return g.level == level; });
}

double CampaignPlan::Hardness(int level) const {
  // The wave's offsets run from easy (high win rate) to hard (low).
  const double offset = wave[static_cast<std::size_t>(level - 1) % wave.size()];
  const auto [lo, hi] = std::minmax_element(wave.begin(), wave.end());
  // A flat wave would divide by zero below, so each level counts as middling.
  if (*hi - *lo < 1e-9) return 0.5;
  // With offsets 0.1, 0 and -0.1, levels 1, 2 and 3 give 0, 0.5 and 1.
  return (*hi - offset) / (*hi - *lo);
}

double CampaignPlan::TargetWinRate(int level) const {
  const Band* band = BandOf(level);
  double rate = band != nullptr ? band->winRate : 0.8;
  // Gentle and introducing levels skip the wave: a band rate of 0.7 gives 0.9, and 0.9 gives 0.95
  // after the cap.
  if (IsGentle(level) || IntroducedAt(level) != nullptr) return std::clamp(std::max(rate + 0.1, 0.9), 0.3, 0.95);
  rate += wave[static_cast<std::size_t>(level - 1) % wave.size()];
  return std::clamp(rate, 0.3, 0.95);
}

}  // namespace app
