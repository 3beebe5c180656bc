/*
 * Builds a sequence's timeline by passing each call on to the TweenManager, together with this
 * handle and the place where the new piece goes. A sequence made by default has no manager, so its
 * calls do nothing. The handle comes back from each call, which lets calls be chained.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

Sequence Sequence::Append(Tween tween) const {
  if (manager_ != nullptr) manager_->AddToSequence(*this, tween, TweenManager::kAppend, 0.0);
  return *this;
}

Sequence Sequence::Join(Tween tween) const {
  if (manager_ != nullptr) manager_->AddToSequence(*this, tween, TweenManager::kJoin, 0.0);
  return *this;
}

Sequence Sequence::Insert(float atSeconds, Tween tween) const {
  if (manager_ != nullptr) manager_->AddToSequence(*this, tween, TweenManager::kInsert, atSeconds);
  return *this;
}

Sequence Sequence::Prepend(Tween tween) const {
  if (manager_ != nullptr) manager_->AddToSequence(*this, tween, TweenManager::kPrepend, 0.0);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  if (manager_ != nullptr) manager_->AddInterval(*this, seconds, false);
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
  if (manager_ != nullptr) manager_->AddInterval(*this, seconds, true);
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
  // The -1 stands where InsertCallback passes a time; that one is raised to at least 0, so a
  // negative insertion time cannot be taken for an append.
  if (manager_ != nullptr) manager_->AddCallbackToSequence(*this, std::move(fn), -1.0);
  return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> fn) const {
  if (manager_ != nullptr) manager_->AddCallbackToSequence(*this, std::move(fn), std::max(atSeconds, 0.0f));
  return *this;
}

}  // namespace engine
