#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Bone.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/Slot.h"
#include "engine/core/Rgba.h"

namespace engine {

// One posable instance of a skeleton data: bones with local and world
// transforms, slots with colour and attachment, and the current skin. It holds
// its data alive. An empty skeleton (no data) has no bones and ignores calls.
class Skeleton {
 public:
  Skeleton() = default;
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;
  Skeleton(Skeleton&&) = default;
  Skeleton& operator=(Skeleton&&) = default;

  // Rebuilds from other data (or none): setup pose, no skin.
  void Reset(std::shared_ptr<const SkeletonData> data);

  const SkeletonData* Data() const { return data_.get(); }
  const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }
  bool IsEmpty() const { return data_ == nullptr; }

  std::vector<Bone>& Bones() { return bones_; }
  const std::vector<Bone>& Bones() const { return bones_; }
  std::vector<Slot>& Slots() { return slots_; }
  const std::vector<Slot>& Slots() const { return slots_; }
  // Slots back to front.
  const std::vector<Slot*>& DrawOrder() const { return drawOrder_; }
  Bone* RootBone() { return bones_.empty() ? nullptr : &bones_.front(); }
  // nullptr when missing; these do not log.
  Bone* FindBone(std::string_view name);
  Slot* FindSlot(std::string_view name);

  // ---- skins
  const Skin* GetSkin() const { return skin_; }
  // Shows the named skin. An unknown name logs one line and changes nothing.
  bool SetSkin(std::string_view name);
  // Shows a skin by handle. A handle from other data of the same shape (another
  // copy of a file) is taken by its name; nullptr leaves only the default
  // skin's pictures. Slots keep the attachment names they show.
  bool SetSkin(const Skin* skin);
  // What the slot would show under this name: the current skin's attachment,
  // else the default skin's; nullptr when neither has it.
  const Attachment* GetAttachment(int slot, std::string_view name) const;
  // Shows the named attachment in a slot (an empty name hides the slot).
  // Unknown slot or attachment: one log line, nothing changes.
  bool SetAttachment(std::string_view slot, std::string_view attachment);
  // As SetAttachment, without checks or logging, for timelines; the name must
  // live as long as the data.
  void ShowAttachment(int slot, std::string_view name);

  // ---- poses
  void SetBonesToSetupPose();
  // Setup colour and attachment of every slot, in the current skin.
  void SetSlotsToSetupPose();
  void SetToSetupPose();
  // World transforms of all bones from their local poses, parents first.
  void UpdateWorldTransform();

  // Tints every slot; the renderer multiplies it with the slot colour.
  Rgba Color() const { return color_; }
  void SetColor(Rgba color) { color_ = color; }

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<Slot*> drawOrder_;
  const Skin* skin_ = nullptr;
  Rgba color_{};
};

}  // namespace engine
