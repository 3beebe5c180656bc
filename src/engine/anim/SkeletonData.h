#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/BoneData.h"
#include "engine/anim/Skin.h"
#include "engine/anim/SlotData.h"

namespace engine {

// A skeleton as authored, shared by every skeleton built from it and never
// changed once made: bones (parents before children), slots (in draw order),
// skins and animations. Made by SkeletonReader.
class SkeletonData {
 public:
  // The skin under this name, if any, lends its attachments to every other
  // skin: the parts all looks share.
  static constexpr std::string_view kDefaultSkin = "default";

  SkeletonData(std::string name, std::vector<BoneData> bones, std::vector<SlotData> slots, std::vector<Skin> skins,
               std::vector<Animation> animations);
  SkeletonData(const SkeletonData&) = delete;
  SkeletonData& operator=(const SkeletonData&) = delete;

  const std::string& Name() const { return name_; }
  const std::vector<BoneData>& Bones() const { return bones_; }
  const std::vector<SlotData>& Slots() const { return slots_; }
  const std::vector<Skin>& Skins() const { return skins_; }
  const std::vector<Animation>& Animations() const { return animations_; }

  // nullptr / -1 when missing; none of these logs.
  const BoneData* FindBone(std::string_view name) const;
  int FindBoneIndex(std::string_view name) const;
  const SlotData* FindSlot(std::string_view name) const;
  int FindSlotIndex(std::string_view name) const;
  // The handle of a skin; nullptr when there is none by that name.
  const Skin* FindSkin(std::string_view name) const;
  const Skin* DefaultSkin() const { return defaultSkin_; }
  const Animation* FindAnimation(std::string_view name) const;

  // Whether the skin is one of this data's own.
  bool Owns(const Skin* skin) const;

 private:
  std::string name_;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<Skin> skins_;
  std::vector<Animation> animations_;
  const Skin* defaultSkin_ = nullptr;
};

}  // namespace engine
