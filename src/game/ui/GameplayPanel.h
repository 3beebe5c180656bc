#pragma once

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace game {

// The in-level heads-up display. So far only what the bubbles call exists.
class GameplayPanel : public engine::Component {
 public:
  static GameplayPanel* Instance() { return instance_; }

  // A rescued dog flies from the bubble to the mission counter.
  void SpawnDog(int indexDogSprite, engine::Vec3 position);
  int DogsSpawned() const { return dogsSpawned_; }

 protected:
  void OnCreate() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static GameplayPanel* instance_;
  int dogsSpawned_ = 0;
};

}  // namespace game
