#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/time/Clock.h"

namespace engine {

// Runs timed routines and delayed or repeated calls against the one Clock.
// Each routine and each call belongs to an owner (usually a component), so
// everything an owner started can be stopped at once.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Clock& clock) : clock_(clock) {}
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine's first step before returning. Returns 0 when the
  // routine finished inside that first step.
  RoutineId Start(const void* owner, Routine routine);
  // A stop takes effect at the routine's next wait: a routine stopping itself
  // runs on to its next co_await and is never resumed. Stopping a routine
  // stops the child it waits on.
  void Stop(RoutineId id);
  void StopAll(const void* owner);
  void StopEverything();
  bool IsRunning(RoutineId id) const;
  std::size_t RunningCount() const;

  // Calls fn once after delay seconds of scaled time, at the earliest on the
  // next frame.
  void Invoke(const void* owner, std::string name, float delay, std::function<void()> fn);
  // Calls fn after delay, then every period seconds, until cancelled.
  void InvokeRepeating(const void* owner, std::string name, float delay, float period, std::function<void()> fn);
  void CancelInvoke(const void* owner, const std::string& name);
  void CancelInvoke(const void* owner);
  bool IsInvoking(const void* owner, const std::string& name) const;

  // Resumes every routine whose wait is over, then fires due calls. Routines
  // and calls started during the step wait for the next one. Allocates
  // nothing unless a routine or a call does.
  void Step();

  const Clock& GetClock() const { return clock_; }

 private:
  friend struct NextFrame;
  friend struct Seconds;
  friend struct RealSeconds;
  friend struct Until;
  friend struct Routine::ChildAwaiter;

  struct Call {
    const void* owner;
    std::string name;
    double due;
    float period;  // <= 0: once
    std::function<void()> fn;
    std::uint64_t frame;  // when it was asked for; it fires on a later one
    bool cancelled;
  };

  bool Ready(const RoutinePromise& p) const;
  void Resume(Routine::Handle h);
  RoutineId Adopt(const void* owner, Routine::Handle h);
  Routine::Handle Find(RoutineId id) const;
  void Sweep();
  static void Unlink(Routine::Handle h);

  const Clock& clock_;
  std::vector<Routine::Handle> routines_;
  std::vector<Routine::Handle> dead_;  // scratch of Sweep, kept for its capacity
  std::vector<Call> calls_;
  RoutineId nextId_ = 1;
  bool stepping_ = false;
};

}  // namespace engine
