#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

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

constexpr float kRadToDeg = 57.29577951308232f;

void Store(float* out, Vec3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

void Store(float* out, Vec2 v) {
  out[0] = v.x;
  out[1] = v.y;
}

Vec3 Masked(Vec3 current, const float* v, std::uint8_t axes) {
  if (axes & 1) current.x = v[0];
  if (axes & 2) current.y = v[1];
  if (axes & 4) current.z = v[2];
  return current;
}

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

std::uint32_t TargetHash(const void* target, std::uint32_t bits) {
  const auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(target));
  return static_cast<std::uint32_t>((v * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

}  // namespace

// ---- storage ---------------------------------------------------------------

TweenManager::TweenManager(const Clock& clock) : clock_(clock) {}

TweenManager::~TweenManager() {
  // Routines still waiting must not reach back into a manager that is gone.
  for (std::uint32_t i = 0; i < capacity_; ++i) {
    for (TweenAwaiter* w = cold(i).waiters; w != nullptr;) {
      TweenAwaiter* next = w->next_;
      w->linked_ = false;
      w->next_ = nullptr;
      w = next;
    }
    cold(i).waiters = nullptr;
  }
}

TweenManager::Hot& TweenManager::hot(std::uint32_t i) const { return hotChunks_[i >> kChunkShift][i & kChunkMask]; }

TweenManager::Cold& TweenManager::cold(std::uint32_t i) const { return coldChunks_[i >> kChunkShift][i & kChunkMask]; }

Tween TweenManager::HandleOf(std::uint32_t i) const {
  return Tween(const_cast<TweenManager*>(this), i, hot(i).generation);
}

TweenManager::Hot* TweenManager::Live(const Tween& t) const {
  if (t.manager_ != this || t.index_ >= capacity_) return nullptr;
  Hot& h = hot(t.index_);
  return h.generation == t.generation_ && (h.flags & kAlive) ? &h : nullptr;
}

bool TweenManager::IsDone(const Tween& t) const {
  const Hot* h = Live(t);
  return h == nullptr || (h->flags & kFinished) != 0;
}

std::uint32_t TweenManager::Acquire(Kind kind, void* object, const void* target, float duration) {
  if (free_.empty()) {
    // Slots never move, so a reference held across a callback stays good.
    hotChunks_.push_back(std::make_unique<Hot[]>(kChunkSize));
    coldChunks_.push_back(std::make_unique<Cold[]>(kChunkSize));
    targets_.resize(capacity_ + kChunkSize, nullptr);
    targetNext_.resize(capacity_ + kChunkSize, kNone);
    free_.reserve(capacity_ + kChunkSize);
    for (std::uint32_t k = kChunkSize; k-- > 0;) free_.push_back(capacity_ + k);
    capacity_ += kChunkSize;
    // Room for every slot at once, so the bookkeeping never grows in steady play.
    pendingFree_.reserve(capacity_);
    active_.reserve(2 * static_cast<std::size_t>(capacity_));
    GrowTargetIndex();
  }
  // Tweens killed and remade between frames leave dead entries behind; drop
  // them before the list would have to grow.
  if (active_.size() == active_.capacity() && !iterating_) Compact();
  const std::uint32_t i = free_.back();
  free_.pop_back();
  Hot& h = hot(i);
  const std::uint32_t generation = h.generation;
  h = Hot{};
  h.generation = generation;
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

void TweenManager::Release(std::uint32_t i) {
  Hot& h = hot(i);
  if (!(h.flags & kAlive)) return;
  Cold& c = cold(i);
  if (h.kind == Kind::Sequence) {
    for (std::size_t k = 0; k < c.children.size(); ++k) {
      const Child child = c.children[k];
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
  if (!(h.flags & kNested)) ++deadEntries_;
  h.flags = 0;
  if (++h.generation == 0) h.generation = 1;
  --live_;
  // The callbacks are cleared later: one of them may be running right now.
  pendingFree_.push_back(i);
}

void TweenManager::Flush() {
  if (busy_ != 0) return;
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
    free_.push_back(i);
  }
  pendingFree_.clear();
  --busy_;
}

// ---- making tweens ---------------------------------------------------------

Tween TweenManager::MakeNode(Kind kind, Node& node, Vec3 to, std::uint8_t axes, float duration) {
  const std::uint32_t i = Acquire(kind, &node, &node, duration);
  Hot& h = hot(i);
  Store(h.to, to);
  h.axes = axes;
  return HandleOf(i);
}

Tween TweenManager::Move(Node& node, Vec3 to, float duration) {
  return MakeNode(Kind::Position, node, to, 7, duration);
}
Tween TweenManager::MoveX(Node& node, float x, float duration) {
  return MakeNode(Kind::Position, node, {x, 0.0f, 0.0f}, 1, duration);
}
Tween TweenManager::MoveY(Node& node, float y, float duration) {
  return MakeNode(Kind::Position, node, {0.0f, y, 0.0f}, 2, duration);
}
Tween TweenManager::MoveLocal(Node& node, Vec3 to, float duration) {
  return MakeNode(Kind::LocalPosition, node, to, 7, duration);
}
Tween TweenManager::MoveLocalX(Node& node, float x, float duration) {
  return MakeNode(Kind::LocalPosition, node, {x, 0.0f, 0.0f}, 1, duration);
}
Tween TweenManager::MoveLocalY(Node& node, float y, float duration) {
  return MakeNode(Kind::LocalPosition, node, {0.0f, y, 0.0f}, 2, duration);
}
Tween TweenManager::Scale(Node& node, Vec3 to, float duration) { return MakeNode(Kind::Scale, node, to, 7, duration); }
Tween TweenManager::Scale(Node& node, float to, float duration) {
  return MakeNode(Kind::Scale, node, {to, to, to}, 7, duration);
}
Tween TweenManager::ScaleX(Node& node, float x, float duration) {
  return MakeNode(Kind::Scale, node, {x, 0.0f, 0.0f}, 1, duration);
}
Tween TweenManager::ScaleY(Node& node, float y, float duration) {
  return MakeNode(Kind::Scale, node, {0.0f, y, 0.0f}, 2, duration);
}
Tween TweenManager::Rotate(Node& node, float degrees, float duration) {
  return MakeNode(Kind::Rotation, node, {degrees, 0.0f, 0.0f}, 1, duration);
}
Tween TweenManager::RotateLocal(Node& node, float degrees, float duration) {
  return MakeNode(Kind::LocalRotation, node, {degrees, 0.0f, 0.0f}, 1, duration);
}

Tween TweenManager::MakePath(Kind kind, Node& node, std::span<const Vec3> waypoints, float duration,
                             PathOptions options) {
  const std::uint32_t i = Acquire(kind, &node, &node, duration);
  Cold& c = cold(i);
  c.waypoints.assign(waypoints.begin(), waypoints.end());
  c.pathOptions = options;
  return HandleOf(i);
}

Tween TweenManager::Path(Node& node, std::span<const Vec3> waypoints, float duration, PathOptions options) {
  return MakePath(Kind::Path, node, waypoints, duration, options);
}
Tween TweenManager::Path(Node& node, std::initializer_list<Vec3> waypoints, float duration, PathOptions options) {
  return MakePath(Kind::Path, node, std::span<const Vec3>(waypoints.begin(), waypoints.size()), duration, options);
}
Tween TweenManager::LocalPath(Node& node, std::span<const Vec3> waypoints, float duration, PathOptions options) {
  return MakePath(Kind::LocalPath, node, waypoints, duration, options);
}
Tween TweenManager::LocalPath(Node& node, std::initializer_list<Vec3> waypoints, float duration, PathOptions options) {
  return MakePath(Kind::LocalPath, node, std::span<const Vec3>(waypoints.begin(), waypoints.size()), duration, options);
}

Tween TweenManager::MakeValue(AnyAccess access, const float* to, int count, float duration) {
  const std::uint32_t i = Acquire(Kind::Value, nullptr, nullptr, duration);
  Hot& h = hot(i);
  std::copy(to, to + count, h.to);
  cold(i).access = std::move(access);
  return HandleOf(i);
}

Tween TweenManager::To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  const float v[1] = {to};
  return MakeValue(Access<float>{std::move(get), std::move(set)}, v, 1, duration);
}
Tween TweenManager::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration) {
  const float v[2] = {to.x, to.y};
  return MakeValue(Access<Vec2>{std::move(get), std::move(set)}, v, 2, duration);
}
Tween TweenManager::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
  const float v[3] = {to.x, to.y, to.z};
  return MakeValue(Access<Vec3>{std::move(get), std::move(set)}, v, 3, duration);
}
Tween TweenManager::To(std::function<Rgba()> get, std::function<void(Rgba)> set, Rgba to, float duration) {
  const float v[4] = {to.r, to.g, to.b, to.a};
  return MakeValue(Access<Rgba>{std::move(get), std::move(set)}, v, 4, duration);
}

Tween TweenManager::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  const float v[1] = {to};
  Tween t = MakeValue(Access<float>{nullptr, std::move(onValue)}, v, 1, duration);
  Hot& h = hot(t.index_);
  h.from[0] = from;
  h.flags |= kFixedFrom;
  return t;
}

