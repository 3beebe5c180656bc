#pragma once

#include "game/level/GameRule.h"
#include "game/level/LevelJSON.h"
#include "game/level/LevelOutcome.h"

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
  // Resumes a level lost for lack of shots, after the player watched an ad:
  // the outcome goes back to None.
  void Continue();
  // Ends the level with its outcome; a win posts Game_Win. Leaving a level
  // counts as a loss.
  void EndSession(LevelOutcome outcome);
  // The level's ending (the last bubbles, the bonus shots, the wait after a
  // loss) has played out and its result is on screen. Cleared when a level
  // starts, continues or ends anew.
  void MarkResultShown() { isResultShown_ = true; }

  const GameRule& Rule() const { return rule_; }
  const LevelJSON& GameLevelJson() const { return gameLevelJson_; }
  int Level() const { return level_; }
  int BulletCount() const { return bulletCount_; }
  int Score() const { return score_; }
  bool IsEndGame() const { return isEndGame_; }
  LevelOutcome Outcome() const { return outcome_; }
  bool IsResultShown() const { return isResultShown_; }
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
  LevelOutcome outcome_ = LevelOutcome::None;
  bool isResultShown_ = false;
  bool isOutOfBubbleSecondTime_ = false;
  bool isActiveTwoSubBullet_ = false;
  bool isAddMoreBubble_ = false;
};

}  // namespace game
