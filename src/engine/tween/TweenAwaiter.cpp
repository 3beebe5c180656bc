/*
 * Makes a routine wait on a tween through an Until condition, and also links the awaiter into the
 * tween's list of waiters.
 */
#include "engine/tween/TweenAwaiter.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

TweenAwaiter::TweenAwaiter(Tween tween)
    : tween_(tween), until_([tween] { return tween.manager_ == nullptr || tween.manager_->IsDone(tween); }) {}

TweenAwaiter::~TweenAwaiter() {
  // The manager clears linked_ when it drops its waiters, so a manager already destroyed is not
  // touched here.
  if (linked_) tween_.manager_->Unlink(this);
}

void TweenAwaiter::await_suspend(Routine::Handle h) {
  until_.await_suspend(h);
  handle_ = h;
  TweenManager* m = tween_.manager_;
  if (m != nullptr && m->Live(tween_) != nullptr) {
    TweenManager::Cold& c = m->cold(tween_.index_);
    next_ = c.waiters;
    c.waiters = this;
    linked_ = true;
  }
}

TweenAwaiter Tween::operator co_await() const { return TweenAwaiter(*this); }

}  // namespace engine
