#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Rgba.h"

namespace engine {

class Skeleton;

// A named animation: keyed timelines for bones and slots, and events.
// Between two keys a value moves linearly, or holds until the next key when
// the earlier key is stepped; before the first key and after the last the
// nearest key holds. Bone values are relative to the setup pose (rotation and
// translation add to it, scale multiplies it), so one animation suits every
// skin; slot colours and attachments are absolute.
class Animation {
 public:
  struct FloatKey {
    float time = 0.0f;
    float value = 0.0f;
    bool stepped = false;
  };
  struct PairKey {
    float time = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    bool stepped = false;
  };
  struct ColorKey {
    float time = 0.0f;
    Rgba color{};
    bool stepped = false;
  };
  // Attachments switch at their key; an empty name hides the slot.
  struct AttachmentKey {
    float time = 0.0f;
    std::string name;
  };
  struct BoneTimeline {
    int bone = 0;
    std::vector<FloatKey> rotate;
    std::vector<PairKey> translate;
    std::vector<PairKey> scale;
  };
  struct SlotTimeline {
    int slot = 0;
    std::vector<ColorKey> color;
    std::vector<AttachmentKey> attachment;
  };

  // Keys in ascending time; events are sorted here by time (stable).
  Animation(std::string name, float duration, std::vector<BoneTimeline> bones, std::vector<SlotTimeline> slots,
            std::vector<AnimationEvent> events);

  const std::string& Name() const { return name_; }
  float Duration() const { return duration_; }
  const std::vector<BoneTimeline>& BoneTimelines() const { return bones_; }
  const std::vector<SlotTimeline>& SlotTimelines() const { return slots_; }
  // In time order.
  const std::vector<AnimationEvent>& Events() const { return events_; }
  const AnimationEvent* FindEvent(const std::string& name) const;

  // Poses the keyed bones and slots of the skeleton at time seconds (clamped
  // to the keys). The skeleton must be built from the data this animation
  // belongs to. Allocates nothing.
  void Apply(Skeleton& skeleton, float time) const;

  static float Sample(const std::vector<FloatKey>& keys, float time);
  static void Sample(const std::vector<PairKey>& keys, float time, float& x, float& y);
  static Rgba Sample(const std::vector<ColorKey>& keys, float time);
  // The key in force at time: the last at or before it, else the first.
  static const AttachmentKey& Sample(const std::vector<AttachmentKey>& keys, float time);

 private:
  std::string name_;
  float duration_;
  std::vector<BoneTimeline> bones_;
  std::vector<SlotTimeline> slots_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
