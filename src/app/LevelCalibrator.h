#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/CampaignPlan.h"
#include "game/level/LevelJSON.h"

namespace app {

// Makes a level of the plan playable at the planned difficulty: the solver
// bot plays it on the calibration seeds with shots to spare, the shot limit
// is set where the bot wins at the planned rate, the star scores come from
// its winning scores, and the bot then plays the finished level on other
// seeds to measure the rate it really wins at. A layout the bot cannot win
// often enough is laid out again.
class LevelCalibrator {
 public:
  struct Outcome {
    game::LevelJSON level;
    int attempt = 0;
    double planned = 0.0;          // the win rate aimed at
    int calibrationWins = 0;       // of plan.calibrationSeeds, with shots to spare
    double checkRate = 0.0;        // won on the check seeds, at the level's shot limit
    double meanShotsWon = 0.0;     // shots used in the check seeds' wins
    double meanShotsPlayed = 0.0;  // shots fired in every check run
    bool inBand = false;           // checkRate within the plan's tolerance of planned
  };

  LevelCalibrator(const CampaignPlan& plan, std::string assetsDir, std::uint64_t seed);

  // level: as players count (1 is the first).
  Outcome Calibrate(int level) const;

  // The shot limit at which a run with shots to spare would still be won,
  // from the shots left after each of its shots; 0 for a run it lost.
  static int ShotsNeeded(bool won, int generous, const std::vector<int>& bulletsAfterShot);
  // The three star scores from the bot's winning scores: one star for every
  // win (three quarters of the lowest), three for its best quarter, two
  // halfway; rising, in tens.
  static std::vector<int> StarScores(std::vector<int> winningScores);

 private:
  const CampaignPlan& plan_;
  std::string assetsDir_;
  std::uint64_t seed_;
};

}  // namespace app
