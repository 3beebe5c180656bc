/*
 * Picks the asset and art folders at each call, an environment variable winning over the game's
 * default.
 */
#include "app/GameFolders.h"

#include <cstdlib>

#include "game/Game.h"
#include "game/render/GameRenderer.h"

namespace app {
namespace {

std::string FromEnvironment(const char* name, std::string fallback) {
  const char* env = std::getenv(name);
  // A variable set but empty counts as unset, so the fallback stands.
  return env != nullptr && env[0] != '\0' ? std::string(env) : fallback;
}

}  // namespace

std::string GameFolders::Assets() { return FromEnvironment("MORVELINTA_ASSETS", game::Game::DefaultAssetsDir()); }

std::string GameFolders::Art() { return FromEnvironment("MORVELINTA_ART", game::GameRenderer::DefaultArtDir()); }

}  // namespace app
