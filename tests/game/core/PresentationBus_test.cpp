// The model's requests to what presents it travel on the bus: with nobody
// listening nothing shows and every question gets its empty answer; in the
// booted game each request reaches the one presenter that shows it.
#include "game/core/PresentationBus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/audio/SoundManager.h"
#include "game/core/EventDispatcher.h"
#include "game/fx/EffectsController.h"
#include "game/ui/GamePopup.h"
#include "game/ui/popups/NoWifiPopup.h"
#include "support/GameFixture.h"

namespace game {
namespace {

// Only a Runtime exists here, no game, so nothing has subscribed to the bus. The return values
// tell a caller that its request was not taken, and that it must not wait for the callback it
// passed.
TEST(PresentationBusAlone, WithNobodyListeningNothingShowsAndQuestionsGetEmptyAnswers) {
  engine::Runtime runtime;
  int called = 0;
  auto count = [&called] { ++called; };
  PresentationBus::PlaySound(SoundType::Bubble_bounce);
  PresentationBus::StopMusic();
  PresentationBus::PlayGameplayMusic();
  PresentationBus::PlayEffect(EffectKind::Sweep, {});
  PresentationBus::ShowScoreText(1, 20, {});
  PresentationBus::RescueDog(0, {});
  PresentationBus::ShowMission();
  PresentationBus::ShowNoConnection();
  engine::Node& shot = runtime.CreateNode("shot");
  EXPECT_EQ(PresentationBus::PlayEffect({.kind = EffectKind::TrailBubbleShot, .node = &shot}).trail, nullptr);
  EXPECT_FALSE(PresentationBus::SpawnItemFly({.kind = ItemFlyType::Bee, .done = count}));
  EXPECT_EQ(PresentationBus::ItemsInFlight(), 0u);
  EXPECT_EQ(PresentationBus::ItemsInFlight(ItemFlyType::Text), 0u);
  EXPECT_FALSE(PresentationBus::StartOpening({}, count));
  EXPECT_FALSE(PresentationBus::IsPopupOpen());
  EXPECT_FALSE(PresentationBus::ShowInterstitial(count, count));
  EXPECT_EQ(called, 0) << "a callback nobody took never runs";
}

class PresentationBusTest : public ::testing::Test {
 protected:
  testing_support::GameFixture game_;
};

TEST_F(PresentationBusTest, EachRequestReachesThePresenterThatShowsIt) {
  SoundManager& sound = *SoundManager::Instance();
  // Booting may already have played this sound, so the test compares with the count before the
  // request.
  const int bounces = sound.PlayCount(SoundType::Bubble_bounce);
  PresentationBus::PlaySound(SoundType::Bubble_bounce);
  EXPECT_EQ(sound.PlayCount(SoundType::Bubble_bounce), bounces + 1);

  EffectsController& fx = *EffectsController::Instance();
  PresentationBus::PlayEffect(EffectKind::Sweep, {1.0f, 2.0f, 0.0f});
  game_.Step(61);
  EXPECT_EQ(fx.IdleCount("SweepEffect"), 1u) << "played, and back in its pool after its second";

  engine::Node& shot = game_.Runtime().CreateNode("shot");
  // The trail comes back through the answer, and the caller hands that same node over again to
  // return it.
  engine::Node* trail = PresentationBus::PlayEffect({.kind = EffectKind::TrailBubbleShot, .node = &shot}).trail;
  ASSERT_NE(trail, nullptr) << "a plain shot gets a trail";
  PresentationBus::PlayEffect({.kind = EffectKind::ReturnTrail, .node = trail});

  PresentationBus::SpawnText(3, {0.0f, 1.0f, 0.0f});
  EXPECT_EQ(PresentationBus::ItemsInFlight(ItemFlyType::Text), 1u);
  // The count by kind must not include the flying text, while the count without a kind does.
  EXPECT_EQ(PresentationBus::ItemsInFlight(ItemFlyType::Bee), 0u);
  EXPECT_EQ(PresentationBus::ItemsInFlight(), 1u);

  // Checked first, so that the open popup below can only come from the request.
  EXPECT_FALSE(PresentationBus::IsPopupOpen());
  PresentationBus::ShowNoConnection();
  EXPECT_TRUE(PresentationBus::IsPopupOpen());
  // Stops the test on an empty list, where front() would be undefined.
  ASSERT_FALSE(GamePopup::CurrentPopups().empty());
  EXPECT_NE(dynamic_cast<NoWifiPopup*>(GamePopup::CurrentPopups().front()), nullptr);

  bool arrived = false;
  // True means that a presenter took the request and will call back later; the frames stepped next
  // give the sweep time to end and set arrived.
  EXPECT_TRUE(PresentationBus::StartOpening({0.0f, 3.0f, 0.0f}, [&] { arrived = true; })) << "the camera sweeps";
  game_.Step(300);
  EXPECT_TRUE(arrived);
}

}  // namespace
}  // namespace game
