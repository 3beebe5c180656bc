#pragma once

#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "game/level/LevelJSON.h"

namespace engine {
class Runtime;
}
namespace game {
class Game;
class GameplayPanel;
}  // namespace game

namespace app {

// What a window or headless run does at its start, as its command line
// asked: the title, or the main scene straight into a level (by number or
// from a file); then perhaps a booster loaded into the cannon, and the
// pointer held on an aim so its preview shows. The run calls it around
// every frame; after the scene is loaded again it starts over.
class LevelStart {
 public:
  explicit LevelStart(const Options& options);

  // Reads the --level-file, if any. False, with the reasons on stderr, when
  // it cannot be read or is not a playable level.
  bool Prepare();
  // Loads the first scene.
  void Open(engine::Runtime& runtime, game::Game& gameRoot);
  // Before a frame's step, after its events: holds the pointer on the aim.
  void BeforeFrame(engine::Runtime& runtime);
  // After a frame's step. False when the level cannot be played.
  bool AfterFrame();
  // The scene was loaded again: lets go of the pointer, and the level in
  // play (the one asked for, or one the title's Play opened) starts again
  // after the new scene's first frame.
  void Restart(engine::Runtime& runtime);

  // Starts a level as the level popup's Play does: the HUD shown, and the
  // level loaded through it (straight into the gameplay when there is no HUD).
  static bool PlayLevel(int level);
  static void PlayLevel(const game::LevelJSON& level);

  // How far the start has come.
  enum class Stage { Title, OpenLevel, LoadBooster, Aim, HoldAim, Playing };
  Stage CurrentStage() const { return stage_; }

 private:
  static game::GameplayPanel* ShownHud();
  Stage AfterLevel() const;
  bool StartLevel();

  Options options_;
  std::optional<game::LevelJSON> levelFromFile_;
  std::optional<int> reopen_;  // a level of the title's flow to open again (its file's number)
  Stage stage_ = Stage::Title;
  bool aimWarned_ = false;
  // With --fire, the aim is let go of after this many frames held.
  static constexpr int kFramesBeforeFire = 30;
  int heldFrames_ = 0;
};

}  // namespace app
