#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace game {

// The composition root of the game: registers the scenes built in code and
// starts the first one. Windowed, headless and tests all boot through it.
class Game {
 public:
  static constexpr const char* kLoadingScene = "Loading";

  explicit Game(engine::Runtime& runtime);
  ~Game();

  static std::string DefaultAssetsDir();

  // Loads the first scene.
  void Start();
  // Saves what must survive and tears the scenes down.
  void Quit();
  // Asked by the front end or by the game itself (its quit popup).
  bool QuitRequested() const;
  void RequestQuit() { quitRequested_ = true; }

 private:
  engine::Runtime& runtime_;
  bool quitRequested_ = false;
};

}  // namespace game
