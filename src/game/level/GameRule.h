#pragma once

namespace game {

// A level's star thresholds and shot limit.
class GameRule {
 public:
  int starMeter_one = 0;
  int starMeter_two = 0;
  int starMeter_three = 0;
  int ShotLimit = 0;

  void SetData(int oneStar, int twoStar, int threeStar, int shotLimit) {
    starMeter_one = oneStar;
    starMeter_two = twoStar;
    starMeter_three = threeStar;
    ShotLimit = shotLimit;
  }

  // Compared in this order, so a score between the one- and two-star marks
  // gives 1 even if the three-star mark were lower.
  int GetStarCount(int score) const {
    if (score < starMeter_one) return 0;
    if (score < starMeter_two) return 1;
    if (score >= starMeter_three) return 3;
    return 2;
  }
};

}  // namespace game
