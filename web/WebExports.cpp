// What the web page calls in the game, beside main(): read its state.
#include <emscripten.h>

#include "app/PageState.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* morvelinta_state() { return app::PageState::Text().c_str(); }
