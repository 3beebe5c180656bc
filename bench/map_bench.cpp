// The world map while a finger scrolls it, at 540 x 960: the time to draw a
// frame offscreen (gathering the canvas and painting every sprite) and the
// time of the frame's step (the scroll, the pooled pages laid out again, the
// clouds, the countdown). Run with the avatar on level 1 and on level 990:
// the pages are pooled, so the cost must not depend on where the player is.
// Reports the median and the 99th percentile. Goal: the draw's 99th
// percentile under 8 ms, half a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Percentile.h"
#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/core/Constants.h"
#include "game/core/GameSetting.h"
#include "game/core/SaveLoadData.h"
#include "game/render/GameRenderer.h"
#include "game/ui/WorldPanel.h"

namespace {

// The main scene on the map, for a player whose highest level is levelMax.
struct MapScene {
  explicit MapScene(int levelMax) {
    engine::RuntimeConfig config;
    config.seed = 3;
    config.assetsDir = game::Game::DefaultAssetsDir();
    runtime = std::make_unique<engine::Runtime>(config);
    runtime->SetScreenSize({540.0f, 960.0f});
    // The record an earlier run left, with every level up to it won.
    game::SaveLoadData record = game::SaveLoadData::Fresh();
    record.CurrentLevelMax = levelMax;
    for (int i = 0; i < levelMax; ++i) record.LevelInformations[static_cast<std::size_t>(i)].Setup(5000, 1 + i % 3);
    const std::string json = game::SaveLoadData::ToJson(record);
    runtime->Store().SetString(game::Constants::FILE_SAVE_HASH, game::SaveLoadData::Digest(json, levelMax));
    runtime->Store().SetString(game::Constants::FILE_SAVE_NAME, engine::Base64::Encode(json));
    root = std::make_unique<game::Game>(*runtime);
    runtime->LoadScene(game::Constants::SceneMainMenu);
  }
  // One frame of a finger going up and down the screen: a pull of 20 frames
  // 24 pixels each, a release and 20 frames of coasting, the other way next.
  void Frame() {
    engine::Input& input = runtime->GetInput();
    input.BeginFrame();
    const int phase = frame % 40;
    const float direction = (frame / 40) % 2 == 0 ? 1.0f : -1.0f;
    const float from = direction > 0 ? 240.0f : 720.0f;
    if (phase < 20) {
      input.PressPointer({270.0f, from + direction * 24.0f * static_cast<float>(phase)});
    } else if (phase == 20) {
      input.ReleasePointer({270.0f, from + direction * 24.0f * 20.0f});
    }
    runtime->Step();
    ++frame;
  }

  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<game::Game> root;
  int frame = 0;
};

void BM_MapWhileScrolling(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view, std::string_view) {});
  {
    MapScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) scene.runtime->Step();
    const game::WorldPanel* map = game::WorldPanel::Instance();
    if (map == nullptr || !map->IsStarted()) state.SkipWithError("the map did not start");
    game::GameRenderer drawing(*scene.runtime);
    engine::OffscreenRenderer picture(540, 960);
    for (int i = 0; i < 20; ++i) drawing.Draw(picture);  // warm the caches: glyphs, lists

    std::vector<double> draw;
    std::vector<double> step;
    draw.reserve(1 << 14);
    step.reserve(1 << 14);
    int lowest = 1 << 30;
    int highest = 0;
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      drawing.Draw(picture);
      const auto t1 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(picture.Frame().Pixels());
      draw.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      state.PauseTiming();
      const auto s0 = std::chrono::steady_clock::now();
      scene.Frame();
      const auto s1 = std::chrono::steady_clock::now();
      step.push_back(std::chrono::duration<double, std::milli>(s1 - s0).count());
      lowest = std::min(lowest, map->LevelMapIndex());
      highest = std::max(highest, map->LevelMapIndex());
      state.ResumeTiming();
    }
    state.counters["draw_median_ms"] = Percentile(draw, 0.5);
    state.counters["draw_p99_ms"] = Percentile(draw, 0.99);
    state.counters["step_median_ms"] = Percentile(step, 0.5);
    state.counters["step_p99_ms"] = Percentile(step, 0.99);
    state.counters["commands"] = static_cast<double>(drawing.List().Size());
    // The pages the view passed over: it did scroll.
    state.counters["pages_seen"] = static_cast<double>(highest - lowest + 1);
  }
  engine::Log::SetSink({});
}
BENCHMARK(BM_MapWhileScrolling)->Arg(0)->Arg(989)->Unit(benchmark::kMillisecond)->Iterations(1500);

}  // namespace

BENCHMARK_MAIN();
