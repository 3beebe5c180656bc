// What the shooting tests share: the main scene's layout numbers, a pointer
// driven at world points through the input layer, and small readers.
#pragma once

#include <any>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"
#include "game/core/ActionCallback.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/Gameplay.h"
#include "game/shooting/BubbleCannon.h"
#include "game/shooting/ShootContainer.h"
#include "gtest/gtest.h"
#include "support/GameFixture.h"

namespace shoot_test {

using engine::Vec3;
using testing_support::GameFixture;
using B = game::BehaviourDictionary;

// The main scene: bubbles 0.5 apart, rows sqrt(3)/2 of that, a small grid
// hanging from (-2.5, 3.88); side walls at the view's edges (+-2.8125), the
// top wall at 5 and the bottom one at -4; the muzzle at (0, -3.6).
constexpr float kS = 0.5f;
constexpr float kRow = kS * 0.8660254f;
constexpr float kAreaLeft = -2.5f;
constexpr float kAreaTop = 3.88f;
constexpr float kRadius = kS / 2;
constexpr float kCut = kS * 0.8f;  // the caster's cut radius
constexpr float kMinLeft = -5.0f * 9.0f / 16.0f + kRadius;
constexpr float kMaxRight = 5.0f * 9.0f / 16.0f - kRadius;
constexpr float kMaxTop = 5.0f - kRadius;
constexpr float kMinBot = -4.0f - kRadius;
constexpr float kSpeed = 18.0f;
constexpr float kFrame = 1.0f / 60.0f;
const Vec3 kMuzzle{0.0f, -3.6f, 0.0f};
constexpr float kAimFloorY = -3.3f;

// The pointer point that aims the muzzle with s sideways per unit up.
inline Vec3 AimWithSlope(float s) { return {kMuzzle.x + 3.0f * s, kMuzzle.y + 3.0f, 0.0f}; }

// Where cell `index` lies when the grid's root is at (rootX, rootY).
inline Vec3 CellAt(int index, float rootX = kAreaLeft, float rootY = kAreaTop) {
  const int col = index % 11;
  const int row = index / 11;
  return {rootX + kS * static_cast<float>(col) + (row % 2 == 1 ? kS / 2 : 0.0f), rootY - kRow * static_cast<float>(row),
          0.0f};
}

inline testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                     << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// A level from rows of text (see GameFixture::Level) plus single cells of
// any id, as (col, row, id).
struct Extra {
  int col;
  int row;
  int id;
};
inline game::LevelJSON Level(const std::vector<std::string>& rows, const std::vector<Extra>& extras = {},
                             int steps = 30) {
  game::LevelJSON level = GameFixture::Level(rows, {0, 0, 0, 11}, steps);
  for (const Extra& e : extras) GameFixture::Cell(level, e.col, e.row, e.id);
  return level;
}

// The session, then the grid, then a frame: what the game does at a level's start.
inline void Start(GameFixture& game, const game::LevelJSON& level) {
  game::Gameplay::Instance()->Session().StartSession(level, false, false);
  game.Populate(level);
  game.Runtime().GetInput().BeginFrame();
  game.Step();
}

inline game::GameSession& Session() { return game::Gameplay::Instance()->Session(); }
inline game::BubbleCannon& Cannon() { return *game::BubbleCannon::Instance(); }

// The player's finger, at world points, one frame per call.
class Pointer {
 public:
  explicit Pointer(GameFixture& game) : game_(game), input_(game.Runtime().GetInput()) {}

  static engine::Vec2 Screen(Vec3 world) { return engine::Camera::Main()->WorldToScreen(world); }

  void Press(Vec3 world) {
    Frame([&] { input_.PressPointer(Screen(world)); });
    down_ = true;
  }
  void Move(Vec3 world) {
    Frame([&] { input_.MovePointer(Screen(world)); });
  }
  void Release(Vec3 world) {
    Frame([&] { input_.ReleasePointer(Screen(world)); });
    down_ = false;
  }
  // Presses there, or moves there while already down: an aim swept over points.
  void Hold(Vec3 world) {
    if (down_) {
      Move(world);
    } else {
      Press(world);
    }
  }
  // Frames with no new pointer event.
  void Wait(int frames) {
    for (int i = 0; i < frames; ++i) Frame([] {});
  }
  // Frames until the condition holds; false if it never did within the limit.
  bool WaitUntil(const std::function<bool()>& condition, int limit = 900) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      Frame([] {});
    }
    return condition();
  }

 private:
  template <class F>
  void Frame(F events) {
    input_.BeginFrame();
    events();
    game_.Step();
  }

  GameFixture& game_;
  engine::Input& input_;
  bool down_ = false;
};

// The cannon can fire again: the turn is over.
inline bool TurnOver(GameFixture& game) { return Cannon().IsCanShoot() && game.Grid().IsReadyForNextShot(); }

// Counts the posts of one event while it lives.
template <game::EventID Id>
class EventCounter {
 public:
  EventCounter() {
    count_ = 0;
    game::EventDispatcherExtension::AddListener(Id, Callback());
  }
  ~EventCounter() { game::EventDispatcherExtension::RemoveListener(Id, Callback()); }
  EventCounter(const EventCounter&) = delete;
  EventCounter& operator=(const EventCounter&) = delete;
  int Count() const { return count_; }

 private:
  static void On(const std::any&) { ++count_; }
  static game::ActionCallback Callback() { return game::ActionCallback::FromFunction(&On); }
  static inline int count_ = 0;
};

}  // namespace shoot_test
