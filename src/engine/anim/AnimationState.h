#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"

namespace engine {

class Skeleton;

// Plays the animations of one skeleton data on numbered tracks. Each track has
// a current entry and a queue; Update advances time and raises notices, Apply
// poses a skeleton. Higher tracks are applied later and win where they key the
// same bone or slot.
//
// Notices, raised inside Update (and Start/End inside the calls that cause them):
//   Start    an entry begins playing
//   Complete an entry reaches its end; a looping one at every loop, with
//            LoopCount() the loops done. Completion does not stop a single play:
//            it holds its last pose until cleared or replaced.
//   Event    an event's time is crossed: once per pass, also across a loop wrap
//            and when one update spans several loops, in time order
//   End      an entry that started stops being current (replaced, cleared,
//            or followed by its queued successor)
// Handlers may set, add and clear animations and add or remove handlers; a
// track changed from a handler stops advancing for the rest of that update.
//
// A state time scale of 0 freezes everything: no time passes, nothing starts,
// no notices. Stepping allocates nothing.
class AnimationState {
 public:
  using ListenerId = std::uint32_t;  // 0 is never a listener
  using EntryHandler = std::function<void(TrackEntry&)>;
  using EventHandler = std::function<void(TrackEntry&, const AnimationEvent&)>;

  static constexpr int kMaxTracks = 16;

  AnimationState() = default;
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  // Other data: every track is cleared (with end notices); listeners stay.
  void SetData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* Data() const { return data_.get(); }

  // ---- tracks
  // Plays the animation now, dropping what the track played or had queued.
  // An unknown name or a track out of range logs one line, changes nothing and
  // gives nullptr.
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  // Queues the animation to follow the track's last entry, delay seconds after
  // that one completes (a looping one: at the end of the loop it is in when this
  // is queued, or of its first loop if it has not started yet). On an empty
  // track it starts after delay seconds.
  TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
  // The track's current entry and its queue go; the current one gets an end notice.
  void ClearTrack(int track);
  void ClearTracks();
  TrackEntry* GetCurrent(int track) const;
  // One past the highest track ever used.
  int TrackCount() const { return static_cast<int>(tracks_.size()); }

  // Multiplies every update's time; 0 freezes, negative counts as 0.
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

  // ---- time and pose
  void Update(float seconds);
  // Poses the skeleton from the current entries that have started. The
  // skeleton must be built from this state's data; otherwise it logs and
  // changes nothing. False when nothing was applied.
  bool Apply(Skeleton& skeleton) const;

  // ---- notices
  ListenerId AddStartListener(EntryHandler handler);
  ListenerId AddEndListener(EntryHandler handler);
  ListenerId AddCompleteListener(EntryHandler handler);
  ListenerId AddEventListener(EventHandler handler);
  // False when no such listener is registered.
  bool RemoveListener(ListenerId id);
  void ClearListeners();
  std::size_t ListenerCount() const;

 private:
  enum class Notice { Start, End, Complete, Event };
  struct Listener {
    ListenerId id = 0;
    Notice kind = Notice::Start;
    EntryHandler onEntry;
    EventHandler onEvent;
  };
  // While handlers run, entries are not recycled and the listener list is not
  // reshaped; the outermost scope settles both.
  class Scope {
   public:
    explicit Scope(AnimationState& s) : s_(s) { ++s_.depth_; }
    ~Scope() {
      if (--s_.depth_ == 0) s_.Settle();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    AnimationState& s_;
  };

  bool CheckTrack(int track) const;
  const Animation* FindAnimation(std::string_view name) const;
  TrackEntry* NewEntry();
  TrackEntry* Current(int track) const;
  void DropQueue(TrackEntry& entry);
  void Begin(int track, TrackEntry& entry);
  void Replace(int track, TrackEntry& from, TrackEntry& to);
  void UpdateTrack(int track, double dt);
  // Moves the entry to newTime and raises what it crossed; false once the
  // track's current entry is no longer this one.
  bool Advance(int track, TrackEntry& entry, double newTime);
  bool Notify(Notice kind, int track, TrackEntry& entry);
  bool NotifyEvent(int track, TrackEntry& entry, const AnimationEvent& event);
  ListenerId Add(Listener listener);
  void Settle();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<TrackEntry*> tracks_;
  std::vector<std::unique_ptr<TrackEntry>> entries_;
  std::vector<Listener> listeners_;
  std::vector<Listener> pending_;
  ListenerId nextListener_ = 1;
  float timeScale_ = 1.0f;
  int depth_ = 0;
  bool listenersDirty_ = false;
};

}  // namespace engine
