/*
 * Keeps the queue of bubble kinds to fire, the loaded one in front and -1 for an empty slot. New
 * colours are drawn from spawnable_, so that list has to be up to date before a draw. Advance
 * shifts the queue after a shot, and Refresh mends it when colours have left the screen.
 */
#include "game/shooting/CannonAmmo.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/bubbles/BehaviourDictionary.h"

namespace game {

int CannonAmmo::RandomSpawnable(engine::Random& random) const {
  if (spawnable_.empty()) return -1;
  const int i = random.Range(0, static_cast<int>(spawnable_.size()));
  return spawnable_[static_cast<std::size_t>(i)];
}

// With colours 4 and 2 on screen, in that order, this loads {4, 2}, or blue and 4 when blue goes
// first.
void CannonAmmo::Load(bool blueFirst) {
  bulletIdCount_ = 2;
  // No colour on screen leaves the slot empty (-1), as a spent queue does.
  const int first = spawnable_.empty() ? -1 : spawnable_[0];
  const int second = spawnable_.size() > 1 ? spawnable_[1] : first;
  if (blueFirst) {
    bulletIds_ = {BehaviourDictionary::TYPE_BLUE, first};
  } else {
    bulletIds_ = {first, second};
  }
}

void CannonAmmo::Advance(int next) {
  if (!bulletIds_.empty()) bulletIds_.erase(bulletIds_.begin());
  bulletIds_.push_back(next);
}

bool CannonAmmo::CanSwap() const {
  return bulletIds_.size() >= 2 && BehaviourDictionary::IsNormalBubble(bulletIds_[0]) && bulletIds_[1] != -1;
}

void CannonAmmo::Swap(std::size_t shown) {
  // A queue shorter than `shown` stays as it is; with three shown, {1, 2, 3} becomes {2, 3, 1}.
  if (shown > 1 && bulletIds_.size() >= shown) {
    std::rotate(bulletIds_.begin(), bulletIds_.begin() + 1, bulletIds_.begin() + static_cast<std::ptrdiff_t>(shown));
  }
}

bool CannonAmmo::Refresh(engine::Random& random) {
  if (spawnable_.empty()) return false;
  // A third kind is not checked here, and an empty next slot stays empty.
  for (std::size_t slot = 0; slot < 2 && slot < bulletIds_.size(); ++slot) {
    const int id = bulletIds_[slot];
    if (id != -1 && std::find(spawnable_.begin(), spawnable_.end(), id) == spawnable_.end()) {
      bulletIds_[slot] = RandomSpawnable(random);
    }
  }
  // An empty loaded slot cannot be fired or swapped away: left empty, the
  // cannon would be stuck with colours back on screen.
  if (!bulletIds_.empty() && bulletIds_.front() == -1) {
    bulletIds_.front() = RandomSpawnable(random);
    return true;
  }
  return false;
}

void CannonAmmo::Equip(int itemID) { bulletIds_.insert(bulletIds_.begin(), itemID); }

void CannonAmmo::AddThird(engine::Random& random) {
  bulletIdCount_ = 3;
  bulletIds_.push_back(RandomSpawnable(random));
}

void CannonAmmo::Redraw(engine::Random& random) {
  for (int i = 0; i < bulletIdCount_ && static_cast<std::size_t>(i) < bulletIds_.size(); ++i) {
    bulletIds_[static_cast<std::size_t>(i)] = RandomSpawnable(random);
  }
}

}  // namespace game
