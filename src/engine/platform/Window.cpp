#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/MainLoop.h"
#include "engine/time/FramePacer.h"

namespace engine {
namespace {

// F1 to F12 have consecutive key codes.
std::optional<Input::Key> FunctionKey(SDL_Keycode sym) {
  if (sym < SDLK_F1 || sym > SDLK_F12) return std::nullopt;
  // Input::Key lists the keys in the same order from 0, so SDLK_F3 has offset 2, which is Key::F3.
  return static_cast<Input::Key>(sym - SDLK_F1);
}

// OpenGL's name for the string that names the implementation (GL_RENDERER).
constexpr unsigned kGlRenderer = 0x1F01;

// The implementation behind the renderer's OpenGL context, such as "llvmpipe (LLVM 15.0.6, 256
// bits)"; empty when the renderer is not OpenGL's.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return {};
  const std::string name = info.name;
  if (name.rfind("opengl", 0) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Mesa's rasterisers that run on the processor: with one of them, SDL's own software renderer
// draws the same frame for a fraction of the work.
bool IsSoftwareRasteriser(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
         name.find("swrast") != std::string::npos;
}

// Why OpenGL can only be a software rasteriser here, found without starting OpenGL (which takes
// a tenth of a second and tens of megabytes); empty when it may have a graphics card.
std::string NoGraphicsCard() {
  const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (forced != nullptr && forced[0] != '\0' && std::string(forced) != "0") return "LIBGL_ALWAYS_SOFTWARE is set";
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
  // A card's driver shows as a device: a DRM node, NVIDIA's own, or a virtual machine's GPU.
  std::error_code error;
  if (std::filesystem::exists("/dev/nvidia0", error) || std::filesystem::exists("/dev/dxg", error)) return {};
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    const std::string node = entry.path().filename().string();
    if (node.rfind("card", 0) == 0 || node.rfind("renderD", 0) == 0) return {};
  }
  return "no graphics device in /dev";
#else
  return {};
#endif
}

// The window's renderer as chosen; logs which and why.
SDL_Renderer* MakeRenderer(SDL_Window* window, RendererChoice choice) {
  std::string why;
  if (choice == RendererChoice::Auto) {
    why = NoGraphicsCard();
    if (!why.empty()) choice = RendererChoice::Software;
  }
  SDL_Renderer* renderer = nullptr;
  if (choice != RendererChoice::Software) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    const std::string gl = renderer != nullptr ? GlRendererName(renderer) : "";
    if (choice == RendererChoice::Auto && IsSoftwareRasteriser(gl)) {
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
      why = "the only OpenGL here is " + gl + ", which draws on the processor";
    } else if (renderer != nullptr && !gl.empty()) {
      why = gl;
    }
  }
  if (renderer == nullptr) {
    // Straight into the window's pixels: by default SDL would show them through an OpenGL
    // texture, which brings back all the cost of the rasteriser this renderer avoids.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer != nullptr) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    Log::Info("Window", std::string("drawn by the \"") + (info.name != nullptr ? info.name : "") + "\" renderer" +
                            (why.empty() ? "" : " (" + why + ")"));
  }
  return renderer;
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
  FramePacer pacer;    // in Now()'s seconds
  bool paced = false;  // the frame being made is paced here, not by the platform
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
  if (impl_->renderer != nullptr) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window != nullptr) SDL_DestroyWindow(impl_->window);
  // The pointer still tells whether Open got as far as a window; if it did not, no subsystem is
  // left running.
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
  impl_->renderer = MakeRenderer(impl_->window, options.renderer);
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
  if (impl_->renderer == nullptr) return;
  if (impl_->paced) {
    // The drawing done first (SDL's software renderer draws only now), so that what is left
    // after the wait, showing the picture, takes about the same time at every frame.
    SDL_RenderFlush(impl_->renderer);
    SleepUntil(impl_->pacer.ShowAt(Now()));
  }
  SDL_RenderPresent(impl_->renderer);
  if (impl_->paced) impl_->pacer.Shown();
}

SDL_Renderer* Window::NativeRenderer() const { return impl_->renderer; }

std::string Window::RendererName() const {
  SDL_RendererInfo info{};
  if (impl_->renderer == nullptr || SDL_GetRendererInfo(impl_->renderer, &info) != 0 || info.name == nullptr) return {};
  return info.name;
}

bool Window::DrawsInSoftware() const { return RendererName() == "software"; }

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
  // Subtracting as integers first keeps the precision that large counter values would lose as
  // doubles.
  return static_cast<double>(SDL_GetPerformanceCounter() - impl_->start) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::SleepUntil(double when) const {
  const double now = Now();
  if (when > now) std::this_thread::sleep_for(std::chrono::duration<double>(when - now));
}

void Window::WaitForFrame(int targetFrameRate) {
  // In the browser the page's animation frames pace the game; a wait would only hold it up.
  impl_->paced = !PacedByPlatform() && targetFrameRate > 0;
  if (!impl_->paced) return;
  SleepUntil(impl_->pacer.StartAt(Now(), targetFrameRate));
  impl_->pacer.Started(Now());
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// Called by the page on its back gesture: the game takes it as the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void morvelinta_back() { engine::backFromPage = true; }
#endif
