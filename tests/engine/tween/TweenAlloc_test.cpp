// Stepping tweens must not allocate. This file replaces the global operator
// new of the test program to count allocations inside a marked stretch only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/TweenManager.h"

namespace {

bool g_counting = false;
long g_allocations = 0;

}  // namespace

// GCC cannot see that this new and delete are a malloc/free pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// malloc(0) may return null, which operator new must not, so an empty request asks for one byte.
// The library's default array form calls this one, so arrays are counted as well.
void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The aligned forms too (the tween pool's slots are cache-line aligned).
void* operator new(std::size_t size, std::align_val_t align) {
  if (g_counting) ++g_allocations;
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment: 70 bytes at 64 become 128.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::PathType;
using engine::Routine;
using engine::Sequence;
using engine::Tween;
using engine::Vec3;

// Counting stops before the caller's EXPECT runs, so what gtest allocates for itself stays out of
// the result.
long AllocationsDuring(engine::Runtime& rt, int frames) {
  g_allocations = 0;
  g_counting = true;
  rt.RunFrames(frames);
  g_counting = false;
  return g_allocations;
}

// Keeps a routine waiting on the tween, so that stepping an awaited tween is measured too.
Routine WaitForever(Tween t) {
  while (true) co_await t;
}

TEST(TweenAllocations, SteppingRunningTweensAllocatesNothing) {
  engine::Runtime rt;
  auto& tweens = rt.Tweens();
  std::vector<Node*> nodes;
  for (int i = 0; i < 100; ++i) nodes.push_back(&rt.CreateNode("n"));
  float value = 0;
  int updates = 0;
  // Each kind of tween gets its own block of 20 nodes, so no two drive the same node.
  for (int i = 0; i < 20; ++i) {
    tweens.Move(*nodes[i], {10, 5, 0}, 0.7f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBounce);
    tweens
        .Path(*nodes[20 + i], {{1, 2, 0}, {3, -1, 0}, {5, 5, 0}}, 0.9f, {.type = PathType::CatmullRom, .orient = true})
        .SetLoops(-1, LoopType::Restart);
    tweens.To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.4f)
        .SetLoops(-1, LoopType::Yoyo)
        .OnUpdate([&updates] { ++updates; });
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.Scale(*nodes[60 + i], 2.0f, 0.3f))
        .AppendCallback([&updates] { ++updates; })
        .Append(tweens.Rotate(*nodes[60 + i], 90, 0.3f))
        .SetLoops(-1, LoopType::Yoyo);
    Tween waited = tweens.MoveLocal(*nodes[80 + i], {0, 1, 0}, 0.5f).SetLoops(-1, LoopType::Restart);
    rt.Routines().Start(nodes[80 + i], WaitForever(waited));
  }
  // Work done on the first steps stays uncounted. The 300 counted frames are 5 s, in which even
  // the 0.9 s path loops five times.
  rt.RunFrames(30);
  EXPECT_EQ(AllocationsDuring(rt, 300), 0);
  // Shows that the tweens really ran, since idle ones would not allocate either.
  EXPECT_GT(updates, 0);
  // That is 8 for each of the 20 rounds, so a sequence and its parts count beside the four free
  // tweens.
  EXPECT_EQ(tweens.ActiveCount(), 160u);
}

TEST(TweenAllocations, RemakingFinishedTweensReusesTheirSlots) {
  engine::Runtime rt;
  auto& tweens = rt.Tweens();
  std::vector<Node*> nodes;
  for (int i = 0; i < 200; ++i) nodes.push_back(&rt.CreateNode("n"));
  // Every frame some tweens end and are made again, as a game makes them.
  std::vector<Tween> handles(nodes.size());
  // Default handles are inactive, so the first call makes all 200 tweens; later calls replace only
  // the ended ones, in a vector that never grows.
  auto churn = [&] {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (!handles[i].IsActive()) {
        // Durations run from 0.05 to 0.17 s, which spreads the endings over different frames.
        handles[i] = tweens.MoveX(*nodes[i], static_cast<float>(i % 7), 0.05f + 0.01f * static_cast<float>(i % 13));
      }
    }
  };
  rt.AddFrameHook(engine::Runtime::Phase::BeforeUpdate, churn);
  // Two seconds is many times the longest tween, so each node's tween has been remade before
  // counting starts.
  rt.RunFrames(120);
  EXPECT_EQ(AllocationsDuring(rt, 300), 0);
}

}  // namespace
