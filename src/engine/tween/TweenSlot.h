#pragma once

// The inside of TweenManager: what a pooled slot holds, and the helpers its
// files share. Private to the tween module; nothing outside it includes this.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPath.h"

namespace engine {

// Slot state bits.
enum TweenManager::Flag : std::uint32_t {
  kAlive = 1u << 0,
  kStarted = 1u << 1,
  kPaused = 1u << 2,
  kUnscaled = 1u << 3,
  kRelative = 1u << 4,
  kSnap = 1u << 5,
  kCurve = 1u << 6,
  kFinished = 1u << 7,
  kNested = 1u << 8,
  kFixedFrom = 1u << 9,
  kHasStart = 1u << 10,
  kHasUpdate = 1u << 11,
  kHasStepComplete = 1u << 12,
  kHasComplete = 1u << 13,
};

enum TweenManager::SequenceMode : int { kAppend, kJoin, kInsert, kPrepend };

enum class TweenManager::Kind : std::uint8_t {
  Position,
  LocalPosition,
  Scale,
  Rotation,
  LocalRotation,
  Path,
  LocalPath,
  Value,
  Alpha,
  Anchored,
  Sequence,
  Callback,
};

namespace tween_slot {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;
constexpr std::uint32_t kChunkShift = 8;
constexpr std::uint32_t kChunkSize = 1u << kChunkShift;
constexpr std::uint32_t kChunkMask = kChunkSize - 1;

// As in the routine runner: deltas summed frame by frame need a little slack,
// or a 0.5 s tween would sometimes take 31 frames of 1/60 s instead of 30.
constexpr double kTimeSlack = 1e-5;
// A frame that crosses very many loops (a tiny loop, a long stall) fires
// OnStepComplete at most this often.
constexpr std::int64_t kMaxLoopCallbacks = 64;

inline void Store(float* out, Vec3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

inline void Store(float* out, Vec2 v) {
  out[0] = v.x;
  out[1] = v.y;
}

template <class T>
struct Access {
  std::function<T()> get;
  std::function<void(T)> set;
};
using AnyAccess = std::variant<std::monostate, Access<float>, Access<Vec2>, Access<Vec3>, Access<Rgba>>;

enum class Phase : std::uint8_t { Before, Running, After };

// A tween inside a sequence, and when it plays there.
struct Child {
  std::uint32_t index;
  std::uint32_t generation;
  double start;
  double end;
  Phase phase;
};

struct LoopPosition {
  std::int64_t loop;
  float u;  // progress within the loop, before a yoyo turns it round
  bool done;
};

// Where a tween stands t seconds after its delay.
template <class H>
LoopPosition Locate(const H& h, double t) {
  const double d = h.duration;
  if (d <= 0.0) return {std::max<std::int64_t>(h.loops, 1) - 1, 1.0f, true};
  if (h.loops == 1) {
    // Most tweens: one pass, no loop arithmetic.
    if (t + kTimeSlack >= d) return {0, 1.0f, true};
    return {0, static_cast<float>(t * h.inverse), false};
  }
  if (h.loops > 0 && t + kTimeSlack >= d * h.loops) return {h.loops - 1, 1.0f, true};
  // t >= 0, so truncating is flooring (and needs no libm call).
  auto loop = static_cast<std::int64_t>(t * h.inverse);
  double local = t - static_cast<double>(loop) * d;
  if (local + kTimeSlack >= d) {
    ++loop;
    local -= d;
  }
  return {loop, static_cast<float>(std::clamp(local * h.inverse, 0.0, 1.0)), false};
}

}  // namespace tween_slot

// What Step reads every frame, kept together: two cache lines a slot.
struct alignas(64) TweenManager::Hot {
  double elapsed = 0.0;    // seconds advanced, delay included (top level only)
  double inverse = 0.0;    // 1 / duration (0 for none): no division per frame
  void* object = nullptr;  // the Node, Fadable or AnchoredRect driven
  float from[4] = {};
  float to[4] = {};
  float delay = 0.0f;
  float duration = 0.0f;
  std::uint32_t generation = 1;
  std::uint32_t flags = 0;
  std::uint64_t createdFrame = 0;
  std::int64_t loopsDone = 0;
  float easeParam = 0.0f;
  float easePeriod = 0.0f;
  std::int32_t loops = 1;
  std::uint32_t parent = tween_slot::kNone;
  Kind kind = Kind::Value;
  Ease ease = Ease::Linear;
  LoopType loopType = LoopType::Restart;
  std::uint8_t axes = 7;  // bit 0 x, 1 y, 2 z

  void SetDuration(double d) {
    duration = static_cast<float>(d > 0.0 ? d : 0.0);
    inverse = duration > 0.0f ? 1.0 / duration : 0.0;
  }
};

// The rest of a slot: callbacks, accessors, paths, children.
struct TweenManager::Cold {
  std::function<float(float)> curve;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;
  tween_slot::AnyAccess access;
  std::vector<Vec3> waypoints;
  PathOptions pathOptions;
  TweenPath path;
  std::vector<tween_slot::Child> children;
  double lastStart = 0.0;  // of the child added last, for Join
  TweenAwaiter* waiters = nullptr;
};

// A slot as a list holds it: stale once the slot's generation moves on.
struct TweenManager::Entry {
  std::uint32_t index;
  std::uint32_t generation;
};

// Slots live in chunks that never move, so a reference held across a callback stays good.
inline TweenManager::Hot& TweenManager::hot(std::uint32_t i) const {
  return hotChunks_[i >> tween_slot::kChunkShift][i & tween_slot::kChunkMask];
}

inline TweenManager::Cold& TweenManager::cold(std::uint32_t i) const {
  return coldChunks_[i >> tween_slot::kChunkShift][i & tween_slot::kChunkMask];
}

}  // namespace engine
