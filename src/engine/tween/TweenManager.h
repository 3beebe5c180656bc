#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/time/Clock.h"
#include "engine/tween/AnchoredRect.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Fadable.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAwaiter.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class Node;

// The tween library: every tween of the game, advanced once a frame by the
// Runtime (after routines) with the clock's scaled delta, so a time scale of
// 0 freezes them (SetIgnoreTimeScale opts out).
//
//   auto& tweens = runtime.Tweens();
//   tweens.Move(node, target, 0.5f).SetEase(Ease::OutQuad);
//   tweens.Path(star, {center, target}, flyTime, {.type = PathType::CatmullRom});
//   tweens.Float(0.0f, score, 1.0f, [&](float v) { ShowScore(v); }).SetSnapping();
//   co_await tweens.Move(bubble, landing, 0.2f);       // inside a Routine
//
// Tweens live in pooled slots and are reached through Tween handles that
// know the slot's generation, so a handle kept past its tween is harmless.
// Stepping allocates nothing; making a tween may (a std::function's capture,
// a pool that grows), and so may a path's first step in a slot that never
// held one as long (the path is measured when it starts, into storage the
// slot keeps). A node's tweens target the node, and the node's
// teardown calls KillTarget, so no tween touches a destroyed node.
class TweenManager {
 public:
  explicit TweenManager(const Clock& clock);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Advances every running tween by the clock's delta (scaled, or unscaled for
  // tweens that ask). Tweens made during this frame start next frame.
  void Step();

  // Kills every tween (nested ones too) whose target is this object. Without
  // complete none of them fires anything or touches its target again.
  void KillTarget(const void* target, bool complete = false);
  void KillAll(bool complete = false);
  bool IsTweening(const void* target) const;
  // Live tweens, nested ones and sequence callbacks included.
  std::size_t ActiveCount() const { return live_; }

  // The ease of tweens made from now on that set none; OutQuad to begin with.
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
  Ease DefaultEase() const { return defaultEase_; }
  const Clock& GetClock() const { return clock_; }

  // ---- node transforms (target: the node)
  // World position.
  Tween Move(Node& node, Vec3 to, float duration);
  Tween MoveX(Node& node, float x, float duration);
  Tween MoveY(Node& node, float y, float duration);
  Tween MoveLocal(Node& node, Vec3 to, float duration);
  Tween MoveLocalX(Node& node, float x, float duration);
  Tween MoveLocalY(Node& node, float y, float duration);
  // Local scale; a float scales x, y and z alike.
  Tween Scale(Node& node, Vec3 to, float duration);
  Tween Scale(Node& node, float to, float duration);
  Tween ScaleX(Node& node, float x, float duration);
  Tween ScaleY(Node& node, float y, float duration);
  // Z rotation in degrees, world or local. Angles are plain numbers: 0 to 720
  // turns twice, 350 to 10 turns back 340 degrees.
  Tween Rotate(Node& node, float degrees, float duration);
  Tween RotateLocal(Node& node, float degrees, float duration);
  // From the node's position at the start through the waypoints, at an even
  // speed along the path (see TweenPath), in world or local space, x, y and z.
  Tween Path(Node& node, std::span<const Vec3> waypoints, float duration, PathOptions options = {});
  Tween Path(Node& node, std::initializer_list<Vec3> waypoints, float duration, PathOptions options = {});
  Tween LocalPath(Node& node, std::span<const Vec3> waypoints, float duration, PathOptions options = {});
  Tween LocalPath(Node& node, std::initializer_list<Vec3> waypoints, float duration, PathOptions options = {});

  // ---- values through a getter and a setter (no target unless SetTarget);
  // the start value is read from the getter when the tween starts.
  Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
  Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
  Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
  Tween To(std::function<Rgba()> get, std::function<void(Rgba)> set, Rgba to, float duration);
  // A value from one number to another, handed to onValue at every step.
  Tween Float(float from, float to, float duration, std::function<void(float)> onValue);

