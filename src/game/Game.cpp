#include "game/Game.h"

#include "engine/runtime/Runtime.h"
#include "game/BuildSettings.h"
#include "game/core/Constants.h"

namespace game {

Game::Game(engine::Runtime& runtime) : runtime_(runtime) {
  // The title scene and the main scene; their content comes with the screens.
  runtime_.RegisterScene(kLoadingScene, [](engine::Runtime&) {});
  runtime_.RegisterScene(Constants::SceneMainMenu, [](engine::Runtime&) {});
}

Game::~Game() = default;

std::string Game::DefaultAssetsDir() { return build::kAssetsDir; }

void Game::Start() { runtime_.LoadScene(kLoadingScene); }

void Game::Quit() { runtime_.Store().Save(); }

}  // namespace game