Tween TweenManager::Fade(Fadable& object, float alpha, float duration) {
  const std::uint32_t i = Acquire(Kind::Alpha, static_cast<void*>(&object), object.TweenTarget(), duration);
  hot(i).to[0] = alpha;
  return HandleOf(i);
}

Tween TweenManager::MoveAnchored(AnchoredRect& rect, Vec2 to, float duration) {
  const std::uint32_t i = Acquire(Kind::Anchored, static_cast<void*>(&rect), rect.TweenTarget(), duration);
  Store(hot(i).to, to);
  hot(i).axes = 3;
  return HandleOf(i);
}
Tween TweenManager::MoveAnchoredX(AnchoredRect& rect, float x, float duration) {
  Tween t = MoveAnchored(rect, {x, 0.0f}, duration);
  hot(t.index_).axes = 1;
  return t;
}
Tween TweenManager::MoveAnchoredY(AnchoredRect& rect, float y, float duration) {
  Tween t = MoveAnchored(rect, {0.0f, y}, duration);
  hot(t.index_).axes = 2;
  return t;
}

Sequence TweenManager::CreateSequence() {
  const std::uint32_t i = Acquire(Kind::Sequence, nullptr, nullptr, 0.0f);
  hot(i).ease = Ease::Linear;
  return Sequence(HandleOf(i));
}

