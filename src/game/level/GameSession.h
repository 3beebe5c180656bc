#pragma once

#include "game/level/GameRule.h"
#include "game/level/LevelJSON.h"

namespace game {

// The state of one attempt at a level. One object for the whole run; each
// StartSession overwrites it.
class GameSession {
 public:
  void StartSession(const LevelJSON& gameLevel, bool isActiveTwoSubBullet, bool isAddMoreBubble);

  int GetStarCount() const { return rule_.GetStarCount(score_); }
  void UpdateScore(int bubblesSweepCount, int bubblesFallCount);
  void UpdateEndBallScore(int endBall);
  void ReduceBullet();
  void AddBullet(int bullet);
  // Resumes a level lost for lack of shots, after the player watched an ad.
  void Continue();
  void EndSession(bool isWin);

  const GameRule& Rule() const { return rule_; }
  const LevelJSON& GameLevelJson() const { return gameLevelJson_; }
  int Level() const { return level_; }
  int BulletCount() const { return bulletCount_; }
  int Score() const { return score_; }
  bool IsEndGame() const { return isEndGame_; }
  bool IsOutOfBubbleSecondTime() const { return isOutOfBubbleSecondTime_; }
  bool IsActiveTwoSubBullet() const { return isActiveTwoSubBullet_; }
  bool IsAddMoreBubble() const { return isAddMoreBubble_; }

 private:
  GameRule rule_;
  LevelJSON gameLevelJson_;
  int level_ = 0;
  int bulletCount_ = 0;
  int score_ = 0;
  bool isEndGame_ = false;
  bool isOutOfBubbleSecondTime_ = false;
  bool isActiveTwoSubBullet_ = false;
  bool isAddMoreBubble_ = false;
};

}  // namespace game
