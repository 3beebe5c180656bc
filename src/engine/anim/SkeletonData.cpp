/*
 * Holds the authored parts and finds them by name with a linear scan. Where two entries share a
 * name, the first one wins. The pointers handed out go into this object's own vectors, so they
 * last only as long as the data does.
 */
#include "engine/anim/SkeletonData.h"

namespace engine {

SkeletonData::SkeletonData(std::string name, std::vector<BoneData> bones, std::vector<SlotData> slots,
                           std::vector<Skin> skins, std::vector<Animation> animations)
    : name_(std::move(name)),
      bones_(std::move(bones)),
      slots_(std::move(slots)),
      skins_(std::move(skins)),
      animations_(std::move(animations)) {
  // Points into skins_, so it must come after that vector is filled. With copying deleted and no
  // method changing skins_, it stays valid; it is null when no skin has the name.
  defaultSkin_ = FindSkin(kDefaultSkin);
}

const BoneData* SkeletonData::FindBone(std::string_view name) const {
  const int i = FindBoneIndex(name);
  return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

int SkeletonData::FindBoneIndex(std::string_view name) const {
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    if (bones_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const SlotData* SkeletonData::FindSlot(std::string_view name) const {
  const int i = FindSlotIndex(name);
  return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
  for (const auto& s : skins_) {
    if (s.Name() == name) return &s;
  }
  return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& a : animations_) {
    if (a.Name() == name) return &a;
  }
  return nullptr;
}

// Compares addresses, not names: a skin of the same name from other data is not owned, and neither
// is nullptr.
bool SkeletonData::Owns(const Skin* skin) const {
  for (const auto& s : skins_) {
    if (&s == skin) return true;
  }
  return false;
}

}  // namespace engine
