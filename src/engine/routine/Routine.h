#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coro.h"

namespace engine {

class RoutineRunner;
struct RoutinePromise;

// Identifies a started routine; stale ids are harmless.
using RoutineId = std::uint64_t;

// What a suspended routine is waiting for; the runner checks it each frame.
enum class RoutineWait { None, Frame, Seconds, RealSeconds, Condition, Child };

// The return type of every timed routine:
//   Routine Blink() { co_await NextFrame(); co_await Seconds(0.5f); ... }
// Nothing runs until the routine is handed to a RoutineRunner (usually
// through Component::StartRoutine); its first step then runs inside that call.
class [[nodiscard]] Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = coro::coroutine_handle<RoutinePromise>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine starts it as a child and resumes when it has finished.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  void Reset();
  Handle handle_;
};

struct RoutinePromise {
  RoutineRunner* runner = nullptr;
  RoutineId id = 0;
  const void* owner = nullptr;
  RoutineWait wait = RoutineWait::None;
  std::uint64_t suspendFrame = 0;
  double wakeTime = 0.0;
  const std::function<bool()>* condition = nullptr;
  RoutineId child = 0;
  // The routine awaiting this one, and the one this one awaits. The runner
  // clears both sides before a frame is destroyed, so neither dangles.
  Routine::Handle parent{};
  Routine::Handle childHandle{};
  bool done = false;
  bool stopped = false;

  // At its end a child hands control straight back to the parent waiting on
  // it, so the parent goes on in the same step.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    coro::coroutine_handle<> await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
  coro::suspend_always initial_suspend() noexcept { return {}; }
  // Stays suspended at the end so the runner sees `done` and frees the frame.
  FinalAwaiter final_suspend() noexcept {
    done = true;
    return {};
  }
  void return_void() {}
  void unhandled_exception() { std::terminate(); }
};

inline void Routine::Reset() {
  if (handle_) handle_.destroy();
  handle_ = {};
}

// ---- what a routine can wait for -------------------------------------------

// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes once this many seconds of scaled game time have passed (at the
// earliest on the next frame). A time scale of 0 holds it. On the fixed clock
// 0.5 s asked at frame N resumes at frame N + 30.
struct Seconds {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// The same in unscaled time, for what must go on while the game is paused.
struct RealSeconds {
  float seconds;
  explicit RealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes when the condition holds; it is tested at once, then once a frame.
struct Until {
  std::function<bool()> condition;
  explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Starts the child inside the await (its first step runs at once); the parent
// goes on when the child ends, in that same step, or on the next step if the
// child is stopped. Stopping the parent stops the child.
struct Routine::ChildAwaiter {
  Routine child;
  RoutineId childId = 0;
  bool await_ready() const noexcept { return !child.Valid(); }
  bool await_suspend(Routine::Handle parent);
  void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

}  // namespace engine
