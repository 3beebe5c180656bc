/*
 * Takes a score text from its showing to its return to the pool. Setup stores the font and the
 * number and activates the node, Pop plays the animation, and OnEndAnimation hides the node and
 * hands the text to UiManager. Game_Over takes that same exit early.
 */
#include "game/ui/ScoreBubble.h"

#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/GameDatas.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiText.h"

namespace game {

void ScoreBubble::OnCreate() {
  fonts = GameDatas::Instance().scoreBubbleFonts;
  EventDispatcherExtension::AddListener(EventID::Game_Over, ActionCallback::Bind<&ScoreBubble::OnGameOver>(this));
  listening_ = true;
}

void ScoreBubble::OnDestroy() {
  if (listening_) {
    EventDispatcherExtension::RemoveListener(EventID::Game_Over, ActionCallback::Bind<&ScoreBubble::OnGameOver>(this));
  }
}

const ScoreFont* ScoreBubble::Font() const {
  if (fontIndex_ < 0 || fontIndex_ >= static_cast<int>(fonts.size())) return nullptr;
  return &fonts[static_cast<std::size_t>(fontIndex_)];
}

void ScoreBubble::Setup(int index, int score) {
  // With no fonts loaded the index is still 0, and Font() then returns null.
  fontIndex_ = index >= 0 && index < static_cast<int>(fonts.size()) ? index : 0;
  fontSize_ = kFontSize;
  score_ = score;
  if (scoreText != nullptr) scoreText->SetText(std::to_string(score));
  // Shown again while still up (a second Setup before the end) restarts the pop.
  if (GetNode().ActiveSelf()) {
    // The old routine must stop too, or it would hide and pool the text partway through the new
    // pop.
    StopAllRoutines();
    GetRuntime().Tweens().KillTarget(&GetNode());
    StartRoutine(Pop());
  }
  GetNode().SetActive(true);
}

void ScoreBubble::OnEnable() { StartRoutine(Pop()); }

engine::Routine ScoreBubble::Pop() {
  engine::TweenManager& tweens = GetRuntime().Tweens();
  engine::Node& node = GetNode();
  alpha_ = 1.0f;
  node.SetLocalScale({0.2f, 0.2f, 1.0f});
  tweens.Scale(node, 1.0f, kPopTime).SetEase(engine::Ease::OutBack);
  co_await engine::Seconds(kPopTime + kHoldTime);
  // Starts 0.15 + 0.35 = 0.5 seconds in and rises from wherever the text is by then.
  tweens.MoveY(node, node.Position().y + kRise, kFadeTime);
  tweens.Fade(*this, 0.0f, kFadeTime);
  co_await engine::Seconds(kFadeTime);
  OnEndAnimation();
}

void ScoreBubble::OnGameOver() {
  // A hidden text is already in the pool; ending it again would put it there twice.
  if (GetNode().ActiveSelf()) OnEndAnimation();
}

void ScoreBubble::OnEndAnimation() {
  GetRuntime().Tweens().KillTarget(&GetNode());
  GetNode().SetActive(false);
  if (auto* ui = UiManager::Instance()) ui->ReturnScoreBubbleToPool(*this);
}

}  // namespace game
