// Plays of a typical campaign level by the solver bot per second on one
// core: each play a fresh headless game with its own seed, the bot picking
// every shot by the cannon's own aim path and its look two shots ahead, the
// level played out to its end, win or loss. Goal: 20 plays a second or more
// in a Release build.
#include <benchmark/benchmark.h>

#include <string>

#include "app/SolveCommand.h"
#include "app/Solver.h"
#include "engine/core/Log.h"

namespace {

// Level 283 (band "Everything at once"): eleven rows, five colours, special
// kinds mixed in, about twenty shots a play; and level 40, an earlier and
// smaller one.
void PlaysOfALevel(benchmark::State& state) {
  // The game's log lines would be timed too.
  engine::Log::SetSink([](engine::LogLevel, std::string_view, std::string_view) {});
  const int level = static_cast<int>(state.range(0));
  const std::string assets = MORVELINTA_BENCH_ASSETS;
  std::uint64_t seed = 1;
  long long shots = 0;
  long long wins = 0;
  for (auto _ : state) {
    const app::SolveResult r = app::SolveCommand::PlayOnce(assets, level - 1, nullptr, seed++);
    shots += r.shots;
    wins += r.won ? 1 : 0;
    benchmark::DoNotOptimize(r.score);
  }
  state.counters["plays_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["shots_per_play"] = static_cast<double>(shots) / static_cast<double>(state.iterations());
  state.counters["won"] = static_cast<double>(wins) / static_cast<double>(state.iterations());
}
BENCHMARK(PlaysOfALevel)->Arg(40)->Arg(283)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
