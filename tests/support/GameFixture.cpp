/*
 * Boots the game on a fixed clock and a seed, then lets tests lay out a grid of their own.
 * Populate hides the world map, fills the grid and skips the opening, in that order. The levels it
 * takes can come from Level, which turns text rows into entries ordered by row and column, and
 * Cell, which keeps that order when it adds or replaces one.
 */
#include "support/GameFixture.h"

#include "game/ui/UiManager.h"
#include "game/ui/WorldPanel.h"

#include <algorithm>

#include "game/core/Constants.h"
#include "game/core/GameSetting.h"
#include "game/core/SaveLoadData.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/render/ChangeSizeCamera.h"
#include "game/ui/GamePopup.h"

namespace testing_support {

GameFixture::GameFixture(std::uint64_t seed, std::optional<std::time_t> deviceTime) {
  engine::RuntimeConfig config;
  config.clockMode = engine::Clock::Mode::Fixed;
  config.seed = seed;
  config.assetsDir = MORVELINTA_TEST_ASSETS;
  config.dataDir = data_.Str();
  runtime_ = std::make_unique<engine::Runtime>(config);
  game_ = std::make_unique<game::Game>(*runtime_, deviceTime);
  runtime_->LoadScene(game::Constants::SceneMainMenu);
  // The grid builds its model at its first frame.
  runtime_->Step();
}

GameFixture::~GameFixture() {
  // The game was built on a reference to the runtime, so it goes first.
  game_.reset();
  runtime_.reset();
}

game::BubbleGridManager& GameFixture::Grid() { return *game::BubbleGridManager::Instance(); }
game::BubbleGridMatrix& GameFixture::Matrix() { return *Grid().Matrix(); }

void GameFixture::Populate(const game::LevelJSON& level) {
  // A level is on screen: the world map has given way, as a level's start does.
  if (auto* ui = game::UiManager::Instance(); ui != nullptr && ui->worldPanel != nullptr) {
    ui->worldPanel->GetNode().SetActive(false);
  }
  Grid().PopulateGrid(level, false);
  SkipOpening();
}

void GameFixture::SkipOpening() {
  // The camera's move ends before the loop because the mission popup follows it; the loop then
  // closes popups from the back of the list until none is open.
  if (auto* camera = game::ChangeSizeCamera::Instance()) runtime_->Tweens().KillTarget(&camera->GetNode(), true);
  // Closed as its own timer would close it, so the overlay goes with it.
  while (game::GamePopup::IsHavePopupOpen()) game::GamePopup::CurrentPopups().back()->DefaultClosePopup();
}

game::Bubble* GameFixture::At(int index) {
  const auto& cells = Matrix().bubbleList();
  return index >= 0 && index < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(index)] : nullptr;
}

game::LevelJSON GameFixture::Level(const std::vector<std::string>& rows, game::TargetBubbles target, int steps) {
  game::LevelJSON level;
  level.id = 0;
  level.steps_num = steps;
  level.target_scores = {1000, 2000, 3000};
  level.target_bubbles = target;
  // Placeholder entries fill the front of the list and the real bubbles go in behind them; Cell
  // steps over the same number before it searches.
  level.bubbles.assign(game::LevelJSON::kSkippedEntries, game::BubbleData{0, 0, 0, true});
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size() && c < 11; ++c) {
      const char ch = rows[r][c];
      int id = -1;
      if (ch >= '0' && ch <= '6') id = ch - '0';
      // 'C' gives 10 + 2 = 12; a character that matches no case leaves id at -1 and adds no entry.
      if (ch >= 'A' && ch <= 'G') id = 10 + (ch - 'A');
      if (ch == '?') id = 171;
      if (id < 0) continue;
      level.bubbles.push_back({id, static_cast<int>(c), static_cast<int>(r) + 1, false});
    }
  }
  return level;
}

void GameFixture::Cell(game::LevelJSON& level, int col, int row, int id) {
  const game::BubbleData entry{id, col, row + 1, false};
  auto first = level.bubbles.begin() + game::LevelJSON::kSkippedEntries;
  // Eleven columns a row make the key unique: column 3 of row 0 is stored with y = 1 and gets 1 *
  // 11 + 3 = 14.
  auto key = [](const game::BubbleData& b) { return b.y * 11 + b.x; };
  auto at = std::lower_bound(first, level.bubbles.end(), entry,
                             [&](const game::BubbleData& a, const game::BubbleData& b) { return key(a) < key(b); });
  if (at != level.bubbles.end() && key(*at) == key(entry)) {
    *at = entry;
  } else {
    level.bubbles.insert(at, entry);
  }
}

}  // namespace testing_support
