/*
 * Plays animations on numbered tracks and tells listeners when an entry starts, ends, completes a
 * pass or crosses an event. Each track holds a current entry whose next_ chain is its queue;
 * Update moves time forward and hands the track along that chain, and Apply poses a skeleton from
 * where the tracks stand. Entries are pooled: a retired one keeps its place until Settle marks it
 * Free for reuse. Handlers may change tracks in the middle of an update, so the update checks
 * after notices whether its entry is still current and stops if it is not.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Shorter animations count as instants: they complete once and never loop.
constexpr double kInstant = 1e-6;

// Track time at which a successor queued now begins its delay: the end of a
// single play (or now, if it is over), the end of the current loop.
double TriggerOf(const TrackEntry& e) {
  const double d = e.Duration();
  const double t = e.TrackTime();
  // With duration 2 and track time 5, a single play gives 5, as it is already over, and a loop
  // gives (2 + 1) * 2 = 6. A loop standing exactly on a boundary, say 4, also gives 6.
  if (!e.Loop()) return std::max(d, t);
  if (d <= kInstant) return t;
  return (std::floor(t / d) + 1.0) * d;
}

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
  // Tracks go first because their entries point at animations the old data owns, and dropping
  // data_ may destroy it.
  ClearTracks();
  data_ = std::move(data);
}

bool AnimationState::CheckTrack(int track) const {
  if (track >= 0 && track < kMaxTracks) return true;
  Log::Error("Anim", "track " + std::to_string(track) + " is out of range 0.." + std::to_string(kMaxTracks - 1));
  return false;
}

const Animation* AnimationState::FindAnimation(std::string_view name) const {
  if (data_ == nullptr) {
    Log::Error("Anim", "cannot play \"" + std::string(name) + "\": the animation state has no skeleton data");
    return nullptr;
  }
  const Animation* a = data_->FindAnimation(name);
  if (a == nullptr) {
    Log::Error("Anim", "no animation \"" + std::string(name) + "\" in skeleton \"" + data_->Name() + "\"");
  }
  return a;
}

TrackEntry* AnimationState::NewEntry() {
  for (auto& e : entries_) {
    // Entries are held by pointer, so growing the pool leaves the addresses kept in tracks_ and
    // next_ valid.
    if (e->life_ == TrackEntry::Life::Free) return e.get();
  }
  entries_.push_back(std::make_unique<TrackEntry>());
  return entries_.back().get();
}

TrackEntry* AnimationState::Current(int track) const {
  return track >= 0 && static_cast<std::size_t>(track) < tracks_.size() ? tracks_[static_cast<std::size_t>(track)]
                                                                        : nullptr;
}

TrackEntry* AnimationState::GetCurrent(int track) const { return Current(track); }

// Retires everything behind the entry but not the entry itself. Queued entries have not started,
// so no End is raised for them.
void AnimationState::DropQueue(TrackEntry& entry) {
  TrackEntry* n = entry.next_;
  entry.next_ = nullptr;
  while (n != nullptr) {
    TrackEntry* after = n->next_;
    n->next_ = nullptr;
    n->life_ = TrackEntry::Life::Retired;
    n = after;
  }
}

void AnimationState::Begin(int track, TrackEntry& entry) {
  entry.life_ = TrackEntry::Life::Current;
  entry.started_ = true;
  entry.delay_ = 0.0;
  // Covers successors queued while this entry was still waiting for its delay; AddAnimation leaves
  // their trigger to be fixed here.
  if (entry.next_ != nullptr) entry.nextTrigger_ = TriggerOf(entry);
  Notify(Notice::Start, track, entry);
}

void AnimationState::Replace(int track, TrackEntry& from, TrackEntry& to) {
  Scope scope(*this);
  // The successor is installed before End is raised, so a handler sees it as current and may
  // itself replace or start it. That is why it is checked again before Begin.
  tracks_[static_cast<std::size_t>(track)] = &to;
  to.life_ = TrackEntry::Life::Current;
  from.life_ = TrackEntry::Life::Retired;
  if (from.started_) Notify(Notice::End, track, from);
  if (Current(track) == &to && !to.started_ && to.delay_ <= 0.0) Begin(track, to);
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  if (!CheckTrack(track)) return nullptr;
  const Animation* animation = FindAnimation(name);
  if (animation == nullptr) return nullptr;
  Scope scope(*this);
  if (tracks_.size() <= static_cast<std::size_t>(track)) tracks_.resize(static_cast<std::size_t>(track) + 1, nullptr);
  TrackEntry* entry = NewEntry();
  entry->Reset(*animation, track, loop, 0.0);
  // Claimed before any handler can run; NewEntry could otherwise hand out the same entry again.
  entry->life_ = TrackEntry::Life::Queued;
  if (TrackEntry* old = Current(track)) {
    DropQueue(*old);
    Replace(track, *old, *entry);
  } else {
    tracks_[static_cast<std::size_t>(track)] = entry;
    Begin(track, *entry);
  }
  // A Start or End handler may have replaced this entry by now, so it need not be the track's
  // current one.
  return entry;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  if (!CheckTrack(track)) return nullptr;
  const Animation* animation = FindAnimation(name);
  if (animation == nullptr) return nullptr;
  Scope scope(*this);
  if (tracks_.size() <= static_cast<std::size_t>(track)) tracks_.resize(static_cast<std::size_t>(track) + 1, nullptr);
  TrackEntry* entry = NewEntry();
  entry->Reset(*animation, track, loop, delay);
  entry->life_ = TrackEntry::Life::Queued;
  TrackEntry* current = Current(track);
  if (current == nullptr) {
    // On an empty track the entry becomes current at once, even with a delay to wait out. Until it
    // starts, UpdateTrack counts the delay down and Apply passes over it.
    tracks_[static_cast<std::size_t>(track)] = entry;
    entry->life_ = TrackEntry::Life::Current;
    if (entry->delay_ <= 0.0) Begin(track, *entry);
    return entry;
  }
  TrackEntry* last = current;
  while (last->next_ != nullptr) last = last->next_;
  last->next_ = entry;
  // An entry that has begun fixes its trigger now; one still waiting fixes it
  // when it begins.
  if (last == current && current->started_) current->nextTrigger_ = TriggerOf(*current);
  return entry;
}

void AnimationState::ClearTrack(int track) {
  TrackEntry* current = Current(track);
  if (current == nullptr) return;
  Scope scope(*this);
  DropQueue(*current);
  // Emptied before End is raised, so an animation that a handler starts on this track is not wiped
  // out afterwards.
  tracks_[static_cast<std::size_t>(track)] = nullptr;
  current->life_ = TrackEntry::Life::Retired;
  if (current->started_) Notify(Notice::End, track, *current);
}

void AnimationState::ClearTracks() {
  Scope scope(*this);
  for (std::size_t t = 0; t < tracks_.size(); ++t) ClearTrack(static_cast<int>(t));
}

void AnimationState::Update(float seconds) {
  // Also refuses NaN.
  if (!(seconds > 0.0f) || !(timeScale_ > 0.0f)) return;
  const double dt = static_cast<double>(seconds) * timeScale_;
  Scope scope(*this);
  // The size is read on each pass because a handler may start a higher track and grow the vector;
  // that track then gets this step as well.
  for (std::size_t t = 0; t < tracks_.size(); ++t) UpdateTrack(static_cast<int>(t), dt);
}

void AnimationState::UpdateTrack(int track, double dt) {
  // Each pass returns or hands the track to a queued entry, so this ends.
  for (;;) {
    TrackEntry* e = Current(track);
    if (e == nullptr) return;
    if (!e->started_) {
      if (dt < e->delay_) {
        e->delay_ -= dt;
        return;
      }
      // Only the rest of the step is played: a delay of 0.2 and a step of 0.5 leave 0.3 for the
      // entry.
      dt -= e->delay_;
      Begin(track, *e);
      if (Current(track) != e) return;
    }
    const double speed = e->timeScale_;
    TrackEntry* n = e->next_;
    if (n == nullptr) {
      Advance(track, *e, e->trackTime_ + dt * speed);
      return;
    }
    // The trigger is in track time and dt in update seconds, so the distance is divided by the
    // entry's speed. A single play of length 1 at 0.9, speed 1, with a step of 0.3 uses 0.1 to
    // reach its end and leaves 0.2 for an undelayed successor.
    const double toTrigger = e->nextTrigger_ - e->trackTime_;
    if (toTrigger > 0.0) {
      // At no speed or backwards the trigger cannot be reached, so the entry and its queue stand
      // still.
      if (speed <= 0.0) return;
      const double seconds = toTrigger / speed;
      if (dt < seconds) {
        Advance(track, *e, e->trackTime_ + dt * speed);
        return;
      }
      // Goes to the stored trigger rather than a recomputed time, so rounding cannot stop just
      // short of the end and miss its Complete.
      if (!Advance(track, *e, e->nextTrigger_)) return;
      dt -= seconds;
      // A handler changed the queue; start over with the remaining time and whatever is queued
      // now.
      if (e->next_ != n) continue;
    }
    // Past the trigger: the successor's delay runs while this one goes on.
    if (dt < n->delay_) {
      n->delay_ -= dt;
      Advance(track, *e, e->trackTime_ + dt * speed);
      return;
    }
    const double wait = n->delay_;
    // Replace begins the successor only when no delay is left.
    n->delay_ = 0.0;
    if (wait > 0.0 && !Advance(track, *e, e->trackTime_ + wait * speed)) return;
    dt -= wait;
    // Only this link is cut; the rest of the queue hangs on n and moves along with it.
    e->next_ = nullptr;
    Replace(track, *e, *n);
    if (Current(track) != n) return;
    // The next pass gives n the rest of the time; even none raises what lies
    // at its very start.
  }
}

// Moves the entry to newTime and raises what lies between, returning false as soon as a handler
// has taken the track from it. The time is stored before any notice, so handlers read the end of
// the step, not the moment of the event.
bool AnimationState::Advance(int track, TrackEntry& e, double newTime) {
  const double old = e.trackTime_;
  const bool first = !e.advanced_;
  e.advanced_ = true;
  e.trackTime_ = newTime;
  // Standing still or moving back raises nothing, except that the first call goes on even with no
  // time passed, for events at 0.
  if (!first && !(newTime > old)) return true;

  const Animation& animation = *e.animation_;
  const auto& events = animation.Events();
  const double d = animation.Duration();
  // (old, newTime], and [old, newTime] on the first advance so that what lies
  // at time 0 is raised once.
  const auto crossed = [&](double g) { return (g > old || (first && g >= old)) && g <= newTime; };

  // Handled apart because the loop arithmetic below divides by the duration. All events are raised
  // once whatever their time, then Complete once, even for a looping entry.
  if (d <= kInstant) {
    if (first) {
      for (const auto& ev : events) {
        if (!NotifyEvent(track, e, ev)) return false;
      }
    }
    if (e.loopCount_ == 0) {
      e.loopCount_ = 1;
      if (!Notify(Notice::Complete, track, e)) return false;
    }
    return true;
  }

  if (!e.loop_) {
    for (const auto& ev : events) {
      if (crossed(ev.time) && !NotifyEvent(track, e, ev)) return false;
    }
    // Holds only for the step that reaches the end: with duration 1, 0.9 to 1.3 completes and 1.3
    // to 1.6 does not.
    if (old < d && newTime >= d) {
      ++e.loopCount_;
      if (!Notify(Notice::Complete, track, e)) return false;
    }
    return true;
  }

  // One pass per loop touched; a loop either side is visited too, so rounding
  // in the division cannot skip a crossing (the interval test decides).
  const auto k0 = static_cast<long long>(std::max(0.0, std::floor(old / d) - 1.0));
  const auto k1 = static_cast<long long>(std::floor(newTime / d)) + 1;
  // With duration 1, an event at 0.5 and a step from 0.8 to 2.1, k runs 0 to 3: Complete at 1, the
  // event at 1.5, Complete at 2. An event at the very end comes before that loop's Complete, one
  // at 0 after it.
  for (long long k = k0; k <= k1; ++k) {
    const double base = static_cast<double>(k) * d;
    for (const auto& ev : events) {
      if (crossed(base + ev.time) && !NotifyEvent(track, e, ev)) return false;
    }
    const double end = static_cast<double>(k + 1) * d;
    if (end > old && end <= newTime) {
      // Taken from the loop's index rather than counted up, so it follows the track time.
      e.loopCount_ = static_cast<int>(k + 1);
      if (!Notify(Notice::Complete, track, e)) return false;
    }
  }
  return true;
}

bool AnimationState::Notify(Notice kind, int track, TrackEntry& entry) {
  {
    Scope scope(*this);
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
      const Listener& l = listeners_[i];
      // A listener removed during this round has id 0 and is passed over. Ones added by a handler
      // go to pending_, so the vector does not move under the handler that is running.
      if (l.id != 0 && l.kind == kind) l.onEntry(entry);
    }
  }
  // False when a handler cleared or replaced the track. For End the track has already moved on, so
  // the callers ignore the result there.
  return Current(track) == &entry;
}

bool AnimationState::NotifyEvent(int track, TrackEntry& entry, const AnimationEvent& event) {
  {
    Scope scope(*this);
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
      const Listener& l = listeners_[i];
      if (l.id != 0 && l.kind == Notice::Event) l.onEvent(entry, event);
    }
  }
  return Current(track) == &entry;
}

bool AnimationState::Apply(Skeleton& skeleton) const {
  if (data_ == nullptr || skeleton.Data() == nullptr) return false;
  // Timelines address bones and slots by index, which means something only in the data they came
  // from, so the very same object is required.
  if (skeleton.Data() != data_.get()) {
    Log::Error("Anim", "cannot apply animations of \"" + data_->Name() + "\" to a skeleton built from other data (\"" +
                           skeleton.Data()->Name() + "\")");
    return false;
  }
  bool any = false;
  for (const TrackEntry* e : tracks_) {
    if (e == nullptr || !e->started_) continue;
    // Tracks are applied in ascending order without blending, so where two key the same channel
    // the higher track wins.
    e->animation_->Apply(skeleton, e->AnimationTime());
    any = true;
  }
  return any;
}

AnimationState::ListenerId AnimationState::Add(Listener listener) {
  listener.id = nextListener_++;
  // Id 0 marks a removed listener, so the counter skips it on coming round.
  if (nextListener_ == 0) nextListener_ = 1;
  const ListenerId id = listener.id;
  // Handlers may add handlers; those wait until the running ones are done.
  (depth_ > 0 ? pending_ : listeners_).push_back(std::move(listener));
  return id;
}

AnimationState::ListenerId AnimationState::AddStartListener(EntryHandler handler) {
  return Add({0, Notice::Start, std::move(handler), {}});
}
AnimationState::ListenerId AnimationState::AddEndListener(EntryHandler handler) {
  return Add({0, Notice::End, std::move(handler), {}});
}
AnimationState::ListenerId AnimationState::AddCompleteListener(EntryHandler handler) {
  return Add({0, Notice::Complete, std::move(handler), {}});
}
AnimationState::ListenerId AnimationState::AddEventListener(EventHandler handler) {
  return Add({0, Notice::Event, {}, std::move(handler)});
}

bool AnimationState::RemoveListener(ListenerId id) {
  if (id == 0) return false;
  // pending_ is searched too, as a handler may remove a listener that was added during the same
  // round.
  for (auto* list : {&listeners_, &pending_}) {
    for (auto& l : *list) {
      if (l.id == id) {
        // Cleared, not erased: a running handler may be this very one.
        l.id = 0;
        listenersDirty_ = true;
        if (depth_ == 0) Settle();
        return true;
      }
    }
  }
  return false;
}

void AnimationState::ClearListeners() {
  for (auto& l : listeners_) l.id = 0;
  for (auto& l : pending_) l.id = 0;
  listenersDirty_ = true;
  if (depth_ == 0) Settle();
}

std::size_t AnimationState::ListenerCount() const {
  std::size_t n = 0;
  // Removed listeners may still sit in the lists, so only live ids are counted.
  for (const auto& l : listeners_) n += l.id != 0 ? 1 : 0;
  for (const auto& l : pending_) n += l.id != 0 ? 1 : 0;
  return n;
}

// Does the clean-up that must wait while handlers run; the listener methods call it directly only
// at depth_ 0. Once an entry is Free, NewEntry may reuse it, and a pointer kept from an earlier
// play then refers to a different one.
void AnimationState::Settle() {
  for (auto& e : entries_) {
    if (e->life_ == TrackEntry::Life::Retired) {
      e->life_ = TrackEntry::Life::Free;
      e->next_ = nullptr;
    }
  }
  if (listenersDirty_) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.id == 0; }),
                     listeners_.end());
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const Listener& l) { return l.id == 0; }),
                   pending_.end());
    listenersDirty_ = false;
  }
  if (!pending_.empty()) {
    // Appended at the back, so listeners are called in the order they were added.
    for (auto& l : pending_) listeners_.push_back(std::move(l));
    pending_.clear();
  }
}

}  // namespace engine
