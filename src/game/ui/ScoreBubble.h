#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Fadable.h"
#include "game/audio/ScoreFont.h"

namespace game {

class UiText;

// A floating score ("20", "50", "500") over a bubble that went: it pops up,
// drifts up and fades, then goes back to the UI manager's pool. A lost level
// takes every shown score away at once.
class ScoreBubble : public engine::Component, public engine::Fadable {
 public:
  static constexpr int kFontSize = 60;
  // The pop: up to full size, a rest, then a drift up while fading out.
  static constexpr float kPopTime = 0.15f;
  static constexpr float kHoldTime = 0.35f;
  static constexpr float kFadeTime = 0.3f;
  static constexpr float kRise = 0.35f;

  UiText* scoreText = nullptr;
  // Taken from the game's data at creation: [0] the fallback, [1..7] the colours.
  std::vector<ScoreFont> fonts;

  // Shows score in font `index` (clamped to the fonts there are).
  void Setup(int index, int score);
  // The end of the pop: hide and go back to the pool.
  void OnEndAnimation();

  int FontIndex() const { return fontIndex_; }
  // The number shown.
  int Score() const { return score_; }
  const ScoreFont* Font() const;
  int FontSize() const { return fontSize_; }

  float Alpha() const override { return alpha_; }
  void SetAlpha(float alpha) override { alpha_ = alpha; }
  const void* TweenTarget() const override { return &GetNode(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine Pop();
  void OnGameOver();

  int fontIndex_ = 0;
  int score_ = 0;
  int fontSize_ = kFontSize;
  float alpha_ = 1.0f;
  bool listening_ = false;
};

}  // namespace game
