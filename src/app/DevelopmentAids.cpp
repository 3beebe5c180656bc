/*
 * Answers F3 and F5 between frames. A true result tells the frame loop to start the level over, so
 * F5 returns it only when the scene really was loaded again.
 */
#include "app/DevelopmentAids.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace app {

bool DevelopmentAids::HandleKeys(engine::Runtime& runtime) {
  using Key = engine::Input::Key;
  const engine::Input& input = runtime.GetInput();
  if (input.KeyPressed(Key::F3)) counter_.Toggle();
  if (!input.KeyPressed(Key::F5)) return false;
  const std::string scene = runtime.ActiveScene();
  if (scene.empty() || !runtime.LoadScene(scene)) {
    engine::Log::Warning("Dev", "F5: no scene to load again");
    return false;
  }
  engine::Log::Info("Dev", "F5: scene \"" + scene + "\" loaded again");
  return true;
}

}  // namespace app
