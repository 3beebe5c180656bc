#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/render/TextureAtlas.h"
#include "game/level/LevelJSON.h"

namespace engine {
class Runtime;
}
namespace game {
class Game;
}

namespace app {

// The whole game headless, driven shot by shot: what `morvelinta play` and
// the end-to-end tests use. Fixed 1/60 s frames, the real rules, no window.
class PlaySession {
 public:
  // Longest a turn may take in game time before the script gives up.
  static constexpr double kTurnLimitSeconds = 120.0;

  PlaySession(std::uint64_t seed, const std::string& assetsDir, const std::string& dataDir);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Starts a level as its popup's Play does: a first load, no boosters.
  bool StartLevel(int level);
  void StartLevel(const game::LevelJSON& level);

  // Waits until the cannon takes an aim (ReadyToAim), aims at a world point, fires, and plays
  // the turn out. False when the turn did not end within the limit, or when
  // the cannon took no aim there (AimRefusal says why; no turn is counted).
  // A point over the interface is refused untouched: a tap there would press
  // a button of the HUD instead of firing.
  bool Aim(engine::Vec2 world);
  // Why the last Aim fired nothing, if it did not.
  const std::optional<std::string>& AimRefusal() const { return aimRefusal_; }
  // Plays on until the cannon takes an aim or the level is over, as the next
  // aim or swap would; false when that takes longer than a turn may.
  bool WaitUntilReady();
  // A tutorial is on screen, waiting for the player.
  bool TutorialShowing() const;
  // Does what the tutorial on screen asks, as a player would: taps through
  // its explanation, waits for its focus to settle and taps the thing it
  // points at (the swap button, the helper), then plays on until the cannon
  // can fire. Nothing when no tutorial comes up.
  bool Tutorial();
  // The cannon takes an aim at this world point, by its own rule: off the
  // interface and above its line floor. What Aim checks before it presses.
  bool TakesAim(engine::Vec2 world) const;
  // Where a shot aimed at a world point now would land (the cannon's own
  // path), changing nothing; -1 for no cell.
  int PreviewLanding(engine::Vec2 world) const;
  // Swaps the cannon's bubbles and waits for the swap to finish.
  bool Swap();
  void Wait(double seconds);
  // From now on a level's end is settled at once, to the result and score
  // its show would reach (Gameplay::settleEndingsAtOnce).
  void SettleEndingsAtOnce();

  // One JSON line of the state: turn, score, shots left, ended, result, the
  // cannon's queue and every occupied cell.
  std::string StateLine() const;
  // "won" or "lost" once an ending routine has finished.
  std::optional<std::string> Result() const;
  int Turn() const { return turn_; }

  engine::Runtime& Runtime() { return *runtime_; }

 private:
  bool StepUntil(const std::function<bool()>& done, double limitSeconds);
  bool CanFire() const;
  // The cannon can fire and the grid has stopped swaying from the last
  // landing: where a player, who takes a moment to aim, lets go.
  bool ReadyToAim() const;
  bool TurnOver() const;
  static std::string RefusalOf(engine::Vec2 world);
  static std::string OverInterface(engine::Vec2 world);
  static engine::Vec2 ScreenOf(engine::Vec2 world);
  void Tap(engine::Vec2 screen);

  std::unique_ptr<engine::Runtime> runtime_;
  engine::TextureAtlas art_;  // before the game, which it must outlive
  std::unique_ptr<game::Game> game_;
  int turn_ = 0;
  std::optional<std::string> aimRefusal_;
};

}  // namespace app
