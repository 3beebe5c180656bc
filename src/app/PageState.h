#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace app {

// The game's state for the page around it (the web build's `window.morvelintaState()`): the same
// JSON text as `drive`'s state command, of the run in a window.
class PageState {
 public:
  // The run to report on; null when it ends.
  static void Watch(engine::Runtime* runtime);
  // The state as one line of JSON, or "null" when no run is watched.
  static const std::string& Text();
};

}  // namespace app
