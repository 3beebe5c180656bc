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
  childId = p.runner->Start(p.owner, std::move(child));
  if (childId == 0) return false;  // finished in its first step: go straight on
  p.wait = RoutineWait::Child;
  p.child = childId;
  p.suspendFrame = p.runner->clock_.FrameCount();
  return true;
}

// ---- runner --------------------------------------------------------------------

RoutineRunner::~RoutineRunner() {
  for (auto h : routines_) h.destroy();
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
  if (auto h = Find(id)) h.promise().stopped = true;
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
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](Routine::Handle h) {
    return !h.promise().done && !h.promise().stopped;
  }));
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
    case RoutineWait::Child: return !IsRunning(p.child);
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
  const std::size_t callCount = calls_.size();
  for (std::size_t i = 0; i < callCount; ++i) {
    if (calls_[i].cancelled || now + kTimeSlack < calls_[i].due) continue;
    if (calls_[i].period > 0.0f) {
      calls_[i].due += calls_[i].period;
    } else {
      calls_[i].cancelled = true;
    }
    // Copy: the call may add calls and reallocate the list.
    auto fn = calls_[i].fn;
    fn();
  }
  stepping_ = false;
  Sweep();
}

void RoutineRunner::Sweep() {
  auto end = std::remove_if(routines_.begin(), routines_.end(), [](Routine::Handle h) {
    if (h.promise().done || h.promise().stopped) {
      h.destroy();
      return true;
    }
    return false;
  });
  routines_.erase(end, routines_.end());
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }), calls_.end());
}

void RoutineRunner::Invoke(const void* owner, std::string name, float delay, std::function<void()> fn) {
  calls_.push_back({owner, std::move(name), clock_.Time() + delay, 0.0f, std::move(fn), false});
}

void RoutineRunner::InvokeRepeating(const void* owner, std::string name, float delay, float period,
                                    std::function<void()> fn) {
  // A non-positive period would fire every frame forever; it is taken as once.
  calls_.push_back({owner, std::move(name), clock_.Time() + delay, period > 0.0f ? period : 0.0f, std::move(fn),
                    false});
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
