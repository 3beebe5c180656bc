/*
 * Keeps the attachments of one look in a separate name map for each slot. A slot index out of
 * range is not an error: Add returns false, Find nullptr and SlotAttachments a shared empty map.
 * Adding a name again replaces the earlier attachment.
 */
#include "engine/anim/Skin.h"

namespace engine {

bool Skin::Add(int slot, Attachment attachment) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return false;
  // A copy of its own, so the key doesn't depend on an attachment being moved from in the same
  // call.
  std::string key = attachment.name;
  slots_[static_cast<std::size_t>(slot)].insert_or_assign(std::move(key), std::move(attachment));
  return true;
}

const Attachment* Skin::Find(int slot, std::string_view name) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return nullptr;
  const auto& map = slots_[static_cast<std::size_t>(slot)];
  const auto it = map.find(name);
  return it == map.end() ? nullptr : &it->second;
}

const std::map<std::string, Attachment, std::less<>>& Skin::SlotAttachments(int slot) const {
  static const std::map<std::string, Attachment, std::less<>> kNone;
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return kNone;
  return slots_[static_cast<std::size_t>(slot)];
}

std::size_t Skin::AttachmentCount() const {
  std::size_t n = 0;
  for (const auto& m : slots_) n += m.size();
  return n;
}

}  // namespace engine