  // ---- UI (target: the object's TweenTarget())
  Tween Fade(Fadable& object, float alpha, float duration);
  Tween MoveAnchored(AnchoredRect& rect, Vec2 to, float duration);
  Tween MoveAnchoredX(AnchoredRect& rect, float x, float duration);
  Tween MoveAnchoredY(AnchoredRect& rect, float y, float duration);

  // An empty sequence, ready to be filled (no target unless SetTarget). Fill
  // it in the frame it is made: one still empty at its first step is over.
  Sequence CreateSequence();

 private:
  friend class Tween;
  friend class Sequence;
  friend class TweenAwaiter;

  // The parts of a slot and the bookkeeping of the pool are defined in
  // TweenSlot.h, which only the tween module's own files include.
  enum Flag : std::uint32_t;
  enum SequenceMode : int;
  enum class Kind : std::uint8_t;
  struct Hot;
  struct Cold;
  struct Entry;

  using Callback = std::function<void()> Cold::*;

  Hot& hot(std::uint32_t i) const;
  Cold& cold(std::uint32_t i) const;
  Tween HandleOf(std::uint32_t i) const;
  Hot* Live(const Tween& t) const;
  bool IsDone(const Tween& t) const;

  std::uint32_t Acquire(Kind kind, void* object, const void* target, float duration);
  Tween MakeNode(Kind kind, Node& node, Vec3 to, std::uint8_t axes, float duration);
  Tween MakePath(Kind kind, Node& node, std::span<const Vec3> waypoints, float duration, PathOptions options);
  std::uint32_t AcquireValue(const float* to, int count, float duration);
  void Release(std::uint32_t i);
  void Flush();
  void Compact();
  void SetSlotTarget(std::uint32_t i, const void* target);
  void GrowTargetIndex();
  void KillSlot(std::uint32_t i, bool complete);

  void SetCallback(const Tween& t, Callback member, std::function<void()> fn, std::uint32_t flag);
  bool Fire(std::uint32_t i, Callback member);
  float Shape(std::uint32_t i, const Hot& h, float u) const;
  void Startup(std::uint32_t i);
  void Apply(std::uint32_t i, Hot& h, float eased);
  bool Render(std::uint32_t i, double time, bool forward);
  bool RenderSequence(std::uint32_t i, double time, bool forward);
  bool RenderChildren(std::uint32_t i, double time, bool forward);
  void RewindChildren(std::uint32_t i);
  bool Finish(std::uint32_t i);
  void ResumeWaiters(std::uint32_t i);
  void Unlink(TweenAwaiter* waiter);

  void AddToSequence(const Sequence& s, Tween t, int mode, double at);
  void AddCallbackToSequence(const Sequence& s, std::function<void()> fn, double at);
  void AddInterval(const Sequence& s, double seconds, bool prepend);

  const Clock& clock_;
  std::vector<std::unique_ptr<Hot[]>> hotChunks_;
  std::vector<std::unique_ptr<Cold[]>> coldChunks_;
  // The target of each slot, and slots chained by target hash for KillTarget.
  std::vector<const void*> targets_;
  std::vector<std::uint32_t> targetNext_;
  std::vector<std::uint32_t> targetHeads_;
  std::uint32_t targetBits_ = 0;
  std::vector<Entry> killScratch_;
  std::uint32_t capacity_ = 0;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> pendingFree_;
  std::vector<Entry> active_;  // top-level tweens in creation order
  std::vector<Vec3> scratch_;  // a path's points at its start
  std::size_t live_ = 0;
  std::size_t targeted_ = 0;
  std::size_t deadEntries_ = 0;  // entries of active_ that a compaction would drop
  int busy_ = 0;                 // depth of calls that may run callbacks
  bool stepping_ = false;        // inside Step's own pass (not a call made from a callback)
  bool iterating_ = false;       // Step is walking active_ by index
  Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