// ---- sequences -------------------------------------------------------------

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
  for (std::uint32_t p = s.index_; p != kNone; p = hot(p).parent) {
    if (p == t.index_) {
      Log::Warning("Tween", "a sequence cannot be put inside itself");
      return;
    }
  }
  if (th->loops < 0) th->loops = 1;
  th->flags |= kNested;
  ++deadEntries_;  // its top-level entry goes at the next compaction
  th->parent = s.index_;

  const double length = static_cast<double>(th->delay) + static_cast<double>(th->duration) * th->loops;
  Cold& c = cold(s.index_);
  double start = 0.0;
  switch (mode) {
    case kAppend: start = sh->duration; break;
    case kJoin: start = c.lastStart; break;
    case kInsert: start = std::max(at, 0.0); break;
    case kPrepend:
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
  if (t.index_ != kNone && hot(t.index_).kind != Kind::Callback) c.lastStart = start;
  sh->SetDuration(std::max(static_cast<double>(sh->duration), start + length));
}

void TweenManager::AddCallbackToSequence(const Sequence& s, std::function<void()> fn, double at) {
  Hot* sh = Live(s);
  if (sh == nullptr || sh->kind != Kind::Sequence) return;
  const double when = at < 0.0 ? static_cast<double>(sh->duration) : at;
  const std::uint32_t i = Acquire(Kind::Callback, nullptr, nullptr, 0.0f);
  cold(i).onComplete = std::move(fn);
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
  sh->SetDuration(sh->duration + seconds);
}

