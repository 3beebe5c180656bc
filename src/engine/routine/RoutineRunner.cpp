#include "engine/routine/RoutineRunner.h"

#include <algorithm>

namespace engine {
namespace {

// A frame check against accumulated float deltas needs a little slack, or a
// 0.5 s wait would sometimes take 31 frames of 1/60 s instead of 30.
constexpr double kTimeSlack = 1e-5;

}  // namespace

// ---- awaiters ----------------------------------------------------------------

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = RoutineWait::Frame;
  p.suspendFrame = p.runner->clock_.FrameCount();
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = RoutineWait::Seconds;
  p.suspendFrame = p.runner->clock_.FrameCount();
  p.wakeTime = p.runner->clock_.Time() + seconds;
}

void RealSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = RoutineWait::RealSeconds;
  p.suspendFrame = p.runner->clock_.FrameCount();
  p.wakeTime = p.runner->clock_.UnscaledTime() + seconds;
}

void Until::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = RoutineWait::Condition;
  p.suspendFrame = p.runner->clock_.FrameCount();
  p.condition = &condition;
}

bool Routine::ChildAwaiter::await_suspend(Routine::Handle parent) {
  auto& p = parent.promise();
  // A parent stopped in this step parks here; the unstarted child goes with
  // its frame.
  if (p.stopped) return true;
  const Routine::Handle h = child.handle_;
  h.promise().parent = parent;
  childId = p.runner->Start(p.owner, std::move(child));
  if (childId == 0) return false;  // finished in its first step: go straight on
  p.wait = RoutineWait::Child;
  p.child = childId;
  p.childHandle = h;
  p.suspendFrame = p.runner->clock_.FrameCount();
  return true;
}

coro::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(Routine::Handle h) noexcept {
  auto& p = h.promise();
  const Routine::Handle parent = std::exchange(p.parent, {});
  if (!parent) return coro::noop_coroutine();
  auto& pp = parent.promise();
  // Not yet waiting when the child ends inside its first step: the parent's
  // await then simply does not suspend.
  if (pp.childHandle != h) return coro::noop_coroutine();
  pp.childHandle = {};
  if (pp.wait != RoutineWait::Child || pp.stopped || pp.done) return coro::noop_coroutine();
  pp.wait = RoutineWait::None;
  pp.condition = nullptr;
  return parent;
}

// ---- runner --------------------------------------------------------------------

RoutineRunner::~RoutineRunner() {
  // One at a time: a frame's locals may start a routine as they go.
  while (!routines_.empty()) {
    Routine::Handle h = routines_.back();  // not const: the browser's libc++ has no const destroy()
    routines_.pop_back();
    h.destroy();
  }
}

RoutineId RoutineRunner::Adopt(const void* owner, Routine::Handle h) {
  auto& p = h.promise();
  p.runner = this;
  p.owner = owner;
  p.id = nextId_++;
  routines_.push_back(h);
  return p.id;
}

RoutineId RoutineRunner::Start(const void* owner, Routine routine) {
  if (!routine.Valid()) return 0;
  Routine::Handle h = routine.Release();
  const RoutineId id = Adopt(owner, h);
  Resume(h);
  // Freed at the next sweep; to the caller it is over.
  return h.promise().done ? 0 : id;
}

void RoutineRunner::Resume(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = RoutineWait::None;
  p.condition = nullptr;
  h.resume();
}

Routine::Handle RoutineRunner::Find(RoutineId id) const {
  if (id == 0) return {};
  for (auto h : routines_) {
    if (h.promise().id == id) return h;
  }
  return {};
}

void RoutineRunner::Stop(RoutineId id) {
  for (Routine::Handle h = Find(id); h; h = h.promise().childHandle) h.promise().stopped = true;
}

void RoutineRunner::StopAll(const void* owner) {
  for (auto h : routines_) {
    if (h.promise().owner == owner) h.promise().stopped = true;
  }
}

void RoutineRunner::StopEverything() {
  for (auto h : routines_) h.promise().stopped = true;
  for (auto& c : calls_) c.cancelled = true;
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  auto h = Find(id);
  return h && !h.promise().done && !h.promise().stopped;
}

