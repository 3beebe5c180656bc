#include "engine/platform/PersistentFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void PersistentFiles::Flush() {
#ifdef __EMSCRIPTEN__
  // The page copies the folder to its storage after this frame, and logs a failure itself: the
  // save in memory still stands for this visit.
  EM_ASM({
    if (Module.morvelintaFlush) Module.morvelintaFlush();
  });
#endif
}

}  // namespace engine
