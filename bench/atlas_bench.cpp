// What the art atlas costs a window at start: the time to read it, the time
// to get every page onto the window's renderer (drawing each region once at
// the size the game draws it, so the renderer uploads what a level needs),
// and the resident memory before and after. One run a process, as a start is:
//
//   xvfb-run -a build-rel/bench/atlas_bench [--size WxH] [--art DIR] [--picture FILE]
//
// prints one JSON line: {"load_ms":..,"upload_ms":..,"rss_window_mb":..,"rss_after_mb":..}.
// The regions are laid out side by side at their world size; --picture
// writes the frame as the window drew it, to compare renderers and builds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "engine/render/RenderView.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/WindowRenderer.h"
#include "game/render/GameRenderer.h"

namespace {

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return 0.0;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  int width = 540;
  int height = 960;
  std::string art = game::GameRenderer::DefaultArtDir();
  std::string picture;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--size" && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) continue;
    if (key == "--art") {
      art = argv[i + 1];
      continue;
    }
    if (key == "--picture") {
      picture = argv[i + 1];
      continue;
    }
    std::fprintf(stderr, "usage: atlas_bench [--size WxH] [--art DIR] [--picture FILE]\n");
    return 2;
  }
  engine::Log::SetEnabled(false);
  engine::Window window;
  if (!window.Open({"atlas_bench", width, height})) {
    std::fprintf(stderr, "atlas_bench: no window (run it under xvfb-run)\n");
    return 1;
  }
  engine::WindowRenderer screen(window);
  const double rssWindow = ResidentMegabytes();

  const auto loadStart = std::chrono::steady_clock::now();
  engine::TextureAtlas atlas;
  if (!atlas.Load(art + "/atlas.json")) {
    std::fprintf(stderr, "atlas_bench: no atlas in %s\n", art.c_str());
    return 1;
  }
  const double loadMs = MillisecondsSince(loadStart);

  // The game's view: ten world units high at most, so 96 pixels a unit at 960.
  const engine::RenderView view{{0.0f, 0.0f}, 5.0f};
  const auto uploadStart = std::chrono::steady_clock::now();
  screen.BeginFrame(view, engine::Rgba{0, 0, 0, 1});
  // Left to right, top to bottom, a row as high as its tallest region.
  const float left = -5.0f * static_cast<float>(width) / static_cast<float>(height);
  engine::Vec2 at{left, 5.0f};
  float rowHeight = 0.0f;
  atlas.ForEachRegion([&](const std::string&, const engine::AtlasRegion& region) {
    if (at.x + region.worldWidth > -left && at.x > left) {
      at = {left, at.y - rowHeight};
      rowHeight = 0.0f;
    }
    screen.DrawSprite(atlas, region, engine::Vec2{at.x + region.worldWidth * 0.5f, at.y - region.worldHeight * 0.5f},
                      0.0f, engine::Vec2{1.0f, 1.0f}, engine::Rgba{1, 1, 1, 1});
    at.x += region.worldWidth;
    rowHeight = std::max(rowHeight, region.worldHeight);
  });
  screen.EndFrame();
  // Reading the frame back waits for the renderer to finish it.
  engine::Image frame;
  screen.ReadPixels(frame);
  const double uploadMs = MillisecondsSince(uploadStart);
  if (!picture.empty() && !frame.WritePng(picture)) return 1;
  frame = engine::Image();

  std::printf("{\"size\":\"%dx%d\",\"load_ms\":%.1f,\"upload_ms\":%.1f,\"rss_window_mb\":%.1f,\"rss_after_mb\":%.1f}\n",
              width, height, loadMs, uploadMs, rssWindow, ResidentMegabytes());
  return 0;
}
