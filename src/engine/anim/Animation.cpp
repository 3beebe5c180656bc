/*
 * Samples keyed timelines at a given time and writes the results into a skeleton's bones and
 * slots. Apply walks the timelines and picks the Sample overload for each channel; the overloads
 * find the surrounding keys with NextKey, and the interpolating ones blend them by Fraction.
 * Nothing is remembered between calls, so any time can be sampled in any order.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"

namespace engine {
namespace {

// Index of the first key later than time: keys[i - 1] is in force and keys[i]
// is the next one.
template <class Key>
std::size_t NextKey(const std::vector<Key>& keys, float time) {
  // The binary search relies on ascending keys. A key exactly at the time counts as reached, and
  // the last of several equal ones wins: for keys at 0, 1, 1, 2 and time 1 the result is 3.
  const auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return static_cast<std::size_t>(it - keys.begin());
}

template <class Key>
float Fraction(const Key& from, const Key& to, float time) {
  const float span = to.time - from.time;
  // Zero keeps the earlier key's value, which is how a stepped key holds; it also avoids dividing
  // by an empty span. Otherwise keys at 1 and 3 give 0.25 at time 1.5.
  if (from.stepped || span <= 0.0f) return 0.0f;
  return (time - from.time) / span;
}

}  // namespace

Animation::Animation(std::string name, float duration, std::vector<BoneTimeline> bones, std::vector<SlotTimeline> slots,
                     std::vector<AnimationEvent> events)
    : name_(std::move(name)),
      duration_(duration < 0.0f ? 0.0f : duration),
      bones_(std::move(bones)),
      slots_(std::move(slots)),
      events_(std::move(events)) {
  std::stable_sort(events_.begin(), events_.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

const AnimationEvent* Animation::FindEvent(const std::string& name) const {
  for (const auto& e : events_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

float Animation::Sample(const std::vector<FloatKey>& keys, float time) {
  if (keys.empty()) return 0.0f;
  const std::size_t i = NextKey(keys, time);
  if (i == 0) return keys.front().value;
  if (i == keys.size()) return keys.back().value;
  const FloatKey& a = keys[i - 1];
  const FloatKey& b = keys[i];
  // Plain numbers, with no shortest way round for angles: halfway from 350 to 10 is 180.
  return a.value + (b.value - a.value) * Fraction(a, b, time);
}

void Animation::Sample(const std::vector<PairKey>& keys, float time, float& x, float& y) {
  // Leaves x and y as the caller preset them.
  if (keys.empty()) return;
  const std::size_t i = NextKey(keys, time);
  if (i == 0 || i == keys.size()) {
    const PairKey& k = i == 0 ? keys.front() : keys.back();
    x = k.x;
    y = k.y;
    return;
  }
  const PairKey& a = keys[i - 1];
  const PairKey& b = keys[i];
  const float f = Fraction(a, b, time);
  x = a.x + (b.x - a.x) * f;
  y = a.y + (b.y - a.y) * f;
}

Rgba Animation::Sample(const std::vector<ColorKey>& keys, float time) {
  if (keys.empty()) return {};
  const std::size_t i = NextKey(keys, time);
  if (i == 0) return keys.front().color;
  if (i == keys.size()) return keys.back().color;
  const ColorKey& a = keys[i - 1];
  const ColorKey& b = keys[i];
  return Rgba::Lerp(a.color, b.color, Fraction(a, b, time));
}

const Animation::AttachmentKey& Animation::Sample(const std::vector<AttachmentKey>& keys, float time) {
  // There must be at least one key, as there is no neutral value to return by reference; Apply
  // checks for that first.
  const std::size_t i = NextKey(keys, time);
  return i == 0 ? keys.front() : keys[i - 1];
}

void Animation::Apply(Skeleton& skeleton, float time) const {
  auto& bones = skeleton.Bones();
  for (const auto& tl : bones_) {
    if (tl.bone < 0 || static_cast<std::size_t>(tl.bone) >= bones.size()) continue;
    Bone& bone = bones[static_cast<std::size_t>(tl.bone)];
    const BoneData& setup = bone.Data();
    // Each channel is set from the setup pose, not from the bone's present value, so repeated
    // calls do not add up: setup 30 and key 10 give 40 each time. Channels without keys keep what
    // they had.
    if (!tl.rotate.empty()) bone.SetRotation(setup.rotation + Sample(tl.rotate, time));
    if (!tl.translate.empty()) {
      float x = 0.0f;
      float y = 0.0f;
      Sample(tl.translate, time, x, y);
      bone.SetPosition(setup.x + x, setup.y + y);
    }
    if (!tl.scale.empty()) {
      float x = 1.0f;
      float y = 1.0f;
      Sample(tl.scale, time, x, y);
      bone.SetScale(setup.scaleX * x, setup.scaleY * y);
    }
  }
  auto& slots = skeleton.Slots();
  for (const auto& tl : slots_) {
    if (tl.slot < 0 || static_cast<std::size_t>(tl.slot) >= slots.size()) continue;
    Slot& slot = slots[static_cast<std::size_t>(tl.slot)];
    if (!tl.color.empty()) slot.SetColor(Sample(tl.color, time));
    if (!tl.attachment.empty()) skeleton.ShowAttachment(tl.slot, Sample(tl.attachment, time).name);
  }
}

}  // namespace engine
