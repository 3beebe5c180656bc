// A popped bubble's pop shows its colour, on the real main scene.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/bubbles/Bubble.h"
#include "game/fx/EffectsController.h"
#include "game/grid/BubbleGridManager.h"
#include "support/GameFixture.h"

namespace {

using testing_support::GameFixture;

// The drops of every pop now playing.
std::vector<const engine::ParticleEmitter*> PlayingDrops() {
  std::vector<const engine::ParticleEmitter*> out;
  const engine::Node& effects = game::EffectsController::Instance()->GetNode();
  for (std::size_t i = 0; i < effects.ChildCount(); ++i) {
    const engine::Node& fx = effects.Child(i);
    if (!fx.ActiveSelf()) continue;
    const engine::Node* drops = fx.Find(game::EffectsController::kSweepDrops);
    if (drops == nullptr) continue;
    if (const auto* e = drops->GetComponent<engine::ParticleEmitter>()) out.push_back(e);
  }
  return out;
}

TEST(SweepColour, APoppedBubblesDropsTakeItsColourAndAReusedPopForgetsTheLast) {
  GameFixture game;
  game.Populate(GameFixture::Level({"12"}));
  game.Step();
  const std::vector<engine::Rgba>& colours = game::EffectsController::Instance()->sweepColours;
  ASSERT_EQ(colours.size(), 7u);

  // Red, then yellow once the red pop is back in its pool, so the yellow one
  // is the red one again.
  struct Case {
    int cell;
    int colour;
  };
  for (const Case c : {Case{0, 1}, Case{1, 2}}) {
    SCOPED_TRACE(c.cell);
    game::Bubble* b = game.At(c.cell);
    ASSERT_NE(b, nullptr);
    b->Sweep(game::SweepEffect::None);
    const auto drops = PlayingDrops();
    ASSERT_EQ(drops.size(), 1u) << "one pop plays";
    ASSERT_EQ(drops[0]->palette.size(), 1u) << "the pop carries a colour";
    const engine::Rgba want = colours[static_cast<std::size_t>(c.colour)];
    EXPECT_FLOAT_EQ(drops[0]->palette[0].r, want.r);
    EXPECT_FLOAT_EQ(drops[0]->palette[0].g, want.g);
    EXPECT_FLOAT_EQ(drops[0]->palette[0].b, want.b);
    game.Step(70);  // the pop's second is over
  }
  // A pop with no colour given is plain again.
  game::EffectsController::Instance()->Play_SweepEffect({0.0f, 0.0f, 0.0f});
  const auto drops = PlayingDrops();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_TRUE(drops[0]->palette.empty());
}

}  // namespace
