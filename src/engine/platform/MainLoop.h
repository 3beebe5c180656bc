#pragma once

#include <functional>

namespace engine {

// Runs `frame` once a display frame until it returns false. On the desktop this is a plain
// loop and `frame` waits off the rest of its frame itself. In the browser the page's
// animation frames call it and this never returns: the browser's event loop owns the thread,
// so whatever the caller holds on its stack stays alive for as long as the page does.
void RunMainLoop(std::function<bool()> frame);

// Whether the frame pace comes from the platform (the browser), so no frame waits itself.
bool PacedByPlatform();

}  // namespace engine
