/*
 * Carries out link and quit requests: each link is recorded before it is decided whether SDL gets
 * it, so refused and even empty ones stay in the list, and repeated quits are logged once.
 */
#include "engine/app/Application.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool Application::OpenURL(const std::string& url) {
  openedUrls_.push_back(url);
  if (url.empty()) {
    Log::Warning("Application", "no link to open");
    return false;
  }
  if (!opensLinks_) {
    Log::Info("Application", "link asked for (not opened without a window): " + url);
    // Counts as success, though no browser starts.
    return true;
  }
  Log::Info("Application", "opening " + url);
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("Application", "the system could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void Application::Quit() {
  if (!quitRequested_) Log::Info("Application", "quit asked for");
  quitRequested_ = true;
}

}  // namespace engine
