#include "engine/platform/Window.h"

#include <SDL.h>

#include <atomic>
#include <optional>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/MainLoop.h"

namespace engine {
namespace {

// F1 to F12 have consecutive key codes.
std::optional<Input::Key> FunctionKey(SDL_Keycode sym) {
  if (sym < SDLK_F1 || sym > SDLK_F12) return std::nullopt;
  return static_cast<Input::Key>(sym - SDLK_F1);
}

#ifdef __EMSCRIPTEN__
// The page's back gesture (or the browser's back button) arrives outside SDL's events.
std::atomic<bool> backFromPage{false};
#endif

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Uint64 start = 0;
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
  if (impl_->renderer != nullptr) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window != nullptr) SDL_DestroyWindow(impl_->window);
  if (impl_->window != nullptr) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::Open(const Options& options) {
  // Mouse and touch are one pointer; let SDL fold each into the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error("Window", std::string("cannot start the video system: ") + SDL_GetError());
    return false;
  }
  int width = options.width;
  int height = options.height;
#ifdef __EMSCRIPTEN__
  // In the browser the window is the page: as large as the phone's screen, in CSS pixels (the
  // canvas's pixels follow the device's ratio through the high-DPI flag).
  width = EM_ASM_INT({ return window.innerWidth; });
  height = EM_ASM_INT({ return window.innerHeight; });
#endif
  impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (impl_->window == nullptr) {
    Log::Error("Window", std::string("cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  // Smooth scaling for the textures the renderer makes.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (impl_->renderer == nullptr) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (impl_->renderer == nullptr) {
    Log::Error("Window", std::string("cannot make a renderer: ") + SDL_GetError());
    return false;
  }
  impl_->start = SDL_GetPerformanceCounter();
  Log::Info("Window", "open at " + std::to_string(width) + "x" + std::to_string(height));
  return true;
}

bool Window::PumpEvents(Input& input) {
  bool open = true;
#ifdef __EMSCRIPTEN__
  if (backFromPage.exchange(false)) input.PressBack();
#endif
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_KEYDOWN:
        if (e.key.repeat != 0) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input.PressBack();
        if (const auto key = FunctionKey(e.key.keysym.sym)) input.PressKey(*key);
        break;
      case SDL_KEYUP:
        if (const auto key = FunctionKey(e.key.keysym.sym)) input.ReleaseKey(*key);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) input.PressPointer({float(e.button.x), float(e.button.y)});
        break;
      case SDL_MOUSEMOTION: input.MovePointer({float(e.motion.x), float(e.motion.y)}); break;
      case SDL_MOUSEWHEEL:
        input.TurnWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -float(e.wheel.y) : float(e.wheel.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) input.ReleasePointer({float(e.button.x), float(e.button.y)});
        break;
      default: break;
    }
  }
  return open;
}

void Window::Present() {
  if (impl_->renderer != nullptr) SDL_RenderPresent(impl_->renderer);
}

SDL_Renderer* Window::NativeRenderer() const { return impl_->renderer; }

int Window::Width() const {
  int w = 0;
  SDL_GetWindowSize(impl_->window, &w, nullptr);
  return w;
}

int Window::Height() const {
  int h = 0;
  SDL_GetWindowSize(impl_->window, nullptr, &h);
  return h;
}

double Window::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - impl_->start) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::WaitForFrame(double frameStart, int targetFrameRate) const {
  // In the browser the page's animation frames pace the game; a wait would only hold it up.
  if (PacedByPlatform() || targetFrameRate <= 0) return;
  const double left = 1.0 / targetFrameRate - (Now() - frameStart);
  if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// Called by the page on its back gesture: the game takes it as the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void morvelinta_back() { engine::backFromPage = true; }
#endif
