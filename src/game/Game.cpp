#include "game/Game.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/BuildSettings.h"
#include "game/ads/AdsController.h"
#include "game/ads/HouseAdView.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/level/Gameplay.h"
#include "game/render/GameRenderer.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/TitleScene.h"

namespace game {

namespace {

// Every scene brings the objects that live for the whole run; a copy made by
// a later scene finds the first one alive and removes itself.
void CreatePersistentObjects(engine::Runtime& runtime) {
  runtime.CreateNode(Gameplay::kNodeName).AddComponent<Gameplay>();
  runtime.CreateNode(AdsController::kNodeName).AddComponent<AdsController>();
  runtime.CreateNode(SoundManager::kNodeName).AddComponent<SoundManager>();
}

}  // namespace

Game::Game(engine::Runtime& runtime, std::optional<std::time_t> deviceTimeFixedAt)
    : runtime_(runtime), services_(deviceTimeFixedAt) {
  // The game's tweens move at an even pace unless they ask for an ease: the
  // shot must fly as fast as the preview says, or air bubbles pop early.
  runtime_.Tweens().SetDefaultEase(engine::Ease::Linear);
  // The title scene and the main scene.
  runtime_.RegisterScene(kLoadingScene, [this](engine::Runtime& scene) {
    CreatePersistentObjects(scene);
    TitleScene::Build(scene);
    GiveArt(scene);
    HouseAdView::AddTo(scene, GameRenderer::kCanvasRoot);
  });
  runtime_.RegisterScene(Constants::SceneMainMenu, [this](engine::Runtime& scene) {
    CreatePersistentObjects(scene);
    MainScene::Build(scene);
    GiveArt(scene);
    GameRenderer::DecorateMainScene(scene);
    HouseAdView::AddTo(scene, GameRenderer::kCanvasRoot);
  });
}

Game::~Game() { runtime_.DestroyAllNodes(); }

std::string Game::DefaultAssetsDir() { return build::kAssetsDir; }

void Game::SetArt(const engine::TextureAtlas* art) {
  art_ = art;
  GiveArt(runtime_);
}

void Game::GiveArt(engine::Runtime& scene) const {
  // Pictures that take their own size (SetNativeSize) measure it in the
  // canvas's art; without it they keep the size the layout gave them.
  engine::Node* root = scene.FindRoot(GameRenderer::kCanvasRoot);
  engine::Canvas* canvas = root != nullptr && !root->IsDestroyed() ? root->GetComponent<engine::Canvas>() : nullptr;
  if (canvas != nullptr) canvas->SetAtlas(art_);
}

void Game::Start() { runtime_.LoadScene(kLoadingScene); }

bool Game::QuitRequested() const { return quitRequested_ || runtime_.App().QuitRequested(); }

void Game::Quit() { runtime_.Store().Save(); }

}  // namespace game
