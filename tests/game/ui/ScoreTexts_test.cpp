// Floating score texts on the real main scene: a pile of them in one place
// reads as one number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/ui/ScoreBubble.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiText.h"
#include "support/GameFixture.h"

namespace {

using testing_support::GameFixture;

std::vector<std::string> Shown() {
  std::vector<std::string> out;
  const engine::Node& texts = *game::UiManager::Instance()->scoreBubbleContainer;
  for (std::size_t i = 0; i < texts.ChildCount(); ++i) {
    const engine::Node& node = texts.Child(i);
    const auto* text = node.GetComponent<game::UiText>();
    if (node.ActiveSelf() && text != nullptr) out.push_back(text->Text());
  }
  return out;
}

TEST(ScoreTexts, APileInOnePlaceAddsUpAndNeighboursKeepTheirOwn) {
  GameFixture game;
  game.Step();
  game::UiManager& ui = *game::UiManager::Instance();
  // Five leftover shots landing about one place, in the plain font.
  for (int i = 0; i < 5; ++i) ui.ShowScoreText(-1, 500, {0.1f * static_cast<float>(i % 2), -3.9f, 0.0f});
  EXPECT_EQ(Shown(), std::vector<std::string>({"2500"}));
  // Two bubbles side by side in the grid, and a red one on a yellow one's place.
  ui.ShowScoreText(1, 20, {-1.0f, 2.0f, 0.0f});
  ui.ShowScoreText(1, 20, {-0.5f, 2.0f, 0.0f});
  ui.ShowScoreText(2, 50, {-1.0f, 2.0f, 0.0f});
  EXPECT_EQ(Shown(), std::vector<std::string>({"2500", "20", "20", "50"}));
  // Once a text is gone, a new one there starts afresh.
  game.Step(120);
  ui.ShowScoreText(-1, 500, {0.0f, -3.9f, 0.0f});
  EXPECT_EQ(Shown(), std::vector<std::string>({"500"}));
}

}  // namespace
