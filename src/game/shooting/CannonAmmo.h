#pragma once

#include <cstddef>
#include <vector>

namespace engine {
class Random;
}

namespace game {

// The cannon's ammunition, the rules of its queue apart from how the cannon
// shows it: the bubble kinds to fire (the loaded one first, then the next,
// and a third while the two-small-bullets booster lasts), drawn from the
// colours still on screen. -1 is an empty slot.
class CannonAmmo {
 public:
  const std::vector<int>& BulletIds() const { return bulletIds_; }
  // How many of the queue the cannon shows: 2, or 3 with the booster.
  int BulletIdCount() const { return bulletIdCount_; }
  // The loaded kind, or -1.
  int Loaded() const { return bulletIds_.empty() ? -1 : bulletIds_.front(); }
  bool HasLoaded() const { return Loaded() != -1; }

  // The colours on screen, which the cannon refills from the grid before a draw.
  std::vector<int>& Spawnable() { return spawnable_; }
  // One of the colours on screen, at random; -1 when none is left.
  int RandomSpawnable(engine::Random& random) const;

  // A level's first two: the first two colours on screen (a lone colour
  // twice), or blue first when `blueFirst`.
  void Load(bool blueFirst);
  // The loaded one left: the next moves up and `next` joins at the end.
  void Advance(int next);
  // The loaded one and the next may trade places (the loaded one is a plain
  // colour and the next is not empty).
  bool CanSwap() const;
  // The first `shown` kinds turn round by one: the next is loaded.
  void Swap(std::size_t shown);
  // Kinds no longer on screen are drawn again, and an empty loaded slot is
  // filled; true when it was.
  bool Refresh(engine::Random& random);
  // A booster thrown in goes in front.
  void Equip(int itemID);
  // The two-small-bullets booster: a third kind to show.
  void AddThird(engine::Random& random);
  // A level continued: every shown kind is drawn again.
  void Redraw(engine::Random& random);

 private:
  std::vector<int> bulletIds_;
  int bulletIdCount_ = 2;
  std::vector<int> spawnable_;
};

}  // namespace game
