#pragma once

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace game {

// Spawns the flying items: stars, dogs, bees, bonus texts and shurikens.
// So far only the bonus texts that change the shot count exist, and they
// deliver their value at once instead of after a flight.
class SpawnItemFly : public engine::Component {
 public:
  static SpawnItemFly* Instance() { return instance_; }

  // A "+3" / "-3" text that changes the remaining shots by value.
  void SpawnText(int value, engine::Vec3 position);
  // Whether any item is still in flight.
  bool HasItemFly() const { return false; }

 protected:
  void OnCreate() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static SpawnItemFly* instance_;
};

}  // namespace game