// ---- stepping --------------------------------------------------------------

void TweenManager::Step() {
  const std::uint64_t frame = clock_.FrameCount();
  const double scaled = clock_.DeltaTime();
  const double unscaled = clock_.UnscaledDeltaTime();
  ++busy_;
  stepping_ = true;
  iterating_ = true;
  // Tweens made during the pass are appended and wait for the next frame.
  const std::size_t count = active_.size();
  for (std::size_t k = 0; k < count; ++k) {
    const Entry e = active_[k];
    Hot& h = hot(e.index);
    if (h.generation != e.generation || (h.flags & (kNested | kPaused)) || h.createdFrame == frame) continue;
    const double dt = (h.flags & kUnscaled) ? unscaled : scaled;
    if (dt <= 0.0) continue;  // time stands still, and so does the tween
    h.elapsed += dt;
    if (Render(e.index, h.elapsed, true) && h.generation == e.generation) Release(e.index);
  }
  stepping_ = false;
  iterating_ = false;
  if (deadEntries_ > 0) Compact();
  --busy_;
  Flush();
}

void TweenManager::Compact() {
  deadEntries_ = 0;
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [this](const Entry& e) {
                                 const Hot& h = hot(e.index);
                                 return h.generation != e.generation || (h.flags & kNested) != 0;
                               }),
                active_.end());
}

bool TweenManager::Fire(std::uint32_t i, Callback member) {
  // Moved out while it runs, so the callback may set a new one or kill its
  // own tween without destroying itself; moving a std::function never allocates.
  const std::uint32_t generation = hot(i).generation;
  Cold& c = cold(i);
  std::function<void()> fn = std::move(c.*member);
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
  if (h.flags & kRelative) {
    for (int c = 0; c < 4; ++c) h.to[c] += h.from[c];
  }
}

void TweenManager::Apply(std::uint32_t i, Hot& h, float eased) {
  float v[4];
  for (int c = 0; c < 4; ++c) v[c] = h.from[c] + (h.to[c] - h.from[c]) * eased;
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

bool TweenManager::Render(std::uint32_t i, double time, bool forward) {
  Hot& h = hot(i);
  const std::uint32_t generation = h.generation;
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
    if (forward && (h.flags & kHasStart) && !Fire(i, &Cold::onStart)) return false;
  }
  const double t = std::max(0.0, time - static_cast<double>(h.delay));
  if (h.kind == Kind::Sequence) return RenderSequence(i, t, forward);

  const LoopPosition pos = Locate(h, t);
  const float u = h.loopType == LoopType::Yoyo && (pos.loop & 1) ? 1.0f - pos.u : pos.u;
  Apply(i, h, Shape(i, h, u));
  if (!forward || h.generation != generation) return false;
  if ((h.flags & kHasUpdate) && !Fire(i, &Cold::onUpdate)) return false;
  const std::int64_t loopsDone = pos.done ? std::max<std::int64_t>(h.loops, 1) : pos.loop;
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

bool TweenManager::RenderSequence(std::uint32_t i, double t, bool forward) {
  Hot& h = hot(i);
  const double length = h.duration;
  const bool yoyo = h.loopType == LoopType::Yoyo;
  const LoopPosition pos = Locate(h, t);
  if (!forward) {
    const float u = yoyo && (pos.loop & 1) ? 1.0f - pos.u : pos.u;
    RenderChildren(i, static_cast<double>(Shape(i, h, u)) * length, false);
    return false;
  }

  // Finish each pass this frame has gone past, then ready the next: a
  // restart rewinds the nested tweens, a yoyo plays them back.
  const std::int64_t target = pos.done ? std::max<std::int64_t>(h.loops, 1) : pos.loop;
  if (target - h.loopsDone > kMaxLoopCallbacks) {
    // Skip whole back-and-forth pairs: the state after each pair is the same.
    h.loopsDone += (target - h.loopsDone - kMaxLoopCallbacks) / 2 * 2;
  }
  while (h.loopsDone < target) {
    const bool passForward = !(yoyo && (h.loopsDone & 1));
    if (!RenderChildren(i, passForward ? length : 0.0, passForward)) return false;
    ++h.loopsDone;
    if ((h.flags & kHasStepComplete) && !Fire(i, &Cold::onStepComplete)) return false;
    const bool last = pos.done && h.loopsDone >= target;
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
      const double local = std::clamp(time - child.start, 0.0, child.end - child.start);
      const bool finished = Render(child.index, local, true);
      if (hot(i).generation != generation) return false;
      setPhase(k, child, finished ? Phase::After : Phase::Running);
    }
    return true;
  }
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
      child.phase = Phase::Before;
      Render(index, 0.0, false);
      if (hot(i).generation != generation) return;
    }
    Hot& ch = hot(index);
    ch.loopsDone = 0;
    ch.flags &= ~kFinished;
  }
}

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
  for (TweenAwaiter** p = &cold(waiter->tween_.index_).waiters; *p != nullptr; p = &(*p)->next_) {
    if (*p == waiter) {
      *p = waiter->next_;
      break;
    }
  }
  waiter->next_ = nullptr;
}

