// Time and heap allocations per frame of a Runtime carrying 10,000 routines
// or 10,000 tweens, once warm. The goal: at most 0.5 ms and no allocation per
// frame. Allocations are counted by replacing the global operator new.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace {

bool& g_counting = allocation_counter::counting;
long& g_allocations = allocation_counter::allocations;

}  // namespace

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::PathType;
using engine::Routine;
using engine::Runtime;
using engine::Sequence;
using engine::Tween;

constexpr int kCount = 10000;
constexpr int kWarmFrames = 120;

// Steps the runtime once per iteration, counting the allocations made;
// counter (if any) is zeroed once warm.
void StepFrames(benchmark::State& state, Runtime& rt, long* counter = nullptr) {
  rt.RunFrames(kWarmFrames);
  if (counter != nullptr) *counter = 0;
  g_allocations = 0;
  g_counting = true;
  for (auto _ : state) rt.Step();
  g_counting = false;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(g_allocations), benchmark::Counter::kAvgIterations);
}

Routine WaitVeryLong() { co_await engine::Seconds(1e9f); }

Routine ResumeEveryFrame(long* resumes) {
  while (true) {
    co_await engine::NextFrame{};
    ++*resumes;
  }
}

Routine ResumeEvery(float seconds, long* resumes) {
  while (true) {
    co_await engine::Seconds(seconds);
    ++*resumes;
  }
}

void BM_RoutinesWaiting(benchmark::State& state) {
  Runtime rt;
  int owner = 0;
  for (int i = 0; i < kCount; ++i) rt.Routines().Start(&owner, WaitVeryLong());
  StepFrames(state, rt);
  state.counters["routines"] = static_cast<double>(rt.Routines().RunningCount());
}
BENCHMARK(BM_RoutinesWaiting)->Unit(benchmark::kMicrosecond);

void BM_RoutinesResumingEveryFrame(benchmark::State& state) {
  Runtime rt;
  int owner = 0;
  long resumes = 0;
  for (int i = 0; i < kCount; ++i) rt.Routines().Start(&owner, ResumeEveryFrame(&resumes));
  StepFrames(state, rt, &resumes);
  state.counters["routines"] = static_cast<double>(rt.Routines().RunningCount());
  state.counters["resumes_per_frame"] =
      benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RoutinesResumingEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_RoutinesResumingOnSeconds(benchmark::State& state) {
  // A tenth of a second apart, staggered: a few hundred wake each frame.
  Runtime rt;
  int owner = 0;
  long resumes = 0;
  for (int i = 0; i < kCount; ++i) rt.Routines().Start(&owner, ResumeEvery(0.1f + 0.0001f * (i % 97), &resumes));
  StepFrames(state, rt, &resumes);
  state.counters["resumes_per_frame"] =
      benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RoutinesResumingOnSeconds)->Unit(benchmark::kMicrosecond);

std::vector<Node*> MakeNodes(Runtime& rt) {
  std::vector<Node*> nodes;
  nodes.reserve(kCount);
  for (int i = 0; i < kCount; ++i) nodes.push_back(&rt.CreateNode("n"));
  return nodes;
}

void BM_TweensMoving(benchmark::State& state) {
  // 10,000 nodes moving back and forth for ever, each ease in turn.
  Runtime rt;
  const std::vector<Node*> nodes = MakeNodes(rt);
  for (int i = 0; i < kCount; ++i) {
    rt.Tweens()
        .Move(*nodes[i], {static_cast<float>(i % 100), static_cast<float>(i / 100), 0.0f}, 0.5f + 0.001f * (i % 500))
        .SetEase(static_cast<Ease>(i % engine::kEaseCount))
        .SetLoops(-1, LoopType::Yoyo);
  }
  StepFrames(state, rt);
  state.counters["tweens"] = static_cast<double>(rt.Tweens().ActiveCount());
}
BENCHMARK(BM_TweensMoving)->Unit(benchmark::kMicrosecond);

void BM_TweensMixed(benchmark::State& state) {
  // A quarter each: moves, Catmull-Rom paths turning their node, floats
  // through a getter and setter with a per-step callback, and two-step
  // sequences (scale then rotate); all looping.
  Runtime rt;
  const std::vector<Node*> nodes = MakeNodes(rt);
  std::vector<float> values(kCount, 0.0f);
  long updates = 0;
  auto& tweens = rt.Tweens();
  for (int i = 0; i < kCount; ++i) {
    Node& n = *nodes[i];
    switch (i % 4) {
      case 0: tweens.Move(n, {3, 4, 0}, 0.7f).SetEase(Ease::OutBounce).SetLoops(-1, LoopType::Yoyo); break;
      case 1:
        tweens.Path(n, {{1, 2, 0}, {3, -1, 0}, {5, 5, 0}}, 0.9f, {.type = PathType::CatmullRom, .orient = true})
            .SetLoops(-1, LoopType::Restart);
        break;
      case 2: {
        float* v = &values[i];
        tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.4f)
            .SetLoops(-1, LoopType::Yoyo)
            .OnUpdate([&updates] { ++updates; });
        break;
      }
      default: {
        Sequence s = tweens.CreateSequence();
        s.Append(tweens.Scale(n, 2.0f, 0.3f)).Append(tweens.Rotate(n, 90, 0.3f)).SetLoops(-1, LoopType::Yoyo);
        break;
      }
    }
  }
  StepFrames(state, rt);
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TweensMixed)->Unit(benchmark::kMicrosecond);

void BM_TweensRemade(benchmark::State& state) {
  // Short moves that end all the time and are made again from the pool, as
  // a game makes them: a few hundred end and start each frame.
  Runtime rt;
  const std::vector<Node*> nodes = MakeNodes(rt);
  std::vector<Tween> handles(kCount);
  long made = 0;
  rt.AddFrameHook(Runtime::Phase::BeforeUpdate, [&] {
    for (int i = 0; i < kCount; ++i) {
      if (handles[i].IsActive()) continue;
      handles[i] = rt.Tweens().MoveX(*nodes[i], static_cast<float>(i % 7), 0.2f + 0.01f * (i % 50));
      ++made;
    }
  });
  StepFrames(state, rt, &made);
  state.counters["made_per_frame"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TweensRemade)->Unit(benchmark::kMicrosecond);

// Moves its node back and forth for ever, one tween at a time, waiting for
// each to end before it starts the next: an endless tween (one set to loop)
// would never end, and its routine would never resume.
Routine MoveBackAndForth(Runtime& rt, Node& node, float seconds, long* resumes) {
  for (float y = 1.0f;; y = 1.0f - y) {
    co_await rt.Tweens().MoveLocal(node, {0, y, 0}, seconds);
    ++*resumes;
  }
}

void BM_TweensAwaitedByRoutines(benchmark::State& state) {
  // 10,000 routines, each awaiting a tween of its own and starting the next
  // when it ends; the lengths are staggered, so a few hundred end, resume
  // their routine and are made again from the pool each frame.
  Runtime rt;
  const std::vector<Node*> nodes = MakeNodes(rt);
  long resumes = 0;
  for (int i = 0; i < kCount; ++i) {
    rt.Routines().Start(nodes[i], MoveBackAndForth(rt, *nodes[i], 0.4f + 0.001f * (i % 200), &resumes));
  }
  StepFrames(state, rt, &resumes);
  state.counters["routines"] = static_cast<double>(rt.Routines().RunningCount());
  state.counters["tweens"] = static_cast<double>(rt.Tweens().ActiveCount());
  state.counters["resumes_per_frame"] =
      benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TweensAwaitedByRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
