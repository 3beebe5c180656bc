// Time and heap allocations per query of the grid's landing and neighbour
// queries on a 60-row grid, the whole game booted headless on its assets.
// The goal: no allocation per query once the grid is warm (the queries fill
// lists the matrix owns). Allocations are counted by replacing the global
// operator new.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"
#include "game/core/Constants.h"
#include "game/core/GameSetting.h"
#include "game/core/SaveLoadData.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/LevelJSON.h"

namespace {

bool& g_counting = allocation_counter::counting;
long& g_allocations = allocation_counter::allocations;

}  // namespace

namespace {

using engine::Vec3;
using game::Bubble;
using game::BubbleGridMatrix;

constexpr int kRows = 60;
constexpr int kWidth = 11;

// The game in its main scene with a 60-row level: six colours, about one
// cell in five empty so that landings have somewhere to go.
class Grid {
 public:
  Grid() {
    // The game's lines would drown the figures.
    engine::Log::SetSink([](engine::LogLevel, std::string_view, std::string_view) {});
    engine::RuntimeConfig config;
    config.clockMode = engine::Clock::Mode::Fixed;
    config.seed = 7;
    config.assetsDir = game::Game::DefaultAssetsDir();
    runtime_ = std::make_unique<engine::Runtime>(config);
    game_ = std::make_unique<game::Game>(*runtime_);
    runtime_->LoadScene(game::Constants::SceneMainMenu);
    runtime_->Step();

    game::LevelJSON level;
    level.steps_num = 30;
    level.target_scores = {1000, 2000, 3000};
    level.target_bubbles = {0, 0, 0, 11};
    level.bubbles.assign(game::LevelJSON::kSkippedEntries, game::BubbleData{0, 0, 0, true});
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < kWidth; ++col) {
        const bool empty = (col * 7 + row * 3) % 5 == 0;
        level.bubbles.push_back({(col + 2 * row) % 6, col, row + 1, empty});
      }
    }
    game::BubbleGridManager::Instance()->PopulateGrid(level, false);
    runtime_->Step();
    matrix_ = game::BubbleGridManager::Instance()->Matrix();
  }
  ~Grid() {
    game_.reset();
    runtime_.reset();
    engine::Log::SetSink({});
  }

  BubbleGridMatrix& Matrix() { return *matrix_; }

 private:
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<game::Game> game_;
  BubbleGridMatrix* matrix_ = nullptr;
};

// Runs `query` once per iteration over the given inputs in turn, counting
// what it allocates; the inputs are all visited once first, so every cell the
// queries look at already exists.
template <class Input, class Query>
void Measure(benchmark::State& state, const std::vector<Input>& inputs, Query query) {
  long sink = 0;
  for (const Input& in : inputs) sink += query(in);
  std::size_t next = 0;
  g_allocations = 0;
  g_counting = true;
  for (auto _ : state) {
    sink += query(inputs[next]);
    next = next + 1 == inputs.size() ? 0 : next + 1;
  }
  g_counting = false;
  benchmark::DoNotOptimize(sink);
  state.counters["allocs_per_query"] =
      benchmark::Counter(static_cast<double>(g_allocations), benchmark::Counter::kAvgIterations);
  state.counters["inputs"] = static_cast<double>(inputs.size());
}

std::vector<int> AllCells() {
  std::vector<int> cells;
  for (int i = 0; i < kRows * kWidth; ++i) cells.push_back(i);
  return cells;
}

struct Shot {
  const Bubble* touched;
  Vec3 at;
};

void BM_Landing(benchmark::State& state) {
  Grid grid;
  BubbleGridMatrix& m = grid.Matrix();
  // Every bubble touched from six directions, one bubble size out.
  std::vector<Shot> shots;
  for (const Bubble* b : m.bubbleList()) {
    if (b == nullptr) continue;
    for (int k = 0; k < 6; ++k) {
      const float a = 0.5236f * static_cast<float>(2 * k + 1) / 2.0f;
      shots.push_back({b, b->GetNode().Position() + Vec3{0.5f * std::cos(a), 0.5f * std::sin(a), 0.0f}});
    }
  }
  Measure(state, shots, [&m](const Shot& s) {
    int index = -1;
    m.GetNearestAvaiablePosition(*s.touched, s.at, index);
    return static_cast<long>(index);
  });
}
BENCHMARK(BM_Landing)->Unit(benchmark::kNanosecond);

void BM_LandingByIndex(benchmark::State& state) {
  Grid grid;
  BubbleGridMatrix& m = grid.Matrix();
  std::vector<Shot> shots;
  for (int i = 0; i < kRows * kWidth; ++i) shots.push_back({nullptr, m.GetBubblePosition(i) + Vec3{0.3f, -0.3f, 0.0f}});
  std::vector<std::pair<int, Vec3>> inputs;
  for (int i = 0; i < kRows * kWidth; ++i) inputs.emplace_back(i, shots[static_cast<std::size_t>(i)].at);
  Measure(state, inputs, [&m](const std::pair<int, Vec3>& in) {
    int index = -1;
    m.GetNearestAvaiablePosition(in.first, in.second, index);
    return static_cast<long>(index);
  });
}
BENCHMARK(BM_LandingByIndex)->Unit(benchmark::kNanosecond);

void BM_AdjacentRange1(benchmark::State& state) {
  Grid grid;
  BubbleGridMatrix& m = grid.Matrix();
  Measure(state, AllCells(), [&m](int i) { return static_cast<long>(m.GetAllBubblesAdjacent(i, 1, true).size()); });
}
BENCHMARK(BM_AdjacentRange1)->Unit(benchmark::kNanosecond);

void BM_AdjacentRange2(benchmark::State& state) {
  Grid grid;
  BubbleGridMatrix& m = grid.Matrix();
  Measure(state, AllCells(), [&m](int i) { return static_cast<long>(m.GetAllBubblesAdjacent(i, 2, false).size()); });
}
BENCHMARK(BM_AdjacentRange2)->Unit(benchmark::kNanosecond);

void BM_Below(benchmark::State& state) {
  Grid grid;
  BubbleGridMatrix& m = grid.Matrix();
  Measure(state, AllCells(), [&m](int i) { return static_cast<long>(m.GetAllBubblesBelow(i).size()); });
}
BENCHMARK(BM_Below)->Unit(benchmark::kNanosecond);

// Not a neighbour query itself, but built on them: the rainbow's preview
// walks colour groups from the landing cell.
void BM_RainbowReach(benchmark::State& state) {
  Grid grid;
  BubbleGridMatrix& m = grid.Matrix();
  std::vector<int> cells;
  for (int i = 0; i < kRows * kWidth; ++i) {
    if (m.bubbleList()[static_cast<std::size_t>(i)] == nullptr) cells.push_back(i);
  }
  Measure(state, cells, [&m](int i) {
    const auto reach = m.GetPositionBoosterEffect(i, m.GetBubblePosition(i), game::BehaviourDictionary::TYPE_RAINBOW);
    return static_cast<long>(reach.second.size());
  });
}
BENCHMARK(BM_RainbowReach)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
