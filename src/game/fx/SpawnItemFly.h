#pragma once

#include <functional>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace game {

class Bubble;

// Spawns the flying items: stars, dogs, bees, bonus texts and shurikens.
// So far only the bonus texts that change the shot count exist, and they
// deliver their value at once instead of after a flight.
class SpawnItemFly : public engine::Component {
 public:
  static SpawnItemFly* Instance() { return instance_; }

  // A "+3" / "-3" text that changes the remaining shots by value.
  void SpawnText(int value, engine::Vec3 position);
  // A bee from a hive: it takes its target off the grid, then calls back
  // once. Until bees fly, it strikes at once.
  void SpawnBee(engine::Vec3 startPos, Bubble& targetBubble, std::function<void()> actionCallback);
  // A shuriken along the cells it cuts; only a look, so nothing yet.
  void SpawnShuriken(const std::vector<engine::Vec3>& shurikenPosition, float flyTime);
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
