#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>

#include "engine/tween/TweenAwaiter.h"
#include "engine/tween/TweenSlot.h"

// The pool of slots and the handles into it: making room, releasing,
// killing, and finding a target's tweens.

namespace engine {

using tween_slot::Child;
using tween_slot::kChunkSize;
using tween_slot::kNone;

namespace {

// A multiplicative hash that keeps the top bits of the product as the bucket number. The argument
// bits must lie between 1 and 32: a 0 would shift a 64-bit value by 64, which is undefined.
std::uint32_t TargetHash(const void* target, std::uint32_t bits) {
  const auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(target));
  return static_cast<std::uint32_t>((v * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

}  // namespace

TweenManager::TweenManager(const Clock& clock) : clock_(clock) {}

TweenManager::~TweenManager() {
  // Routines still waiting must not reach back into a manager that is gone.
  for (std::uint32_t i = 0; i < capacity_; ++i) {
    for (TweenAwaiter* w = cold(i).waiters; w != nullptr;) {
      TweenAwaiter* next = w->next_;
      // With linked_ off, the awaiter's destructor will not call Unlink.
      w->linked_ = false;
      w->next_ = nullptr;
      w = next;
    }
    cold(i).waiters = nullptr;
  }
}

Tween TweenManager::HandleOf(std::uint32_t i) const {
  return Tween(const_cast<TweenManager*>(this), i, hot(i).generation);
}

// Null means stale. The generation rejects a handle whose slot has since been given to another
// tween, and the index test keeps the chunk lookup in range.
TweenManager::Hot* TweenManager::Live(const Tween& t) const {
  if (t.manager_ != this || t.index_ >= capacity_) return nullptr;
  Hot& h = hot(t.index_);
  return h.generation == t.generation_ && (h.flags & kAlive) ? &h : nullptr;
}

// A nested tween that has played through is still alive, since its sequence may replay it, so the
// finished flag has to count as done too.
bool TweenManager::IsDone(const Tween& t) const {
  const Hot* h = Live(t);
  return h == nullptr || (h->flags & kFinished) != 0;
}

// Takes a slot from the free list, adding a chunk when there is none, and sets it up as a live
// top-level tween. The caller then fills in what its kind needs.
std::uint32_t TweenManager::Acquire(Kind kind, void* object, const void* target, float duration) {
  if (free_.empty()) {
    // Slots never move, so a reference held across a callback stays good.
    hotChunks_.push_back(std::make_unique<Hot[]>(kChunkSize));
    coldChunks_.push_back(std::make_unique<Cold[]>(kChunkSize));
    targets_.resize(capacity_ + kChunkSize, nullptr);
    targetNext_.resize(capacity_ + kChunkSize, kNone);
    free_.reserve(capacity_ + kChunkSize);
    // Pushed from high to low, so that the lowest new index is at the back and is handed out
    // first.
    for (std::uint32_t k = kChunkSize; k-- > 0;) free_.push_back(capacity_ + k);
    capacity_ += kChunkSize;
    // Room for every slot at once, so the bookkeeping never grows in steady play.
    pendingFree_.reserve(capacity_);
    // Twice the slot count, because entries of released or nested tweens stay in the list until a
    // compaction.
    active_.reserve(2 * static_cast<std::size_t>(capacity_));
    GrowTargetIndex();
  }
  // Tweens killed and remade between frames leave dead entries behind; drop
  // them before the list would have to grow.
  if (active_.size() == active_.capacity() && !iterating_) Compact();
  const std::uint32_t i = free_.back();
  free_.pop_back();
  Hot& h = hot(i);
  // The generation outlives the reset of the slot; if it started over, old handles could match the
  // new tween.
  const std::uint32_t generation = h.generation;
  h = Hot{};
  h.generation = generation;
  // Step passes over a tween in the frame it was made, which makes the next frame the first that
  // counts.
  h.createdFrame = clock_.FrameCount();
  h.object = object;
  h.kind = kind;
  h.SetDuration(duration);
  h.ease = defaultEase_;
  h.flags = kAlive;
  SetSlotTarget(i, target);
  ++live_;
  active_.push_back({i, generation});
  return i;
}

// Ends a tween for all handles at once, without running callbacks. Children go with their
// sequence, as nothing else would step or free them.
void TweenManager::Release(std::uint32_t i) {
  Hot& h = hot(i);
  if (!(h.flags & kAlive)) return;
  Cold& c = cold(i);
  if (h.kind == Kind::Sequence) {
    for (std::size_t k = 0; k < c.children.size(); ++k) {
      const Child child = c.children[k];
      // A child killed earlier leaves its entry behind, and its slot may belong to another tween
      // by now.
      if (hot(child.index).generation == child.generation) Release(child.index);
    }
  }
  // Their routines see the tween gone at the runner's next step.
  for (TweenAwaiter* w = c.waiters; w != nullptr;) {
    TweenAwaiter* next = w->next_;
    w->linked_ = false;
    w->next_ = nullptr;
    w = next;
  }
  c.waiters = nullptr;
  SetSlotTarget(i, nullptr);
  // A nested tween's entry was already counted when it joined its sequence.
  if (!(h.flags & kNested)) ++deadEntries_;
  h.flags = 0;
  // Wraparound goes from 4294967295 to 1, skipping the 0 that a default handle carries.
  if (++h.generation == 0) h.generation = 1;
  --live_;
  // The callbacks are cleared later: one of them may be running right now.
  pendingFree_.push_back(i);
}

// Clears released slots and returns them to the free list, but just from the outermost call;
// inside a step or a kill, a released slot's callback may still be running.
void TweenManager::Flush() {
  if (busy_ != 0) return;
  // Raised so that a kill made by a capture's destructor does not start a second Flush. Its slot
  // is appended to pendingFree_ instead, and the loop below reaches it.
  ++busy_;
  // By index: a capture's destructor may kill more tweens.
  for (std::size_t k = 0; k < pendingFree_.size(); ++k) {
    const std::uint32_t i = pendingFree_[k];
    Cold& c = cold(i);
    c.curve = nullptr;
    c.onStart = nullptr;
    c.onUpdate = nullptr;
    c.onStepComplete = nullptr;
    c.onComplete = nullptr;
    c.access = std::monostate{};
    c.waypoints.clear();
    c.path.Clear();
    c.children.clear();
    c.lastStart = 0.0;
    // Put back last, once its callbacks are gone; clearing them after the slot was reused would
    // wipe the new tween's.
    free_.push_back(i);
  }
  pendingFree_.clear();
  --busy_;
}

void TweenManager::Compact() {
  deadEntries_ = 0;
  // remove_if keeps the order of what remains, so tweens go on being stepped in the order they
  // were made.
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [this](const Entry& e) {
                                 const Hot& h = hot(e.index);
                                 return h.generation != e.generation || (h.flags & kNested) != 0;
                               }),
                active_.end());
}

void TweenManager::KillSlot(std::uint32_t i, bool complete) {
  // Ends one slot, first playing it to its end if asked. Callers hold busy_ up around it and call
  // Flush afterwards.
  Hot& h = hot(i);
  if (!(h.flags & kAlive)) return;
  const std::uint32_t generation = h.generation;
  // A nested tween that has already finished is not completed a second time.
  if (complete && !(h.flags & kFinished)) {
    // A call, not the tween playing out: waiters resume at the runner's next step.
    const bool wasStepping = stepping_;
    stepping_ = false;
    // An endless tween gets a last loop: after 4 whole loops, loops becomes 5 and it ends with the
    // one now running. The limit keeps the count within 32 bits.
    if (h.loops < 0) h.loops = static_cast<std::int32_t>(std::min<std::int64_t>(h.loopsDone + 1, INT32_MAX));
    // The extra second puts the time clearly past the end, whatever the rounding. A tween still in
    // its delay is started by this too, so its start values are read and OnStart fires.
    const double end = static_cast<double>(h.delay) + static_cast<double>(h.duration) * h.loops + 1.0;
    Render(i, end, true);
    // Restored and not just set, as the kill may come from a callback in the middle of Step.
    stepping_ = wasStepping;
  }
  if (hot(i).generation == generation) Release(i);
}

void TweenManager::KillTarget(const void* target, bool complete) {
  if (target == nullptr || targeted_ == 0) return;
  ++busy_;
  // Listed first: completing runs callbacks, which may make tweens on it.
  const std::size_t base = killScratch_.size();
  for (std::uint32_t i = targetHeads_[TargetHash(target, targetBits_)]; i != kNone; i = targetNext_[i]) {
    // Different targets can share a bucket, so the address is compared as well.
    if (targets_[i] == target) killScratch_.push_back({i, hot(i).generation});
  }
  for (std::size_t k = base; k < killScratch_.size(); ++k) {
    const Entry e = killScratch_[k];
    // An earlier kill in this loop may have released this one, for instance as the child of a
    // sequence.
    if (hot(e.index).generation == e.generation) KillSlot(e.index, complete);
  }
  killScratch_.resize(base);
  --busy_;
  Flush();
}

void TweenManager::KillAll(bool complete) {
  ++busy_;
  // Walked by index, so no compaction may move the entries meanwhile.
  const bool wasIterating = iterating_;
  iterating_ = true;
  // The size is read anew each round, so tweens made by completion callbacks are killed as well.
  // Nested ones go with their sequence.
  for (std::size_t k = 0; k < active_.size(); ++k) {
    const Entry e = active_[k];
    const Hot& h = hot(e.index);
    if (h.generation == e.generation && !(h.flags & kNested)) KillSlot(e.index, complete);
  }
  iterating_ = wasIterating;
  --busy_;
  Flush();
}

// Paused tweens, those still in their delay and those in a sequence count too, because a slot
// keeps its target until it is released.
bool TweenManager::IsTweening(const void* target) const {
  if (target == nullptr || targeted_ == 0) return false;
  for (std::uint32_t i = targetHeads_[TargetHash(target, targetBits_)]; i != kNone; i = targetNext_[i]) {
    if (targets_[i] == target) return true;
  }
  return false;
}

// Moves a slot from its old target's chain to the new one's. The address is hashed and compared,
// not dereferenced. Changes must go through here, or KillTarget and IsTweening would miss the
// tween.
void TweenManager::SetSlotTarget(std::uint32_t i, const void* target) {
  const void* old = targets_[i];
  if (old == target) return;
  if (old != nullptr) {
    for (std::uint32_t* p = &targetHeads_[TargetHash(old, targetBits_)]; *p != kNone; p = &targetNext_[*p]) {
      if (*p == i) {
        *p = targetNext_[i];
        break;
      }
    }
    targetNext_[i] = kNone;
    --targeted_;
  }
  targets_[i] = target;
  if (target != nullptr) {
    std::uint32_t& head = targetHeads_[TargetHash(target, targetBits_)];
    targetNext_[i] = head;
    head = i;
    ++targeted_;
  }
}

void TweenManager::GrowTargetIndex() {
  // A power of two at least the slot count: chains stay about one long.
  std::uint32_t bits = std::max<std::uint32_t>(targetBits_, 8);
  while ((1u << bits) < capacity_) ++bits;
  // 256 slots need 8 bits, 512 need 9 and 768 need 10, so a further chunk often fits the table as
  // it is.
  if (bits == targetBits_ && !targetHeads_.empty()) return;
  targetBits_ = bits;
  targetHeads_.assign(std::size_t{1} << bits, kNone);
  // Another bit count puts a target in another bucket, so the chains are rebuilt from targets_.
  for (std::uint32_t i = 0; i < capacity_; ++i) {
    targetNext_[i] = kNone;
    if (targets_[i] == nullptr) continue;
    std::uint32_t& head = targetHeads_[TargetHash(targets_[i], targetBits_)];
    targetNext_[i] = head;
    head = i;
  }
}

// Stores the function and keeps its flag in step, so rendering can tell from the flags alone
// whether there is anything to fire. An empty function takes the callback off.
void TweenManager::SetCallback(const Tween& t, Callback member, std::function<void()> fn, std::uint32_t flag) {
  Hot* h = Live(t);
  if (h == nullptr) return;
  Cold& c = cold(t.index_);
  c.*member = std::move(fn);
  if (c.*member) {
    h->flags |= flag;
  } else {
    h->flags &= ~flag;
  }
}

}  // namespace engine
