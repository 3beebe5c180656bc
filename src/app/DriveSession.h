#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/DevelopmentAids.h"
#include "app/LevelStart.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Vec2.h"

namespace engine {
class Runtime;
}
namespace game {
class Game;
class GameRenderer;
}  // namespace game

namespace app {

class FrameLoop;

// The whole game headless, from the title on, driven as a player would:
// taps, drags, shots and keys in window pixels, on the fixed 1/60 s clock.
// The device's date and time runs with the game's clock from the moment of
// launch and can be moved on its own (an absence, a clock set by hand).
// What `morvelinta drive` stands on.
class DriveSession {
 public:
  // The longest the cannon is waited for before a shot is given up.
  static constexpr double kShotWaitSeconds = 30.0;

  explicit DriveSession(const Options& options);
  ~DriveSession();
  DriveSession(const DriveSession&) = delete;
  DriveSession& operator=(const DriveSession&) = delete;

  engine::Runtime& Runtime() { return *runtime_; }
  bool QuitRequested() const;

  // One frame, with the pointer as given; the device clock follows.
  void Step();
  void Wait(double seconds);
  // A press and a release at a window point, a frame each.
  void TapAt(engine::Vec2 at);
  // Press at from, move to to over the time in steps, release there.
  void Drag(engine::Vec2 from, engine::Vec2 to, double seconds);
  // In a level: waits until the cannon can fire, presses above the dog,
  // moves to the point and lets go. An error text when it cannot.
  std::string Shoot(engine::Vec2 at);
  void PressBack();
  void PressKey(int functionKey);  // 1..12
  void MoveDeviceClock(long long seconds);
  // An error text when the picture cannot be written.
  std::string Screenshot(const std::string& file);
  // Leaves as the game does on exit: the record and the store saved.
  void Quit();

  bool CanFire() const;
  std::time_t DeviceNow() const;

 private:
  void FollowDeviceClock();

  Options options_;
  engine::AudioDevice audio_;
  LevelStart start_;
  DevelopmentAids aids_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<game::Game> game_;
  std::unique_ptr<FrameLoop> loop_;
  std::unique_ptr<game::GameRenderer> drawing_;
  std::time_t launch_ = 0;
  bool quit_ = false;
};

}  // namespace app
