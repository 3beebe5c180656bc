// Time to draw one frame of the busiest fixture level (every special kind,
// the held aim with its dots) offscreen at 540 x 960, as a screenshot or the
// window draws it: gathering the scene and painting every sprite. The game
// steps between frames, outside the timing, so the animations move. Reports
// the median and the 99th percentile of the frames timed. Goal: the 99th
// percentile under 8 ms, half a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Percentile.h"
#include "app/CommandLine.h"
#include "app/DevelopmentAids.h"
#include "app/FrameLoop.h"
#include "app/LevelStart.h"
#include "engine/core/Log.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/core/GameSetting.h"
#include "game/core/SaveLoadData.h"
#include "game/render/GameRenderer.h"
#include "game/shooting/BubbleCannon.h"

namespace {

// The game headless on the every-kind level with the aim held, as
// `morvelinta --level-file ... --aim -2.4 -2` starts it.
struct Scene {
  Scene()
      : start(*app::CommandLine::Parse(
                   {"--level-file", MORVELINTA_FIXTURE_LEVELS "/every_kind.json", "--aim", "-2.4", "-2.0"})
                   .options) {
    start.Prepare();
    engine::RuntimeConfig config;
    config.seed = 3;
    config.assetsDir = game::Game::DefaultAssetsDir();
    runtime = std::make_unique<engine::Runtime>(config);
    runtime->SetScreenSize({540.0f, 960.0f});
    root = std::make_unique<game::Game>(*runtime);
    loop = std::make_unique<app::FrameLoop>(*runtime, start, aids);
    start.Open(*runtime, *root);
  }
  bool Frame() {
    runtime->GetInput().BeginFrame();
    return loop->Frame(0.0, engine::Clock::kFixedDelta);
  }

  app::LevelStart start;
  app::DevelopmentAids aids;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<game::Game> root;
  std::unique_ptr<app::FrameLoop> loop;
};

void BM_DrawEveryKindLevel(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view, std::string_view) {});
  {
    Scene scene;
    // Until the grid has swept into view and the aim is up.
    for (int i = 0; i < 900 && !(game::BubbleCannon::Instance() != nullptr &&
                                 game::BubbleCannon::Instance()->Aim().IsShowLineShot());
         ++i) {
      scene.Frame();
    }
    if (game::BubbleCannon::Instance() == nullptr || !game::BubbleCannon::Instance()->Aim().IsShowLineShot()) {
      state.SkipWithError("the level did not come up with its aim");
    }
    game::GameRenderer drawing(*scene.runtime);
    engine::OffscreenRenderer picture(540, 960);
    for (int i = 0; i < 20; ++i) drawing.Draw(picture);  // warm the caches: glyphs, lists

    std::vector<double> ms;
    ms.reserve(1 << 16);
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      drawing.Draw(picture);
      const auto t1 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(picture.Frame().Pixels());
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      state.PauseTiming();
      scene.Frame();
      state.ResumeTiming();
    }
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["max_ms"] = ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end());
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["commands"] = static_cast<double>(drawing.List().Size());
    state.counters["aim_dots"] = static_cast<double>(game::BubbleCannon::Instance()->Aim().ShownAimObjects());
  }
  engine::Log::SetSink({});
}
BENCHMARK(BM_DrawEveryKindLevel)->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
