#include "engine/platform/MainLoop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

void OneFrame(void* arg) {
  auto& frame = *static_cast<std::function<bool()>*>(arg);
  if (!frame()) emscripten_cancel_main_loop();
}

}  // namespace

void RunMainLoop(std::function<bool()> frame) {
  // Lives as long as the page: the loop may be called until the tab closes.
  auto* kept = new std::function<bool()>(std::move(frame));
  emscripten_set_main_loop_arg(OneFrame, kept, 0, true);
}

bool PacedByPlatform() { return true; }

#else

void RunMainLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

bool PacedByPlatform() { return false; }

#endif

}  // namespace engine
