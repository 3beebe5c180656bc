#include "game/level/GameSession.h"

#include <algorithm>

#include "game/core/Constants.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/shooting/BubbleCannon.h"

namespace game {

void GameSession::StartSession(const LevelJSON& gameLevel, bool isActiveTwoSubBullet, bool isAddMoreBubble) {
  isOutOfBubbleSecondTime_ = false;
  gameLevelJson_ = gameLevel;
  level_ = gameLevel.id;
  // The reader guarantees three thresholds; a record made in code may not have them.
  auto threshold = [&](std::size_t i) { return i < gameLevel.target_scores.size() ? gameLevel.target_scores[i] : 0; };
  rule_.SetData(threshold(0), threshold(1), threshold(2), gameLevel.steps_num);
  score_ = 0;
  isEndGame_ = false;
  outcome_ = LevelOutcome::None;
  isResultShown_ = false;
  isActiveTwoSubBullet_ = isActiveTwoSubBullet;
  isAddMoreBubble_ = isAddMoreBubble;
  bulletCount_ = std::max(0, gameLevel.steps_num);
  EventDispatcherExtension::PostEvent(EventID::Score_Change, 0);
  EventDispatcherExtension::PostEvent(EventID::Start_New_Game, level_);
}

void GameSession::UpdateScore(int bubblesSweepCount, int bubblesFallCount) {
  score_ += Constants::SCORE_BUBBLE_SWEEP * bubblesSweepCount + Constants::SCORE_BUBBLE_FALL * bubblesFallCount;
  EventDispatcherExtension::PostEvent(EventID::Score_Change, score_);
}

void GameSession::UpdateEndBallScore(int endBall) {
  score_ += Constants::SCORE_TURN_REMAINING * endBall;
  EventDispatcherExtension::PostEvent(EventID::Score_Change, score_);
}

void GameSession::ReduceBullet() {
  if (bulletCount_ > 0) --bulletCount_;
}

void GameSession::AddBullet(int bullet) {
  bulletCount_ = std::max(0, bulletCount_ + bullet);
  // Carries the change asked for, not the new count; a listener that wants the total reads
  // BulletCount().
  EventDispatcherExtension::PostEvent(EventID::Bullet_Count_Change, bullet);
}

void GameSession::Continue() {
  isEndGame_ = false;
  // The offer to continue closes: the level has no result any more.
  outcome_ = LevelOutcome::None;
  isResultShown_ = false;
  isOutOfBubbleSecondTime_ = true;
  bulletCount_ += 10;
  // The lose routine stopped the music; the sound manager brings it back.
  EventDispatcherExtension::PostEvent(EventID::Game_Continue);
  if (auto* cannon = BubbleCannon::Instance()) cannon->GameContinue();
}

void GameSession::EndSession(LevelOutcome outcome) {
  // Ending an ended level again (leaving from the failed popup) keeps the
  // result that is on screen.
  if (!isEndGame_) isResultShown_ = false;
  isEndGame_ = true;
  outcome_ = outcome;
  if (outcome == LevelOutcome::Won) EventDispatcherExtension::PostEvent(EventID::Game_Win);
}

}  // namespace game
