// What the grid's tests share: the main scene's layout numbers, the cell
// positions worked out independently of the matrix, and small readers.
#pragma once

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/bubbles/Bubble.h"
#include "game/core/ActionCallback.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/LevelReader.h"
#include "gtest/gtest.h"
#include "support/GameFixture.h"

namespace grid_test {

using testing_support::GameFixture;

// The layout of the main scene: bubbles 0.5 apart, rows sqrt(3)/2 of that,
// the play area's top 1.12 under the view's top (half-height 5), five rows
// high. A settled small grid hangs from the play area's top-left corner.
constexpr float kS = 0.5f;
constexpr float kR = 0.8660254f;
constexpr float kRow = kS * kR;
constexpr float kAreaLeft = -2.5f;
constexpr float kAreaTop = 3.88f;
constexpr float kAreaBottom = kAreaTop - 5.0f * kR;
constexpr float kWall = 5.0f * 9.0f / 16.0f;  // side walls at the view's edges

// Where cell `index` lies when the grid's root is at (rootX, rootY).
inline engine::Vec3 CellAt(int index, float rootX = kAreaLeft, float rootY = kAreaTop) {
  const int col = index % 11;
  const int row = index / 11;
  return {rootX + kS * static_cast<float>(col) + (row % 2 == 1 ? kS / 2 : 0.0f), rootY - kRow * static_cast<float>(row),
          0.0f};
}

inline std::vector<int> Indices(const std::vector<game::Bubble*>& bubbles) {
  std::vector<int> out;
  for (const game::Bubble* b : bubbles) out.push_back(b != nullptr ? b->Index() : -1);
  return out;
}

inline testing::AssertionResult Near(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                     << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Counts Shoot_Done posts while it lives.
class ShootDoneCounter {
 public:
  ShootDoneCounter() {
    count_ = 0;
    game::EventDispatcherExtension::AddListener(game::EventID::Shoot_Done, Callback());
  }
  ~ShootDoneCounter() { game::EventDispatcherExtension::RemoveListener(game::EventID::Shoot_Done, Callback()); }
  int Count() const { return count_; }

 private:
  static void On(const std::any&) { ++count_; }
  static game::ActionCallback Callback() { return game::ActionCallback::FromFunction(&On); }
  static inline int count_ = 0;
};

// A level of the shipped assets, read as the game reads it.
inline game::LevelJSON AssetLevel(engine::Runtime& runtime, int number) {
  const auto text = runtime.Res().LoadText("levels/level_" + std::to_string(number) + ".json");
  EXPECT_TRUE(text.has_value());
  const auto read = game::LevelReader::Read(text ? *text : std::string(), "level", number);
  EXPECT_TRUE(read.level.has_value());
  return read.level ? *read.level : game::LevelJSON{};
}

// `count` rows of one character each.
inline std::vector<std::string> Rows(int count, const std::string& row) { return std::vector<std::string>(count, row); }

}  // namespace grid_test
