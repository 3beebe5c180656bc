/*
 * Advances the tweens once a frame. Step adds the frame's time to each running top-level tween and
 * calls Render, which waits out the delay, reads the start values once, finds the loop and
 * position, and passes the eased result to Apply. Callbacks follow the write, and a tween that
 * reaches its end goes through Finish, which also resumes waiting routines, before Step releases
 * it. Sequences take the same entry but hand over to their children. Any callback, getter or
 * setter may kill the tween being rendered, hence the repeated generation checks.
 */
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenAwaiter.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

// A frame of tweens: each slot started, shaped by its ease, applied to what
// it drives, its callbacks fired and its waiting routines resumed.

namespace engine {

using tween_slot::Access;
using tween_slot::kMaxLoopCallbacks;
using tween_slot::kTimeSlack;
using tween_slot::Locate;
using tween_slot::LoopPosition;
using tween_slot::Store;

namespace {

constexpr float kRadToDeg = 57.29577951308232f;

// Components whose bit is clear keep their current value: with axes 2, (1, 5, 0) and a new y of 9
// give (1, 9, 0).
Vec3 Masked(Vec3 current, const float* v, std::uint8_t axes) {
  if (axes & 1) current.x = v[0];
  if (axes & 2) current.y = v[1];
  if (axes & 4) current.z = v[2];
  return current;
}

}  // namespace

void TweenManager::Step() {
  const std::uint64_t frame = clock_.FrameCount();
  const double scaled = clock_.DeltaTime();
  const double unscaled = clock_.UnscaledDeltaTime();
  ++busy_;
  stepping_ = true;
  iterating_ = true;
  // Tweens made during the pass are appended and wait for the next frame.
  const std::size_t count = active_.size();
  // Each entry is copied and reached by index, since a callback that makes a tween can reallocate
  // active_. The Hot reference survives that, because slots live in chunks that stay where they
  // are.
  for (std::size_t k = 0; k < count; ++k) {
    const Entry e = active_[k];
    Hot& h = hot(e.index);
    // Nested tweens are played by their sequence, so stepping them here would advance them twice.
    // The frame test holds back tweens made earlier in this same frame, which are already within
    // count.
    if (h.generation != e.generation || (h.flags & (kNested | kPaused)) || h.createdFrame == frame) continue;
    const double dt = (h.flags & kUnscaled) ? unscaled : scaled;
    if (dt <= 0.0) continue;  // time stands still, and so does the tween
    h.elapsed += dt;
    if (Render(e.index, h.elapsed, true) && h.generation == e.generation) Release(e.index);
  }
  stepping_ = false;
  iterating_ = false;
  // Compacting has to wait for the end of the walk, as dropping entries would shift the rest under
  // the index.
  if (deadEntries_ > 0) Compact();
  --busy_;
  Flush();
}

// False means the slot no longer holds this tween, and the caller must leave it alone. The member
// must be callable, which is why callers test its flag first.
bool TweenManager::Fire(std::uint32_t i, Callback member) {
  // Moved out while it runs, so the callback may set a new one or kill its
  // own tween without destroying itself; moving a std::function never allocates.
  const std::uint32_t generation = hot(i).generation;
  Cold& c = cold(i);
  std::function<void()> fn = std::move(c.*member);
  // A moved-from std::function has an unspecified state. Emptying it lets the test below tell
  // whether the callback set a new one.
  c.*member = nullptr;
  fn();
  if (hot(i).generation != generation) return false;
  if (!(c.*member)) c.*member = std::move(fn);
  return true;
}

float TweenManager::Shape(std::uint32_t i, const Hot& h, float u) const {
  if (h.flags & kCurve) return cold(i).curve(u);
  return EaseValue(h.ease, u, h.easeParam, h.easePeriod);
}

// Runs once per tween, at its first render past the delay, and records where the driven value
// stands at that moment.
void TweenManager::Startup(std::uint32_t i) {
  Hot& h = hot(i);
  auto* node = static_cast<Node*>(h.object);
  switch (h.kind) {
    case Kind::Position: Store(h.from, node->Position()); break;
    case Kind::LocalPosition: Store(h.from, node->LocalPosition()); break;
    case Kind::Scale: Store(h.from, node->LocalScale()); break;
    case Kind::Rotation: h.from[0] = node->Rotation(); break;
    case Kind::LocalRotation: h.from[0] = node->LocalRotation(); break;
    case Kind::Path:
    case Kind::LocalPath: {
      Cold& c = cold(i);
      const Vec3 start = h.kind == Kind::Path ? node->Position() : node->LocalPosition();
      // Relative waypoints count from the start: from (1, 0, 0), a waypoint of (2, 0, 0) becomes
      // (3, 0, 0). Having done this itself, the path returns before the general offset below.
      const Vec3 offset = (h.flags & kRelative) ? start : Vec3{};
      scratch_.clear();
      scratch_.push_back(start);
      for (const Vec3& p : c.waypoints) scratch_.push_back(p + offset);
      c.path.Build(scratch_, c.pathOptions.type, c.pathOptions.resolution);
      return;
    }
    case Kind::Value:
      if (!(h.flags & kFixedFrom)) {
        std::visit(
            [&h](auto& a) {
              using A = std::decay_t<decltype(a)>;
              if constexpr (!std::is_same_v<A, std::monostate>) {
                if (!a.get) return;
                const auto v = a.get();
                if constexpr (std::is_same_v<A, Access<float>>) {
                  h.from[0] = v;
                } else if constexpr (std::is_same_v<A, Access<Vec2>>) {
                  Store(h.from, v);
                } else if constexpr (std::is_same_v<A, Access<Vec3>>) {
                  Store(h.from, v);
                } else {
                  h.from[0] = v.r;
                  h.from[1] = v.g;
                  h.from[2] = v.b;
                  h.from[3] = v.a;
                }
              }
            },
            cold(i).access);
      }
      break;
    case Kind::Alpha: h.from[0] = static_cast<Fadable*>(h.object)->Alpha(); break;
    case Kind::Anchored: Store(h.from, static_cast<AnchoredRect*>(h.object)->AnchoredPosition()); break;
    case Kind::Sequence:
    case Kind::Callback: return;
  }
  // A relative end becomes absolute here, once: a start of 3 and a relative 2 give an end of 5.
  if (h.flags & kRelative) {
    for (int c = 0; c < 4; ++c) h.to[c] += h.from[c];
  }
}

void TweenManager::Apply(std::uint32_t i, Hot& h, float eased) {
  float v[4];
  // The eased value is not clamped, so an ease that overshoots carries through: from 10 to 20 at
  // 1.1 gives 21.
  for (int c = 0; c < 4; ++c) v[c] = h.from[c] + (h.to[c] - h.from[c]) * eased;
  // Rounds to whole numbers, halves away from zero. Paths are unaffected, as they write a sampled
  // point and not v.
  if (h.flags & kSnap) {
    for (float& x : v) x = std::round(x);
  }
  auto* node = static_cast<Node*>(h.object);
  switch (h.kind) {
    case Kind::Position:
      node->SetPosition(h.axes == 7 ? Vec3{v[0], v[1], v[2]} : Masked(node->Position(), v, h.axes));
      break;
    case Kind::LocalPosition:
      node->SetLocalPosition(h.axes == 7 ? Vec3{v[0], v[1], v[2]} : Masked(node->LocalPosition(), v, h.axes));
      break;
    case Kind::Scale:
      node->SetLocalScale(h.axes == 7 ? Vec3{v[0], v[1], v[2]} : Masked(node->LocalScale(), v, h.axes));
      break;
    case Kind::Rotation: node->SetRotation(v[0]); break;
    case Kind::LocalRotation: node->SetLocalRotation(v[0]); break;
    case Kind::Path:
    case Kind::LocalPath: {
      const Cold& c = cold(i);
      const bool local = h.kind == Kind::LocalPath;
      const float distance = eased * c.path.Length();
      Vec3 p;
      Vec3 dir;
      c.path.Sample(distance, p, c.pathOptions.orient ? &dir : nullptr);
      if (local) {
        node->SetLocalPosition(p);
      } else {
        node->SetPosition(p);
      }
      if (c.pathOptions.orient) {
        // A direction with almost no length in x and y has no usable angle, so the node keeps its
        // rotation. Otherwise (0, 1) turns it to 90 degrees plus the offset.
        if (dir.x * dir.x + dir.y * dir.y > 1e-12f) {
          const float degrees = std::atan2(dir.y, dir.x) * kRadToDeg + c.pathOptions.orientOffset;
          if (local) {
            node->SetLocalRotation(degrees);
          } else {
            node->SetRotation(degrees);
          }
        }
      }
      break;
    }
    case Kind::Value:
      std::visit(
          [&v](auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (!std::is_same_v<A, std::monostate>) {
              if (!a.set) return;
              if constexpr (std::is_same_v<A, Access<float>>) {
                a.set(v[0]);
              } else if constexpr (std::is_same_v<A, Access<Vec2>>) {
                a.set(Vec2{v[0], v[1]});
              } else if constexpr (std::is_same_v<A, Access<Vec3>>) {
                a.set(Vec3{v[0], v[1], v[2]});
              } else {
                a.set(Rgba{v[0], v[1], v[2], v[3]});
              }
            }
          },
          cold(i).access);
      break;
    case Kind::Alpha: static_cast<Fadable*>(h.object)->SetAlpha(v[0]); break;
    case Kind::Anchored: {
      auto* rect = static_cast<AnchoredRect*>(h.object);
      // With a single axis the current position is read first, so the other coordinate stays as
      // something else may have set it.
      Vec2 p = h.axes == 3 ? Vec2{v[0], v[1]} : rect->AnchoredPosition();
      if (h.axes & 1) p.x = v[0];
      if (h.axes & 2) p.y = v[1];
      rect->SetAnchoredPosition(p);
      break;
    }
    case Kind::Sequence:
    case Kind::Callback: break;
  }
}

// Takes the time since the tween began, delay included, and returns true only when a forward
// render has finished it and the slot still holds it.
bool TweenManager::Render(std::uint32_t i, double time, bool forward) {
  Hot& h = hot(i);
  const std::uint32_t generation = h.generation;
  // The slack lets a time that falls short of the delay by a rounding error count as having
  // reached it.
  if (time + kTimeSlack < h.delay) {
    // Played back to before its start (a sequence rewinding): show the start.
    if (!forward && (h.flags & kStarted)) {
      if (h.kind == Kind::Sequence) {
        RenderChildren(i, 0.0, false);
      } else {
        Apply(i, h, Shape(i, h, 0.0f));
      }
    }
    return false;
  }
  if (!(h.flags & kStarted)) {
    h.flags |= kStarted;
    Startup(i);
    if (h.generation != generation) return false;
    // Comes after the start values are read, so whatever onStart changes on the object does not
    // alter where the tween begins.
    if (forward && (h.flags & kHasStart) && !Fire(i, &Cold::onStart)) return false;
  }
  const double t = std::max(0.0, time - static_cast<double>(h.delay));
  if (h.kind == Kind::Sequence) return RenderSequence(i, t, forward);

  const LoopPosition pos = Locate(h, t);
  // Odd yoyo loops run backwards: a position of 0.25 is shown as 0.75, and the ease is applied to
  // that mirrored position.
  const float u = h.loopType == LoopType::Yoyo && (pos.loop & 1) ? 1.0f - pos.u : pos.u;
  Apply(i, h, Shape(i, h, u));
  // Playing back only shows the value. It fires no callbacks and leaves the loop count to
  // RenderChildren and RewindChildren, which reset it at the start.
  if (!forward || h.generation != generation) return false;
  if ((h.flags & kHasUpdate) && !Fire(i, &Cold::onUpdate)) return false;
  const std::int64_t loopsDone = pos.done ? std::max<std::int64_t>(h.loops, 1) : pos.loop;
  // One long frame may cross several loops: going from 1 to 4 owes three onStepComplete calls, up
  // to the limit. The count is stored first, so the loops are already settled when the callbacks
  // run.
  if (loopsDone > h.loopsDone) {
    const std::int64_t crossed = std::min(loopsDone - h.loopsDone, kMaxLoopCallbacks);
    h.loopsDone = loopsDone;
    if (h.flags & kHasStepComplete) {
      for (std::int64_t k = 0; k < crossed; ++k) {
        if (!Fire(i, &Cold::onStepComplete)) return false;
      }
    }
  }
  return pos.done && Finish(i);
}

// onComplete runs before the waiting routines, so they find its effects in place. On true, Step
// releases a top-level tween, while a sequence marks its child as After and keeps it for replays.
bool TweenManager::Finish(std::uint32_t i) {
  const std::uint32_t generation = hot(i).generation;
  hot(i).flags |= kFinished;
  if ((hot(i).flags & kHasComplete) && !Fire(i, &Cold::onComplete)) return false;
  if (stepping_ && cold(i).waiters != nullptr) {
    ResumeWaiters(i);
    if (hot(i).generation != generation) return false;
  }
  return true;
}

void TweenManager::ResumeWaiters(std::uint32_t i) {
  // Unhooked as a whole first: each resumed routine destroys its own awaiter.
  TweenAwaiter* w = cold(i).waiters;
  cold(i).waiters = nullptr;
  while (w != nullptr) {
    TweenAwaiter* next = w->next_;
    w->next_ = nullptr;
    w->linked_ = false;
    Routine::Handle h = w->handle_;  // not const: the browser's libc++ has no const resume()
    RoutinePromise& p = h.promise();
    // Only a routine still parked on this very wait; a stopped one waits for its sweep.
    if (!p.done && !p.stopped && p.wait == RoutineWait::Condition && p.condition == &w->until_.condition) {
      // Cleared before resuming, since the routine may park on a new wait right away and clearing
      // afterwards would wipe that out.
      p.wait = RoutineWait::None;
      p.condition = nullptr;
      h.resume();
    }
    w = next;
  }
}

void TweenManager::Unlink(TweenAwaiter* waiter) {
  if (!waiter->linked_) return;
  waiter->linked_ = false;
  if (waiter->tween_.index_ >= capacity_) return;
  // Walking the links themselves, not the awaiters, lets the first one be removed in the same way
  // as any other.
  for (TweenAwaiter** p = &cold(waiter->tween_.index_).waiters; *p != nullptr; p = &(*p)->next_) {
    if (*p == waiter) {
      *p = waiter->next_;
      break;
    }
  }
  waiter->next_ = nullptr;
}

}  // namespace engine
