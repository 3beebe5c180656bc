/*
 * Places tweens, callbacks and gaps on a sequence's timeline and plays that timeline. Adding a
 * tween marks it nested, after which the main step skips it and only its parent renders it, with a
 * time local to its start. RenderSequence turns the sequence's own time into passes and an eased
 * position, and RenderChildren brings the children to that position, using each one's phase to
 * tell who still has work. User code can run inside nearly every render, so generations are
 * compared afterwards before the slot is touched again.
 */
#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

// Sequences: tweens and calls laid out on one timeline, and how the timeline
// plays its children forward, back and round again.

namespace engine {

using tween_slot::Child;
using tween_slot::kMaxLoopCallbacks;
using tween_slot::kNone;
using tween_slot::kTimeSlack;
using tween_slot::Locate;
using tween_slot::LoopPosition;
using tween_slot::Phase;

void TweenManager::AddToSequence(const Sequence& s, Tween t, int mode, double at) {
  Hot* sh = Live(s);
  Hot* th = Live(t);
  if (sh == nullptr || sh->kind != Kind::Sequence) {
    Log::Warning("Tween", "a tween added to a sequence that is gone is ignored");
    return;
  }
  if (th == nullptr) {
    Log::Warning("Tween", "a tween that is gone cannot join a sequence");
    return;
  }
  if (th->flags & kNested) {
    Log::Warning("Tween", "a tween already in a sequence cannot join another");
    return;
  }
  // Walks from the sequence up through its parents: if t is among them, adding it would close a
  // ring and rendering would never return.
  for (std::uint32_t p = s.index_; p != kNone; p = hot(p).parent) {
    if (p == t.index_) {
      Log::Warning("Tween", "a sequence cannot be put inside itself");
      return;
    }
  }
  // A negative loop count would give a negative length below, and a timeline needs a finite end,
  // so such a tween plays once.
  if (th->loops < 0) th->loops = 1;
  th->flags |= kNested;
  ++deadEntries_;  // its top-level entry goes at the next compaction
  th->parent = s.index_;

  // All passes count towards the length: a delay of 0.2 and three loops of 0.5 take 1.7 seconds.
  const double length = static_cast<double>(th->delay) + static_cast<double>(th->duration) * th->loops;
  Cold& c = cold(s.index_);
  double start = 0.0;
  switch (mode) {
    case kAppend: start = sh->duration; break;
    case kJoin: start = c.lastStart; break;
    case kInsert: start = std::max(at, 0.0); break;
    case kPrepend:
      // Everything already placed moves back to make room at 0. Prepending 0.5 seconds turns a
      // child at 0 to 1 into 0.5 to 1.5, and the sequence grows from 1 to 1.5.
      for (Child& child : c.children) {
        child.start += length;
        child.end += length;
      }
      sh->SetDuration(sh->duration + length);
      break;
    default: break;
  }
  const Child child{t.index_, t.generation_, start, start + length, Phase::Before};
  if (mode == kPrepend) {
    c.children.insert(c.children.begin(), child);
  } else {
    // Sorted by start; equal starts keep the order they were added in.
    const auto pos = std::upper_bound(c.children.begin(), c.children.end(), start,
                                      [](double v, const Child& ch) { return v < ch.start; });
    c.children.insert(pos, child);
  }
  // Callbacks do not count as the last start, so a tween joined after a callback still runs
  // alongside the tween placed before it.
  if (t.index_ != kNone && hot(t.index_).kind != Kind::Callback) c.lastStart = start;
  // Only an end beyond the present one lengthens the sequence: 0.5 seconds inserted at 2 in a
  // sequence of length 1 makes it 2.5.
  sh->SetDuration(std::max(static_cast<double>(sh->duration), start + length));
}

void TweenManager::AddCallbackToSequence(const Sequence& s, std::function<void()> fn, double at) {
  Hot* sh = Live(s);
  if (sh == nullptr || sh->kind != Kind::Sequence) return;
  // A negative time stands for the current end of the sequence.
  const double when = at < 0.0 ? static_cast<double>(sh->duration) : at;
  const std::uint32_t i = Acquire(Kind::Callback, nullptr, nullptr, 0.0f);
  cold(i).onComplete = std::move(fn);
  // The flag is set only for a callable function, since Fire would throw on an empty one.
  if (cold(i).onComplete) hot(i).flags |= kHasComplete;
  AddToSequence(s, HandleOf(i), kInsert, when);
}

void TweenManager::AddInterval(const Sequence& s, double seconds, bool prepend) {
  Hot* sh = Live(s);
  if (sh == nullptr || sh->kind != Kind::Sequence || seconds <= 0.0) return;
  if (prepend) {
    for (Child& child : cold(s.index_).children) {
      child.start += seconds;
      child.end += seconds;
    }
  }
  // A trailing gap needs no child: the longer duration alone makes the next appended tween start
  // later.
  sh->SetDuration(sh->duration + seconds);
}

bool TweenManager::RenderSequence(std::uint32_t i, double t, bool forward) {
  Hot& h = hot(i);
  const double length = h.duration;
  const bool yoyo = h.loopType == LoopType::Yoyo;
  const LoopPosition pos = Locate(h, t);
  // Playing back is driven by an enclosing sequence; it moves the children but fires nothing,
  // counts no loops and never finishes.
  if (!forward) {
    const float u = yoyo && (pos.loop & 1) ? 1.0f - pos.u : pos.u;
    RenderChildren(i, static_cast<double>(Shape(i, h, u)) * length, false);
    return false;
  }

  // Finish each pass this frame has gone past, then ready the next: a
  // restart rewinds the nested tweens, a yoyo plays them back.
  const std::int64_t target = pos.done ? std::max<std::int64_t>(h.loops, 1) : pos.loop;
  // Rounding down to an even number keeps the direction of a yoyo right: an excess of 5 skips 4
  // passes, leaving one more than the limit to play.
  if (target - h.loopsDone > kMaxLoopCallbacks) {
    // Skip whole back-and-forth pairs: the state after each pair is the same.
    h.loopsDone += (target - h.loopsDone - kMaxLoopCallbacks) / 2 * 2;
  }
  while (h.loopsDone < target) {
    const bool passForward = !(yoyo && (h.loopsDone & 1));
    // Each pass is driven to its very end, so children lying wholly between two frames still play.
    // Odd yoyo passes end at 0 instead of at the full length.
    if (!RenderChildren(i, passForward ? length : 0.0, passForward)) return false;
    ++h.loopsDone;
    if ((h.flags & kHasStepComplete) && !Fire(i, &Cold::onStepComplete)) return false;
    const bool last = pos.done && h.loopsDone >= target;
    // The last pass is left standing at its end. A yoyo needs no rewind, as its next pass plays
    // back from there.
    if (!last && !yoyo) RewindChildren(i);
    if (!(hot(i).flags & kAlive)) return false;
  }
  if (!pos.done) {
    const bool passForward = !(yoyo && (pos.loop & 1));
    const float u = passForward ? pos.u : 1.0f - pos.u;
    if (!RenderChildren(i, static_cast<double>(Shape(i, h, u)) * length, passForward)) return false;
  }
  if ((h.flags & kHasUpdate) && !Fire(i, &Cold::onUpdate)) return false;
  return pos.done && Finish(i);
}

// Returns false once the sequence's slot no longer holds this sequence, and the caller must then
// stop using it.
bool TweenManager::RenderChildren(std::uint32_t i, double time, bool forward) {
  const std::uint32_t generation = hot(i).generation;
  // By index and by copy: a callback may add to this very sequence.
  auto setPhase = [this, i](std::size_t k, const Child& child, Phase phase) {
    auto& kids = cold(i).children;
    if (k < kids.size() && kids[k].index == child.index && kids[k].generation == child.generation) {
      kids[k].phase = phase;
    }
  };
  if (forward) {
    for (std::size_t k = 0; k < cold(i).children.size(); ++k) {
      const Child child = cold(i).children[k];
      if (child.phase == Phase::After || time + kTimeSlack < child.start) continue;
      if (hot(child.index).generation != child.generation) continue;
      // A late frame is cut to the child's own length so that it lands on its end: for a child at
      // 1 to 1.5, time 2 gives 0.5.
      const double local = std::clamp(time - child.start, 0.0, child.end - child.start);
      const bool finished = Render(child.index, local, true);
      if (hot(i).generation != generation) return false;
      setPhase(k, child, finished ? Phase::After : Phase::Running);
    }
    return true;
  }
  // Runs from last to first, so where two children drive the same thing, the earlier one has the
  // final word.
  for (std::size_t k = cold(i).children.size(); k-- > 0;) {
    if (k >= cold(i).children.size()) continue;
    const Child child = cold(i).children[k];
    if (child.phase == Phase::Before) continue;
    if (child.phase == Phase::After && time + kTimeSlack >= child.end) continue;
    if (hot(child.index).generation != child.generation) continue;
    const double local = time - child.start;
    Render(child.index, std::clamp(local, 0.0, child.end - child.start), false);
    if (hot(i).generation != generation) return false;
    if (local <= kTimeSlack) {
      // Back at its start: the next forward pass plays it, callbacks and all, again.
      Hot& ch = hot(child.index);
      // kStarted stays set, so a replay reuses the start values read the first time and a relative
      // end is not offset twice.
      ch.loopsDone = 0;
      ch.flags &= ~kFinished;
      setPhase(k, child, Phase::Before);
    } else {
      setPhase(k, child, Phase::Running);
    }
  }
  return true;
}

void TweenManager::RewindChildren(std::uint32_t i) {
  const std::uint32_t generation = hot(i).generation;
  // Latest first, so what the earliest set is what stays (two moves of one node).
  for (std::size_t k = cold(i).children.size(); k-- > 0;) {
    if (k >= cold(i).children.size()) continue;
    Child& child = cold(i).children[k];
    if (hot(child.index).generation != child.generation) continue;
    const std::uint32_t index = child.index;
    if (child.phase != Phase::Before) {
      // The phase is written before rendering, because a setter run by Render may add children and
      // move the vector, leaving this reference dangling.
      child.phase = Phase::Before;
      Render(index, 0.0, false);
      if (hot(i).generation != generation) return;
    }
    Hot& ch = hot(index);
    ch.loopsDone = 0;
    ch.flags &= ~kFinished;
  }
}

}  // namespace engine
