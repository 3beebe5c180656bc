#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// The designer's plan of the campaign, read from assets/campaign.json: per
// band of levels the goals, grid height, colours, special kinds and the
// bot's win rate to aim for, the wave that rises and falls over it, and
// which level introduces which kind. Level numbers here are the players'
// (1 is the first).
struct CampaignPlan {
  struct Range {
    int low = 0;
    int high = 0;
  };
  struct Band {
    int from = 1;
    int to = 1;
    std::string name;
    std::vector<std::string> goals;  // "dog", "diamond" or "rotate", in turn level by level
    Range rows;                      // grid height
    Range colours;
    Range specials;                  // special bubbles besides the dogs
    Range dogs;                      // dogs to free, or diamonds to uncover on a diamond level
    double cluster = 0.5;            // chance a bubble takes a neighbour's colour
    std::vector<std::string> kinds;  // special kinds that may appear (once introduced)
    double winRate = 0.8;
  };
  struct Introduction {
    int level = 0;
    std::string kind;
  };
  struct Gentle {
    int level = 0;
    std::string why;
  };

  std::uint64_t seed = 1;
  int calibrationFirstSeed = 1;
  int calibrationSeeds = 20;
  int checkFirstSeed = 1001;
  int checkSeeds = 20;
  int generousShots = 70;
  int attempts = 6;
  double tolerance = 0.2;
  std::vector<double> wave;  // added to a band's win rate, level after level
  std::vector<Band> bands;
  std::vector<Introduction> introductions;
  std::vector<Gentle> gentle;

  // Reads a plan's text; on failure the reason is in error.
  static std::optional<CampaignPlan> Parse(const std::string& text, std::string& error);

  const Band* BandOf(int level) const;
  // The kind the level introduces, if it does.
  const Introduction* IntroducedAt(int level) const;
  // The level a kind is introduced at, or 0 when it is not in the list.
  int IntroductionOf(const std::string& kind) const;
  bool IsGentle(int level) const;
  // The win rate the bot should reach on a level: its band's, moved by the
  // wave, higher on gentle levels and on introductions.
  double TargetWinRate(int level) const;
  // Where a level stands in its wave, from 0 (a breather) to 1 (the peak).
  double Hardness(int level) const;
};

}  // namespace app
