/*
 * Runs the title scene: a routine lifts the cover after a delay, then starts the banner and music,
 * and Click_Play ends both before it opens the main scene.
 */
#include "game/ui/LoadingMenu.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/AdsController.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/scenes/MainScene.h"

namespace game {

void LoadingMenu::OnStart() { StartRoutine(ShowTitle()); }

engine::Routine LoadingMenu::ShowTitle() {
  co_await engine::Seconds(kCoverTime);
  if (loading != nullptr) loading->GetNode().SetActive(false);
  if (auto* ads = AdsController::ExistingInstance()) ads->ShowBanner();
  if (auto* sound = SoundManager::Instance()) sound->PlayWorldMapClip(1.0f);
}

void LoadingMenu::Click_Play() {
  if (auto* ads = AdsController::ExistingInstance()) ads->HideBanner();
  if (auto* sound = SoundManager::Instance()) sound->StopAll();
  engine::Runtime& runtime = GetRuntime();
  if (loading == nullptr) {
    runtime.LoadScene(Constants::SceneMainMenu);
    return;
  }
  engine::Node& cover = loading->GetNode();
  // The alpha is cleared before the cover is activated, so it cannot flash at full strength before
  // the fade.
  loading->SetAlpha(0.0f);
  if (cover.ChildCount() > 2) cover.Child(2).SetActive(false);
  cover.SetActive(true);
  // The scene loads when the fade completes; the callback holds the runtime, not this component.
  runtime.Tweens().Fade(*loading, 1.0f, kFadeTime).OnComplete([&runtime] {
    runtime.LoadScene(Constants::SceneMainMenu);
  });
}

}  // namespace game
