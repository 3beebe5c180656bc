/*
 * Ends the program through the runtime's application when quitting is confirmed.
 */
#include "game/ui/popups/QuitGamePopup.h"

#include "engine/runtime/Runtime.h"

namespace game {

void QuitGamePopup::Click_QuitGame() { GetRuntime().App().Quit(); }

}  // namespace game