std::size_t RoutineRunner::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(
      routines_.begin(), routines_.end(), [](Routine::Handle h) { return !h.promise().done && !h.promise().stopped; }));
}

bool RoutineRunner::Ready(const RoutinePromise& p) const {
  if (clock_.FrameCount() <= p.suspendFrame && p.wait != RoutineWait::Condition && p.wait != RoutineWait::Child) {
    return false;
  }
  switch (p.wait) {
    case RoutineWait::None:
    case RoutineWait::Frame: return true;
    case RoutineWait::Seconds: return clock_.Time() + kTimeSlack >= p.wakeTime;
    case RoutineWait::RealSeconds: return clock_.UnscaledTime() + kTimeSlack >= p.wakeTime;
    case RoutineWait::Condition: return clock_.FrameCount() > p.suspendFrame && (*p.condition)();
    // A child that ends hands over at once; this catches one that was stopped.
    case RoutineWait::Child: return !p.childHandle || p.childHandle.promise().done || p.childHandle.promise().stopped;
  }
  return false;
}

void RoutineRunner::Step() {
  stepping_ = true;
  // Routines started during this pass already ran their first step; they
  // wait for the next frame.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Routine::Handle h = routines_[i];
    auto& p = h.promise();
    if (p.done || p.stopped) continue;
    if (Ready(p)) Resume(h);
  }

  const double now = clock_.Time();
  const std::uint64_t frame = clock_.FrameCount();
  const std::size_t callCount = calls_.size();
  for (std::size_t i = 0; i < callCount; ++i) {
    Call& c = calls_[i];
    if (c.cancelled || c.frame >= frame || now + kTimeSlack < c.due) continue;
    const bool repeating = c.period > 0.0f;
    if (repeating) {
      c.due += c.period;
    } else {
      c.cancelled = true;
    }
    // Moved out, not copied (a copy may allocate): the call may add calls and
    // move the list. Nothing is erased before the sweep, so i stays valid.
    std::function<void()> fn = std::move(c.fn);
    fn();
    if (repeating && !calls_[i].cancelled) calls_[i].fn = std::move(fn);
  }
  stepping_ = false;
  Sweep();
}

void RoutineRunner::Unlink(Routine::Handle h) {
  auto& p = h.promise();
  if (p.parent) {
    auto& pp = p.parent.promise();
    if (pp.childHandle == h) pp.childHandle = {};
    p.parent = {};
  }
  if (p.childHandle) {
    auto& cp = p.childHandle.promise();
    if (cp.parent == h) cp.parent = {};
    p.childHandle = {};
  }
}

void RoutineRunner::Sweep() {
  // Take the finished ones out first: destroying a frame runs its locals'
  // destructors, which may start or stop routines.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    const Routine::Handle h = routines_[i];
    if (h.promise().done || h.promise().stopped) {
      dead_.push_back(h);
    } else {
      routines_[kept++] = h;
    }
  }
  routines_.resize(kept);
  for (std::size_t i = 0; i < dead_.size(); ++i) {
    Unlink(dead_[i]);
    dead_[i].destroy();
  }
  dead_.clear();
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }), calls_.end());
}

void RoutineRunner::Invoke(const void* owner, std::string name, float delay, std::function<void()> fn) {
  calls_.push_back({owner, std::move(name), clock_.Time() + delay, 0.0f, std::move(fn), clock_.FrameCount(), false});
}

void RoutineRunner::InvokeRepeating(const void* owner, std::string name, float delay, float period,
                                    std::function<void()> fn) {
  // A non-positive period would fire every frame forever; it is taken as once.
  calls_.push_back({owner, std::move(name), clock_.Time() + delay, period > 0.0f ? period : 0.0f, std::move(fn),
                    clock_.FrameCount(), false});
}

void RoutineRunner::CancelInvoke(const void* owner, const std::string& name) {
  for (auto& c : calls_) {
    if (c.owner == owner && c.name == name) c.cancelled = true;
  }
}

void RoutineRunner::CancelInvoke(const void* owner) {
  for (auto& c : calls_) {
    if (c.owner == owner) c.cancelled = true;
  }
}

bool RoutineRunner::IsInvoking(const void* owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

}  // namespace engine
