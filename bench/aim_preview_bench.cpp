// Time and heap allocations of one whole aim preview (UpdateLine) on a
// 60-row grid, with an aim low enough to bounce off the walls at least six
// times. The goal: under 50 microseconds and no allocation once warm.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/core/Constants.h"
#include "game/core/GameSetting.h"
#include "game/core/SaveLoadData.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelJSON.h"
#include "game/shooting/BubbleCannon.h"

namespace {

// Sixty rows of six colours with the bottom rows thinned, so the path
// bounces its way up before it meets a bubble.
game::LevelJSON TallLevel() {
  game::LevelJSON level;
  level.steps_num = 50;
  level.target_scores = {1, 2, 3};
  level.target_bubbles.type_4 = 11;
  level.bubbles.assign(game::LevelJSON::kSkippedEntries, game::BubbleData{0, 0, 0, true});
  for (int row = 0; row < 60; ++row) {
    for (int col = 0; col < 11; ++col) {
      if (row % 2 == 1 && col == 10) continue;
      level.bubbles.push_back({(row * 7 + col * 3) % 6, col, row + 1, false});
    }
  }
  return level;
}

void BM_AimPreview(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view, std::string_view) {});
  engine::RuntimeConfig config;
  config.seed = 7;
  config.assetsDir = game::Game::DefaultAssetsDir();
  auto runtime = std::make_unique<engine::Runtime>(config);
  auto root = std::make_unique<game::Game>(*runtime);
  runtime->LoadScene(game::Constants::SceneMainMenu);
  runtime->Step();
  game::Gameplay::Instance()->StartLevel(TallLevel(), false, false, false);
  runtime->RunFrames(5);

  game::BubbleCannon& cannon = *game::BubbleCannon::Instance();
  // Nearly level, to the right: many bounces before the grid (which sits far up).
  const engine::Camera& camera = *engine::Camera::Main();
  cannon.Aim().RotateTowardPointer(camera.WorldToScreen({2.8f, -3.35f, 0.0f}));
  for (int i = 0; i < 10; ++i) cannon.UpdateLine();  // warm the pools

  long allocations = 0;
  long previews = 0;
  for (auto _ : state) {
    allocation_counter::allocations = 0;
    allocation_counter::counting = true;
    cannon.UpdateLine();
    allocation_counter::counting = false;
    allocations += allocation_counter::allocations;
    ++previews;
  }
  state.counters["allocations_per_preview"] = previews > 0 ? static_cast<double>(allocations) / previews : 0.0;
  state.counters["bounces"] = static_cast<double>(cannon.Aim().PointsMoveBubble().size()) - 2.0;
  root.reset();
  runtime.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_AimPreview)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
