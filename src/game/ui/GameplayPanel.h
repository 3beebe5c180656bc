#pragma once

#include <array>

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace game {

// The in-level heads-up display. So far what the bubbles and the flying
// items call: the dog counter, the mission icon as a flight target, and the
// three stars lit as their flying stars arrive.
class GameplayPanel : public engine::Component {
 public:
  static GameplayPanel* Instance() { return instance_; }

  // Where flying dogs go (world units); set by the layout.
  engine::Vec3 missionIconPosition{-1.9f, 4.45f, 0.0f};

  // A rescued dog flies from the bubble to the mission counter.
  void SpawnDog(int indexDogSprite, engine::Vec3 worldPosition);
  // A flying dog arrived at the mission icon.
  void DogCollected();
  // A flying star arrived: star 1, 2 or 3 lights up.
  void ShowStarAndEffect(int index);

  int DogsSpawned() const { return dogsSpawned_; }
  int DogsCollected() const { return dogsCollected_; }
  bool StarShown(int index) const { return index >= 1 && index <= 3 && starShown_[static_cast<std::size_t>(index - 1)]; }

 protected:
  void OnCreate() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static GameplayPanel* instance_;
  int dogsSpawned_ = 0;
  int dogsCollected_ = 0;
  std::array<bool, 3> starShown_{};
};

}  // namespace game
