#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Attachment.h"

namespace engine {

// One look of a skeleton: for each slot, the attachments it may show under
// their names. Swapping skins swaps every picture at once while animations keep
// naming attachments the same way. A skin belongs to its skeleton data and
// lives as long as it; a `const Skin*` is the handle the game keeps.
class Skin {
 public:
  Skin(std::string name, std::size_t slotCount) : name_(std::move(name)), slots_(slotCount) {}

  const std::string& Name() const { return name_; }

  // Adds or replaces; false for a slot index out of range.
  bool Add(int slot, Attachment attachment);
  // nullptr when the skin has no such attachment for the slot.
  const Attachment* Find(int slot, std::string_view name) const;
  // Attachments of one slot, by name; empty for a slot out of range.
  const std::map<std::string, Attachment, std::less<>>& SlotAttachments(int slot) const;
  std::size_t AttachmentCount() const;

 private:
  std::string name_;
  std::vector<std::map<std::string, Attachment, std::less<>>> slots_;
};

}  // namespace engine
