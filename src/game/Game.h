#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "game/core/Services.h"

namespace engine {
class Runtime;
class TextureAtlas;
}  // namespace engine

namespace game {

// The composition root of the game: registers the scenes built in code and
// starts the first one. Windowed, headless and tests all boot through it.
class Game {
 public:
  static constexpr const char* kLoadingScene = "Loading";

  // The device's clock is the system's, or stopped at deviceTimeFixedAt (tests
  // and the scripted driver), as the runtime's clock is fixed or real.
  explicit Game(engine::Runtime& runtime, std::optional<std::time_t> deviceTimeFixedAt = std::nullopt);
  // Tears the scenes down while the services they use still stand.
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Services& GetServices() { return services_; }

  static std::string DefaultAssetsDir();

  // The art the interface measures its pictures in (the drawing's atlas):
  // each scene's canvas is given it as the scene is built, and the one
  // standing now at once. Null takes it away. It must outlive the scenes.
  void SetArt(const engine::TextureAtlas* art);

  // Loads the first scene.
  void Start();
  // Saves what must survive and tears the scenes down.
  void Quit();
  // Asked by the front end or by the game itself (its quit popup).
  bool QuitRequested() const;
  void RequestQuit() { quitRequested_ = true; }

 private:
  void GiveArt(engine::Runtime& scene) const;

  engine::Runtime& runtime_;
  Services services_;
  const engine::TextureAtlas* art_ = nullptr;
  bool quitRequested_ = false;
};

}  // namespace game
