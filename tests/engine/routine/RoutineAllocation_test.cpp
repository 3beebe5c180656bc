// Counts heap allocations while frames step: a frame of waiting routines and
// due repeated calls must not touch the heap.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/routine/RoutineRunner.h"
#include "engine/runtime/Runtime.h"

namespace {

// Gates the counter, so only allocations made while a CountAllocations lives are counted.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

}  // namespace

// This test program's own allocator: the default one, plus a counter.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for failure here, so a zero-size request asks
  // for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Goes through the scalar form, so an array allocation is counted once.
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// Every block comes from malloc, so the sized forms are replaced too and ignore the size.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using engine::Routine;

// Counts for the length of a scope. Scopes must not nest: an inner one resets the outer count and
// turns counting off when it ends.
class CountAllocations {
 public:
  CountAllocations() {
    g_allocations.store(0);
    g_counting.store(true);
  }
  ~CountAllocations() { g_counting.store(false); }
  long Count() const { return g_allocations.load(); }
};

Routine Looping(int& resumes) {
  for (;;) {
    co_await engine::NextFrame{};
    ++resumes;
  }
}

Routine Sleeping(float seconds) { co_await engine::Seconds(seconds); }
Routine SleepingReal(float seconds) { co_await engine::RealSeconds(seconds); }
Routine Waiting(const bool& flag) {
  co_await engine::Until([&flag] { return flag; });
}
Routine WaitingOnChild() { co_await Sleeping(1000.0f); }

class Host : public engine::Component {};

TEST(RoutineAllocation, TenThousandWaitingRoutinesStepWithoutAllocating) {
  engine::Clock clock;
  engine::RoutineRunner runner(clock);
  int owner = 0;
  int resumes = 0;
  const bool never = false;
  for (int i = 0; i < 2000; ++i) {
    runner.Start(&owner, Looping(resumes));
    runner.Start(&owner, Sleeping(1000.0f));
    runner.Start(&owner, SleepingReal(1000.0f));
    runner.Start(&owner, Waiting(never));
    runner.Start(&owner, WaitingOnChild());  // two routines: parent and child
  }
  // 2000 rounds of four single routines and one parent with its child: 2000 * (4 + 2) = 12000.
  ASSERT_EQ(runner.RunningCount(), 12000u);
  // One frame goes by uncounted, so that anything set up on the first step stays out of the
  // measurement.
  clock.Tick();
  runner.Step();

  long allocations = 0;
  {
    CountAllocations counter;
    for (int frame = 0; frame < 60; ++frame) {
      clock.Tick();
      runner.Step();
    }
    // Read before the checks, which run after the scope closes and may allocate themselves.
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  // One uncounted frame plus 60 counted ones; the run up to the first wait adds nothing.
  EXPECT_EQ(resumes, 2000 * 61);
  EXPECT_EQ(runner.RunningCount(), 12000u);
}

TEST(RoutineAllocation, FramesOfComponentsRoutinesAndRepeatedCallsDoNotAllocate) {
  engine::Runtime rt;
  Host& host = rt.CreateNode("host").AddComponent<Host>();
  int resumes = 0;
  for (int i = 0; i < 1000; ++i) host.StartRoutine(Looping(resumes));
  // A capture too big for any small-function buffer.
  std::array<long, 16> payload{};
  int calls = 0;
  host.InvokeRepeating("every frame", 0.0f, 1.0f / 60.0f, [payload, &calls] { calls += payload[0] == 0 ? 1 : 0; });
  rt.RunFrames(2);

  long allocations = 0;
  {
    CountAllocations counter;
    rt.RunFrames(60);
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(resumes, 1000 * 62);
  // The call comes once a frame from the first frame on, 2 + 60; a call made at registration would
  // give 63.
  EXPECT_EQ(calls, 62);
}

}  // namespace
