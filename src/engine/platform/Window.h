#pragma once

#include <memory>
#include <string>

#include "engine/platform/RendererChoice.h"

struct SDL_Renderer;

namespace engine {

class Input;

// The desktop window: a resizable portrait window with a vsynced renderer.
// Pumps the system's events into Input and reports when it was closed.
class Window {
 public:
  struct Options {
    std::string title = "Morvelinta";
    int width = 540;
    int height = 960;
    RendererChoice renderer = RendererChoice::Auto;
  };

  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False (with a log line) when no window could be made.
  bool Open(const Options& options);
  // Feeds this frame's events to input; false once the window was closed.
  bool PumpEvents(Input& input);
  // Shows the frame drawn since the last one (by a WindowRenderer).
  void Present();
  // The window's size in screen points, the unit of pointer positions.
  int Width() const;
  int Height() const;
  // What a WindowRenderer draws with; null before Open.
  SDL_Renderer* NativeRenderer() const;
  // SDL's name of the renderer that draws the window ("opengl", "software"); empty before Open.
  std::string RendererName() const;
  // True when it is SDL's software renderer, drawing into the window's own pixels.
  bool DrawsInSoftware() const;

  // Seconds since the window opened, from the system's high-resolution clock.
  double Now() const;
  // Before a frame's work: sleeps, to a fraction of a millisecond, until the work should start
  // for the frame to be shown when it is due at the target rate (FramePacer). Present then waits
  // for that time, so frames are shown a period apart from one fixed start and the rate is exact.
  void WaitForFrame(int targetFrameRate);

 private:
  void SleepUntil(double when) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
