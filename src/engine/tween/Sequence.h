#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A tween made of tweens placed on a timeline:
//   Sequence pulse = tweens.CreateSequence();
//   pulse.Append(tweens.Scale(text, {1.5f, 1.5f, 1.0f}, 0.2f))
//        .Append(tweens.Scale(text, Vec3::One(), 0.2f));
// A tween given to a sequence is run by it from then on (its own delay counts
// as part of its length; endless loops count as one), so configure it before
// adding it. Appending places it at the current end, Join at the start of the
// last one added, Insert at a time. The sequence as a whole has its own
// delay, loops, ease (Linear unless set) and callbacks, and is waited for and
// killed like any tween. Yoyo loops replay the nested tweens backwards;
// nested callbacks fire on forward passes only.
class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence Append(Tween tween) const;
  Sequence Join(Tween tween) const;
  Sequence Insert(float atSeconds, Tween tween) const;
  // Places the tween at 0 and moves everything else later by its length.
  Sequence Prepend(Tween tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence PrependInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> fn) const;
  Sequence InsertCallback(float atSeconds, std::function<void()> fn) const;

 private:
  friend class TweenManager;
  explicit Sequence(Tween tween) : Tween(tween) {}
};

}  // namespace engine
