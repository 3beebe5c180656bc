/*
 * Turns generated layouts into a level with a measured win rate. Each usable attempt is played in
 * two rounds: first with generous shots, whose wins set the shot limit and star scores, then at
 * that limit on the check seeds. The result nearest the planned rate is kept, one within tolerance
 * coming first and ending the search.
 */
#include "app/LevelCalibrator.h"

#include <algorithm>
#include <cmath>

#include "app/LevelGenerator.h"
#include "app/SolveCommand.h"
#include "app/Solver.h"

namespace app {

// The plan is held by reference, so it must outlive the calibrator.
LevelCalibrator::LevelCalibrator(const CampaignPlan& plan, std::string assetsDir, std::uint64_t seed)
    : plan_(plan), assetsDir_(std::move(assetsDir)), seed_(seed) {}

int LevelCalibrator::ShotsNeeded(bool won, int generous, const std::vector<int>& bulletsAfterShot) {
  if (!won || bulletsAfterShot.empty()) return 0;
  // Before the last shot the count must stay above 0; after it, 0 will do.
  int need = 1;
  // The peak along the run counts, not the end, since a later shot may leave more than an earlier
  // one: from 50, counts of 49, 48 and 50 ask for 2, 3 and 0, so 3.
  for (std::size_t t = 0; t < bulletsAfterShot.size(); ++t) {
    const int used = generous - bulletsAfterShot[t];
    need = std::max(need, t + 1 < bulletsAfterShot.size() ? used + 1 : used);
  }
  return need;
}

std::vector<int> LevelCalibrator::StarScores(std::vector<int> scores) {
  if (scores.empty()) return {100, 200, 300};
  std::sort(scores.begin(), scores.end());
  const int lowest = scores.front();
  const std::size_t quarter = static_cast<std::size_t>(std::floor(0.75 * static_cast<double>(scores.size() - 1)));
  // Scores of 1000 to 5000 in steps of 1000 give 750, 2370 and 4000. The lower bounds keep the
  // stars apart when scores are equal or tiny: a single 10 gives 10, 20 and 30.
  int one = std::max(10, lowest * 3 / 4 / 10 * 10);
  int three = std::max(scores[quarter] / 10 * 10, one + 20);
  int two = std::max((one + three) / 2 / 10 * 10, one + 10);
  if (three <= two) three = two + 10;
  return {one, two, three};
}

LevelCalibrator::Outcome LevelCalibrator::Calibrate(int level) const {
  const int index = level - 1;
  const int generous = plan_.generousShots;
  const double planned = plan_.TargetWinRate(level);
  Outcome best;
  bool haveBest = false;
  // Past the plan's attempts the layouts ease further; they are tried only
  // while no layout has been won at all.
  for (int attempt = 0; attempt < plan_.attempts + 4; ++attempt) {
    if (haveBest && attempt >= plan_.attempts) break;
    game::LevelJSON candidate = LevelGenerator::Make(plan_, level, attempt, seed_);
    candidate.steps_num = generous;
    std::vector<int> needs;
    std::vector<std::pair<int, int>> wins;  // (shots needed, score with shots to spare)
    for (int k = 0; k < plan_.calibrationSeeds; ++k) {
      const auto seed = static_cast<std::uint64_t>(plan_.calibrationFirstSeed + k);
      const SolveResult r = SolveCommand::PlayOnce(assetsDir_, index, &candidate, seed, true);
      const int need = ShotsNeeded(r.won, generous, r.bulletsAfterShot);
      if (need > 0) wins.emplace_back(need, r.score);
    }
    const int n = plan_.calibrationSeeds;
    // From the last planned attempt on, a layout with too few wins is still taken, provided it has
    // one.
    const bool lastTry = attempt + 1 >= plan_.attempts;
    // Unwinnable, or won too rarely even with shots to spare: lay it out again.
    const int enough = static_cast<int>(std::ceil(std::min(0.95, planned + 0.1) * n));
    if (wins.empty() || (static_cast<int>(wins.size()) < enough && !lastTry)) continue;
    std::sort(wins.begin(), wins.end());
    // The quota is a share of all runs, not of the wins: 0.5 over 20 runs takes the tenth cheapest
    // win. The clamp covers a last try with fewer wins than that.
    const int k = std::clamp(static_cast<int>(std::ceil(planned * n)), 1, static_cast<int>(wins.size()));
    const int limit = std::max(wins[static_cast<std::size_t>(k - 1)].first, 3);
    std::vector<int> scores;
    for (const auto& [need, score] : wins) {
      // Runs needing more than the limit would be lost, so their scores are left out; the rest
      // drop 500 for each shot the limit takes away.
      if (need <= limit) scores.push_back(score - 500 * (generous - limit));
    }
    candidate.steps_num = limit;
    candidate.target_scores = StarScores(scores);

    Outcome o;
    o.level = candidate;
    o.attempt = attempt;
    o.planned = planned;
    o.calibrationWins = static_cast<int>(wins.size());
    int checkWins = 0;
    double shotsWon = 0.0;
    double shotsPlayed = 0.0;
    for (int c = 0; c < plan_.checkSeeds; ++c) {
      const auto seed = static_cast<std::uint64_t>(plan_.checkFirstSeed + c);
      const SolveResult r = SolveCommand::PlayOnce(assetsDir_, index, &candidate, seed, true);
      shotsPlayed += r.shots;
      if (r.won) {
        ++checkWins;
        shotsWon += r.shots;
      }
    }
    o.checkRate = static_cast<double>(checkWins) / plan_.checkSeeds;
    o.meanShotsWon = checkWins > 0 ? shotsWon / checkWins : 0.0;
    o.meanShotsPlayed = shotsPlayed / plan_.checkSeeds;
    o.inBand = std::fabs(o.checkRate - planned) <= plan_.tolerance + 1e-9;
    if (!haveBest || (o.inBand && !best.inBand) ||
        (o.inBand == best.inBand && std::fabs(o.checkRate - planned) < std::fabs(best.checkRate - planned))) {
      best = o;
      haveBest = true;
    }
    if (o.inBand) break;
  }
  if (!haveBest) {
    // No layout the bot could win: reported, never passed off as calibrated.
    best.level = LevelGenerator::Make(plan_, level, 0, seed_);
    best.level.target_scores = StarScores({});
    best.planned = planned;
    // The check figures keep their defaults, and -1 tells this result from a calibrated one.
    best.attempt = -1;
  }
  return best;
}

}  // namespace app
