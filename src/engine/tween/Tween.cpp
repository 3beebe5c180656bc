/*
 * Turns calls on a tween handle into reads and writes of the manager's slot for it. Live() finds
 * the slot, or null once the generation no longer matches, and is asked again on each call because
 * the tween may have ended in between. Settings go into the hot part and its flags, while curves
 * and callbacks go into the cold part, with a flag that tells whether one is there.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cstdint>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

// The state lives in the manager's slots; a handle only finds its slot (by
// index and generation) and does nothing once it is stale.

bool Tween::IsActive() const { return manager_ != nullptr && manager_->Live(*this) != nullptr; }

bool Tween::IsPlaying() const {
  const auto* h = manager_ != nullptr ? manager_->Live(*this) : nullptr;
  return h != nullptr && !(h->flags & TweenManager::kPaused);
}

float Tween::Duration() const {
  const auto* h = manager_ != nullptr ? manager_->Live(*this) : nullptr;
  return h != nullptr ? h->duration : 0.0f;
}

float Tween::Elapsed() const {
  const auto* h = manager_ != nullptr ? manager_->Live(*this) : nullptr;
  if (h == nullptr) return 0.0f;
  // The slot's time includes the delay, so this is negative until the delay is over. With a delay
  // of 0.5, a duration of 2 and 3 loops, an elapsed 4.5 gives played 4 out of a full 6. Endless
  // loops have no full length, so played is its own upper bound, and the max keeps that bound from
  // falling below 0 during the delay.
  const double played = h->elapsed - static_cast<double>(h->delay);
  const double full = h->loops < 0 ? played : static_cast<double>(h->duration) * h->loops;
  return static_cast<float>(std::clamp(played, 0.0, std::max(full, 0.0)));
}

Tween Tween::SetEase(Ease ease) const { return SetEase(ease, 0.0f, 0.0f); }

Tween Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) const {
  if (auto* h = manager_ != nullptr ? manager_->Live(*this) : nullptr) {
    h->ease = ease;
    h->easeParam = overshootOrAmplitude;
    h->easePeriod = period;
    // The flag decides between curve and named ease, so a curve set earlier must lose it here.
    h->flags &= ~TweenManager::kCurve;
  }
  return *this;
}

Tween Tween::SetEase(std::function<float(float)> curve) const {
  if (auto* h = manager_ != nullptr ? manager_->Live(*this) : nullptr) {
    auto& c = manager_->cold(index_);
    c.curve = std::move(curve);
    // An empty function drops the flag, which brings back the named ease still held in the slot.
    if (c.curve) {
      h->flags |= TweenManager::kCurve;
    } else {
      h->flags &= ~TweenManager::kCurve;
    }
  }
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (auto* h = manager_ != nullptr ? manager_->Live(*this) : nullptr) h->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  if (auto* h = manager_ != nullptr ? manager_->Live(*this) : nullptr) {
    // Any negative count is stored as -1, and 0 becomes 1.
    h->loops = loops < 0 ? -1 : std::max(loops, 1);
    h->loopType = type;
  }
  return *this;
}

namespace {

template <class H>
void SetFlag(H* h, std::uint32_t flag, bool on) {
  // The callers pass Live()'s result straight in, so a stale handle ends here.
  if (h == nullptr) return;
  if (on) {
    h->flags |= flag;
  } else {
    h->flags &= ~flag;
  }
}

}  // namespace

Tween Tween::SetRelative(bool relative) const {
  if (manager_ != nullptr) SetFlag(manager_->Live(*this), TweenManager::kRelative, relative);
  return *this;
}

Tween Tween::SetSnapping(bool snap) const {
  if (manager_ != nullptr) SetFlag(manager_->Live(*this), TweenManager::kSnap, snap);
  return *this;
}

Tween Tween::SetIgnoreTimeScale(bool ignore) const {
  if (manager_ != nullptr) SetFlag(manager_->Live(*this), TweenManager::kUnscaled, ignore);
  return *this;
}

Tween Tween::SetTarget(const void* target) const {
  // The target is not simply written to the slot: SetSlotTarget also moves the slot between the
  // hash chains that KillTarget and IsTweening walk.
  if (manager_ != nullptr && manager_->Live(*this) != nullptr) manager_->SetSlotTarget(index_, target);
  return *this;
}

Tween Tween::OnStart(std::function<void()> fn) const {
  if (manager_ != nullptr)
    manager_->SetCallback(*this, &TweenManager::Cold::onStart, std::move(fn), TweenManager::kHasStart);
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> fn) const {
  if (manager_ != nullptr)
    manager_->SetCallback(*this, &TweenManager::Cold::onUpdate, std::move(fn), TweenManager::kHasUpdate);
  return *this;
}

Tween Tween::OnStepComplete(std::function<void()> fn) const {
  if (manager_ != nullptr) {
    manager_->SetCallback(*this, &TweenManager::Cold::onStepComplete, std::move(fn), TweenManager::kHasStepComplete);
  }
  return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
  if (manager_ != nullptr) {
    manager_->SetCallback(*this, &TweenManager::Cold::onComplete, std::move(fn), TweenManager::kHasComplete);
  }
  return *this;
}

void Tween::Kill(bool complete) const {
  if (manager_ == nullptr || manager_->Live(*this) == nullptr) return;
  // Completing runs callbacks, which may kill further tweens or this one. While busy_ is above 0
  // Flush() returns at once, so no callback is destroyed while it may still be running; the count
  // must therefore be lowered again before the Flush() below, and in nested calls the outermost
  // one does the clearing.
  ++manager_->busy_;
  manager_->KillSlot(index_, complete);
  --manager_->busy_;
  manager_->Flush();
}

void Tween::Pause() const {
  if (manager_ != nullptr) SetFlag(manager_->Live(*this), TweenManager::kPaused, true);
}

void Tween::Play() const {
  if (manager_ != nullptr) SetFlag(manager_->Live(*this), TweenManager::kPaused, false);
}

}  // namespace engine
