#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/level/LevelJSON.h"
#include "support/TempDir.h"

namespace game {
class BubbleGridManager;
class BubbleGridMatrix;
class Bubble;
}  // namespace game

namespace testing_support {

// The whole game booted headless on the real assets, in the main scene, with
// the fixed clock and a seed, and the device's clock stopped at deviceTime if
// given. Only one may exist at a time.
class GameFixture {
 public:
  explicit GameFixture(std::uint64_t seed = 1, std::optional<std::time_t> deviceTime = std::nullopt);
  ~GameFixture();

  engine::Runtime& Runtime() { return *runtime_; }
  game::Game& Root() { return *game_; }
  game::BubbleGridManager& Grid();
  game::BubbleGridMatrix& Matrix();

  void Step(int frames = 1) { runtime_->RunFrames(frames); }

  // Fills the grid from a level (not a first load: the grid settles at once)
  // and skips the level's opening.
  void Populate(const game::LevelJSON& level);
  // The camera's opening move ends at once and the mission shown after it
  // closes, so a test starts with the grid ready for a shot.
  void SkipOpening();
  // The bubble in a cell, or null, without creating cells.
  game::Bubble* At(int index);

  // A level from rows of text, one character a cell: '.' empty, '0'..'6' a
  // colour, 'A'..'G' the dog of colour 0..6, '?' a colour chosen at load, and
  // '#' followed by nothing: use Cell() for any other id.
  static game::LevelJSON Level(const std::vector<std::string>& rows, game::TargetBubbles target = {0, 0, 0, 11},
                               int steps = 30);
  // Adds one entry of any type id at (col, row) counted from 0, keeping order.
  static void Cell(game::LevelJSON& level, int col, int row, int id);

 private:
  TempDir data_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<game::Game> game_;
};

}  // namespace testing_support