// ---- killing ---------------------------------------------------------------

void TweenManager::KillSlot(std::uint32_t i, bool complete) {
  Hot& h = hot(i);
  if (!(h.flags & kAlive)) return;
  const std::uint32_t generation = h.generation;
  if (complete && !(h.flags & kFinished)) {
    // A call, not the tween playing out: waiters resume at the runner's next step.
    const bool wasStepping = stepping_;
    stepping_ = false;
    if (h.loops < 0) h.loops = static_cast<std::int32_t>(std::min<std::int64_t>(h.loopsDone + 1, INT32_MAX));
    const double end = static_cast<double>(h.delay) + static_cast<double>(h.duration) * h.loops + 1.0;
    Render(i, end, true);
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
    if (targets_[i] == target) killScratch_.push_back({i, hot(i).generation});
  }
  for (std::size_t k = base; k < killScratch_.size(); ++k) {
    const Entry e = killScratch_[k];
    if (hot(e.index).generation == e.generation) KillSlot(e.index, complete);
  }
  killScratch_.resize(base);
  --busy_;
  Flush();
}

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
  if (bits == targetBits_ && !targetHeads_.empty()) return;
  targetBits_ = bits;
  targetHeads_.assign(std::size_t{1} << bits, kNone);
  for (std::uint32_t i = 0; i < capacity_; ++i) {
    targetNext_[i] = kNone;
    if (targets_[i] == nullptr) continue;
    std::uint32_t& head = targetHeads_[TargetHash(targets_[i], targetBits_)];
    targetNext_[i] = head;
    head = i;
  }
}

void TweenManager::KillAll(bool complete) {
  ++busy_;
  // Walked by index, so no compaction may move the entries meanwhile.
  const bool wasIterating = iterating_;
  iterating_ = true;
  for (std::size_t k = 0; k < active_.size(); ++k) {
    const Entry e = active_[k];
    const Hot& h = hot(e.index);
    if (h.generation == e.generation && !(h.flags & kNested)) KillSlot(e.index, complete);
  }
  iterating_ = wasIterating;
  --busy_;
  Flush();
}

bool TweenManager::IsTweening(const void* target) const {
  if (target == nullptr || targeted_ == 0) return false;
  for (std::uint32_t i = targetHeads_[TargetHash(target, targetBits_)]; i != kNone; i = targetNext_[i]) {
    if (targets_[i] == target) return true;
  }
  return false;
}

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
