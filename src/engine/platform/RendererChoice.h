#pragma once

namespace engine {

// Which of SDL's renderers draws the window.
enum class RendererChoice {
  Auto,      // the graphics card's OpenGL; SDL's software renderer when the only OpenGL draws on the processor
  Gl,        // the graphics card's OpenGL (or whatever accelerated renderer SDL finds), whatever it runs on
  Software,  // SDL's software renderer, drawing into the window's own pixels
};

}  // namespace engine
