#pragma once

#include <string>
#include <string_view>

#include "engine/anim/Affine2.h"
#include "engine/anim/Attachment.h"
#include "engine/anim/Bone.h"
#include "engine/anim/SlotData.h"
#include "engine/core/Rgba.h"

namespace engine {

// A slot of one skeleton: its current colour and the attachment it shows.
// It keeps the attachment's name as well, so a change of skin can show the
// same-named picture of the new skin.
class Slot {
 public:
  Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone), color_(data.color) {}

  const SlotData& Data() const { return *data_; }
  const std::string& Name() const { return data_->name; }
  int Index() const { return data_->index; }
  Bone& GetBone() const { return *bone_; }

  Rgba Color() const { return color_; }
  void SetColor(Rgba color) { color_ = color; }

  // nullptr when the slot shows nothing, or when no skin has the named picture.
  const Attachment* GetAttachment() const { return attachment_; }
  // The name of what the slot is meant to show; empty when hidden.
  std::string_view AttachmentName() const { return attachmentName_; }

  // From the attachment's own space (centred at the origin) to skeleton space.
  Affine2 AttachmentTransform() const {
    return attachment_ != nullptr ? bone_->World() * attachment_->Local() : bone_->World();
  }

 private:
  friend class Skeleton;

  const SlotData* data_;
  Bone* bone_;
  Rgba color_;
  const Attachment* attachment_ = nullptr;
  // Views into the skeleton data, which outlives the slot.
  std::string_view attachmentName_;
};

}  // namespace engine
