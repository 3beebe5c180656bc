#pragma once

namespace game {

// The saved result of one level.
struct LevelInformation {
  int BestScore = 0;
  int StarPass = -1;  // stars won with the best score; -1: never won

  void Setup(int bestScore, int starPass) {
    BestScore = bestScore;
    StarPass = starPass;
  }
  bool operator==(const LevelInformation&) const = default;
};

}  // namespace game
