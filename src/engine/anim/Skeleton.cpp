/*
 * Builds bones and slots from shared skeleton data, resolves slot attachments through the current
 * and default skins, and computes bone world transforms. A slot keeps both a name and the
 * attachment found for it, so a skin change can look the names up again. Pose setters touch local
 * values only, so UpdateWorldTransform must run before world transforms are read.
 */
#include "engine/anim/Skeleton.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) { Reset(std::move(data)); }

void Skeleton::Reset(std::shared_ptr<const SkeletonData> data) {
  // Bones and the skin handle point into the old data, so they are dropped before data_ is
  // replaced, which may free it.
  drawOrder_.clear();
  slots_.clear();
  bones_.clear();
  skin_ = nullptr;
  color_ = Rgba{};
  data_ = std::move(data);
  if (data_ == nullptr) return;
  // Reserved up front: bones and slots point at each other by address.
  bones_.reserve(data_->Bones().size());
  for (const auto& bd : data_->Bones()) {
    // Parents precede children in the data, so the parent's element already exists: parent 0 takes
    // the address of bones_[0], while -1 makes a root.
    Bone* parent = bd.parent >= 0 ? &bones_[static_cast<std::size_t>(bd.parent)] : nullptr;
    bones_.emplace_back(bd, parent);
  }
  slots_.reserve(data_->Slots().size());
  for (const auto& sd : data_->Slots()) slots_.emplace_back(sd, bones_[static_cast<std::size_t>(sd.bone)]);
  drawOrder_.reserve(slots_.size());
  for (auto& s : slots_) drawOrder_.push_back(&s);
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
  for (auto& b : bones_) {
    if (b.Name() == name) return &b;
  }
  return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
  for (auto& s : slots_) {
    if (s.Name() == name) return &s;
  }
  return nullptr;
}

bool Skeleton::SetSkin(std::string_view name) {
  if (data_ == nullptr) {
    Log::Error("Anim", "cannot set skin \"" + std::string(name) + "\": the skeleton has no data");
    return false;
  }
  const Skin* skin = data_->FindSkin(name);
  if (skin == nullptr) {
    Log::Error("Anim", "no skin \"" + std::string(name) + "\" in skeleton \"" + data_->Name() + "\"");
    return false;
  }
  return SetSkin(skin);
}

bool Skeleton::SetSkin(const Skin* skin) {
  if (data_ == nullptr) {
    if (skin == nullptr) return true;
    Log::Error("Anim", "cannot set skin \"" + skin->Name() + "\": the skeleton has no data");
    return false;
  }
  // A handle from other data is swapped for this data's skin of the same name, since data_ keeps
  // only its own skins alive.
  if (skin != nullptr && !data_->Owns(skin)) {
    const Skin* own = data_->FindSkin(skin->Name());
    if (own == nullptr) {
      Log::Error("Anim", "no skin \"" + skin->Name() + "\" in skeleton \"" + data_->Name() + "\"");
      return false;
    }
    skin = own;
  }
  skin_ = skin;
  // Names stay even when neither skin has them: such a slot shows nothing now, but gets a picture
  // again once a skin with that name in it is set.
  for (auto& s : slots_)
    s.attachment_ = s.attachmentName_.empty() ? nullptr : GetAttachment(s.Index(), s.attachmentName_);
  return true;
}

const Attachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
  if (data_ == nullptr) return nullptr;
  if (skin_ != nullptr) {
    if (const Attachment* a = skin_->Find(slot, name)) return a;
  }
  // If the default skin is also the current one, it has already been searched.
  const Skin* fallback = data_->DefaultSkin();
  return fallback != nullptr && fallback != skin_ ? fallback->Find(slot, name) : nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachment) {
  Slot* slot = FindSlot(slotName);
  if (slot == nullptr) {
    Log::Error("Anim", "no slot \"" + std::string(slotName) + "\" in skeleton \"" +
                           (data_ != nullptr ? data_->Name() : std::string()) + "\"");
    return false;
  }
  if (attachment.empty()) {
    slot->attachment_ = nullptr;
    slot->attachmentName_ = {};
    return true;
  }
  const Attachment* a = GetAttachment(slot->Index(), attachment);
  if (a == nullptr) {
    Log::Error("Anim", "no attachment \"" + std::string(attachment) + "\" for slot \"" + slot->Name() +
                           "\" in the skin of skeleton \"" + data_->Name() + "\"");
    return false;
  }
  slot->attachment_ = a;
  // The attachment's own name is stored because the caller's view may not outlive this call.
  slot->attachmentName_ = a->name;
  return true;
}

void Skeleton::ShowAttachment(int slot, std::string_view name) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return;
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  s.attachmentName_ = name;
  s.attachment_ = name.empty() ? nullptr : GetAttachment(slot, name);
}

void Skeleton::SetBonesToSetupPose() {
  for (auto& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  for (auto& s : slots_) {
    s.color_ = s.Data().color;
    ShowAttachment(s.Index(), s.Data().attachment);
  }
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::UpdateWorldTransform() {
  // One forward pass is enough: a child multiplies by its parent's world transform, which was
  // computed earlier in the same loop.
  for (auto& b : bones_) b.UpdateWorldTransform();
}

}  // namespace engine
