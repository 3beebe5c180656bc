#pragma once

#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager;

// What a Routine awaits to wait for a tween: `co_await tween;` or
// `co_await WaitTween(tween);`. It resumes once the tween has finished or been
// killed; at once when it already has (or the handle is stale).
//
// A tween that plays to its end resumes its waiters in that very frame, right
// after its OnComplete, so the routine sees the end value and a tween it
// starts next follows on without a gap (as a 1 s tween's waiter made at frame
// N resumes at frame N + 60). A tween killed or completed by a call resumes
// them at the routine runner's next step. A routine stopped while it waits
// is never resumed. A tween nested in a sequence counts as finished when the
// sequence has played through it.
//
// Built on Until: the runner sees an ordinary condition wait, so stopping,
// sweeping and destroying the routine work as for any wait.
class TweenAwaiter {
 public:
  explicit TweenAwaiter(Tween tween);
  ~TweenAwaiter();
  TweenAwaiter(const TweenAwaiter&) = delete;
  TweenAwaiter& operator=(const TweenAwaiter&) = delete;

  bool await_ready() const { return until_.await_ready(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}

 private:
  friend class TweenManager;

  Tween tween_;
  Until until_;
  Routine::Handle handle_{};
  TweenAwaiter* next_ = nullptr;  // the manager's list of waiters of one tween
  bool linked_ = false;
};

inline TweenAwaiter WaitTween(Tween tween) { return TweenAwaiter(tween); }

}  // namespace engine
