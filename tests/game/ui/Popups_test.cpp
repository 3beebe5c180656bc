// The popup stack, the overlay around the popup on top, the back key and
// the entrance scale, on the real main scene.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Constants.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"
#include "game/ui/GamePopup.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/ScalePopup.h"
#include "game/ui/SuperImage.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/CountdownPopup.h"
#include "game/ui/popups/LevelFailedPopup.h"
#include "game/ui/popups/QuitGamePopup.h"
#include "game/ui/popups/SettingPopup.h"
#include "support/GameFixture.h"

namespace {

using game::GamePopup;
using testing_support::GameFixture;

// Works on the stack itself, apart from the level flow: popups are shown through the UI hub and
// closed through their default close, and a test then compares three things that must agree,
// namely the list of open popups, which nodes are active and which rectangle the overlay leaves
// open. The stack is static, so it is emptied before and after a test to keep one from affecting
// the next.
class PopupTest : public ::testing::Test {
 protected:
  PopupTest() {
    GamePopup::ClearAllPopup();
    game_.Step();
  }
  ~PopupTest() override { GamePopup::ClearAllPopup(); }

  game::UiManager& Ui() { return *game::UiManager::Instance(); }
  game::SuperImage& Overlay() { return *Ui().superImage; }
  bool OverlayShown() { return Overlay().GetNode().ActiveSelf(); }
  // Sends the key through the input and a real frame instead of calling a popup's handler, so the
  // test also covers who receives it: the popup on top, or the screen if none is open.
  void Back() {
    game_.Runtime().GetInput().BeginFrame();
    game_.Runtime().GetInput().PressBack();
    game_.Runtime().Step();
  }

  GameFixture game_;
};

TEST_F(PopupTest, APopupOverAnotherHidesItAndClosingBringsItBackWithItsOverlay) {
  auto* below = Ui().ShowPopup<game::LevelFailedPopup>();
  ASSERT_NE(below, nullptr);
  EXPECT_TRUE(below->GetNode().ActiveSelf());
  EXPECT_TRUE(OverlayShown());
  // The overlay leaves the rectangle of the popup on top open, so it must follow whichever popup
  // that is, both on opening and on closing.
  EXPECT_EQ(Overlay().Hole(), below->RectTransform());

  // Starts as true, so the check for false below also fails if the callback never ran.
  bool belowActiveInCallback = true;
  int calls = 0;
  // The value passed in comes back from Where(), which tells the settings popup from which place
  // it was opened.
  auto* top = Ui().ShowPopup<game::SettingPopup>(std::any(2), [&] {
    ++calls;
    belowActiveInCallback = below->GetNode().ActiveSelf();
  });
  ASSERT_NE(top, nullptr);
  EXPECT_FALSE(below->GetNode().ActiveSelf());
  EXPECT_EQ(GamePopup::NumberPopupShow(), 2);
  EXPECT_EQ(GamePopup::CurrentPopups().front(), top);
  EXPECT_EQ(Ui().CurrentPopup(), top);
  EXPECT_EQ(top->Where(), 2);
  EXPECT_EQ(Overlay().Hole(), top->RectTransform());

  top->DefaultClosePopup();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(belowActiveInCallback) << "the callback runs before the popup below comes back";
  EXPECT_FALSE(top->GetNode().ActiveSelf());
  EXPECT_TRUE(below->GetNode().ActiveSelf());
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(Overlay().Hole(), below->RectTransform());
  EXPECT_EQ(GamePopup::NumberPopupShow(), 1);

  // With the last popup gone there is nothing to surround, so the overlay goes too.
  below->DefaultClosePopup();
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
  EXPECT_FALSE(OverlayShown());
}

TEST_F(PopupTest, ClosingAPopupNotOnTopClosesThatOneAndLeavesTheTopOneOpen) {
  // Separate counters show whose callback ran: closing the lower popup must not run the one
  // belonging to the top.
  int belowCalls = 0, topCalls = 0;
  auto* below = Ui().ShowPopup<game::LevelFailedPopup>({}, [&] { ++belowCalls; });
  auto* top = Ui().ShowPopup<game::QuitGamePopup>({}, [&] { ++topCalls; });
  below->DefaultClosePopup();
  EXPECT_EQ(belowCalls, 1) << "it was closed";
  EXPECT_EQ(topCalls, 0);
  EXPECT_TRUE(top->GetNode().ActiveSelf()) << "the top one stays";
  EXPECT_FALSE(below->GetNode().ActiveSelf());
  // The closed popup is taken out of the middle of the list, not just hidden; if it stayed there,
  // closing the top one would show it again.
  EXPECT_EQ(GamePopup::CurrentPopups(), std::vector<GamePopup*>{top});
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(Overlay().Hole(), top->RectTransform());

  // Closing the top one now brings nothing back.
  top->DefaultClosePopup();
  EXPECT_EQ(topCalls, 1);
  EXPECT_FALSE(below->GetNode().ActiveSelf());
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
  EXPECT_FALSE(OverlayShown());

  // Closing one that is not open touches nothing.
  auto* open = Ui().ShowPopup<game::SettingPopup>(std::any(1));
  below->DefaultClosePopup();
  EXPECT_TRUE(open->GetNode().ActiveSelf());
  EXPECT_EQ(GamePopup::CurrentPopups(), std::vector<GamePopup*>{open});
  // Still one: its callback ran at the real close, and closing it again while it is not open must
  // not run it a second time.
  EXPECT_EQ(belowCalls, 1);
}

TEST_F(PopupTest, ShowingAPopupAlreadyOpenMovesItToTheTopOnce) {
  auto* first = Ui().ShowPopup<game::LevelFailedPopup>();
  auto* second = Ui().ShowPopup<game::SettingPopup>(std::any(2));
  auto* again = Ui().ShowPopup<game::LevelFailedPopup>();
  ASSERT_EQ(again, first);
  // The list runs from top to bottom, so the popup shown again is at the front. It was moved and
  // not added, which leaves two entries and not three.
  EXPECT_EQ(GamePopup::CurrentPopups(), (std::vector<GamePopup*>{first, second}));
  EXPECT_TRUE(first->GetNode().ActiveSelf());
  EXPECT_FALSE(second->GetNode().ActiveSelf());
  EXPECT_EQ(Overlay().Hole(), first->RectTransform());
  // Shown again while on top: still once.
  Ui().ShowPopup<game::LevelFailedPopup>();
  EXPECT_EQ(GamePopup::NumberPopupShow(), 2);

  // One close each empties the stack: nothing is left behind to come back.
  first->DefaultClosePopup();
  EXPECT_EQ(GamePopup::CurrentPopups(), std::vector<GamePopup*>{second});
  EXPECT_TRUE(second->GetNode().ActiveSelf());
  second->DefaultClosePopup();
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
  EXPECT_FALSE(first->GetNode().ActiveSelf());
}

TEST_F(PopupTest, ACloseCallbackThatOpensAPopupPutsItOnTop) {
  auto* below = Ui().ShowPopup<game::SettingPopup>(std::any(1));
  // The callback runs while the countdown is still closing and pushes a new popup. The popup below
  // must then stay hidden, or two would be visible at once.
  auto* countdown = Ui().ShowPopup<game::CountdownPopup>({}, [&] { Ui().ShowPopup<game::LevelFailedPopup>(); });
  countdown->DefaultClosePopup();
  // Settings and the loss: the countdown itself must be gone from the stack.
  ASSERT_EQ(GamePopup::NumberPopupShow(), 2);
  EXPECT_EQ(GamePopup::CurrentPopups().front()->GetNode().Name(), "LevelFailedPopup");
  EXPECT_TRUE(GamePopup::CurrentPopups().front()->GetNode().ActiveSelf());
  EXPECT_FALSE(below->GetNode().ActiveSelf()) << "hidden by the new one";
}

TEST_F(PopupTest, EachPopupIsMadeOnceAndAnUnknownOneIsRefused) {
  auto* first = Ui().ShowPopup<game::QuitGamePopup>();
  first->DefaultClosePopup();
  // The same pointer comes back because a popup is kept after closing and reused, so any state
  // left from its last showing has to be reset when it is shown again.
  EXPECT_EQ(Ui().ShowPopup<game::QuitGamePopup>(), first);
  // An unknown name gives null and leaves the stack as it was, with the one popup from before.
  EXPECT_EQ(Ui().ShowPopup("NoSuchPopup", {}, {}, true, true), nullptr);
  EXPECT_EQ(GamePopup::NumberPopupShow(), 1);
}

TEST_F(PopupTest, TheBackKeyClosesTheTopPopupOrOpensWhatTheScreenOffers) {
  // With a popup open on the map: it goes to the popup on top, which closes.
  ASSERT_TRUE(Ui().IsMainMenu());
  Ui().ShowPopup<game::QuitGamePopup>();
  Back();
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
  EXPECT_EQ(game_.Runtime().ActiveScene(), game::Constants::SceneMainMenu);

  // In a running level: the settings, opened from the level.
  game::Gameplay::Instance()->LoadLevel(0, false, false, false);
  // The gameplay panel is what offers the settings on the back key, so it has to be showing before
  // the key is pressed.
  Ui().ShowGameplayPanel();
  Back();
  ASSERT_EQ(GamePopup::NumberPopupShow(), 1);
  auto* settings = dynamic_cast<game::SettingPopup*>(GamePopup::CurrentPopups().front());
  ASSERT_NE(settings, nullptr);
  // 2 is the place value the settings get when opened from a level.
  EXPECT_EQ(settings->Where(), 2);
  Back();
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());

  // Once the level has ended: nothing.
  game::Gameplay::Instance()->Session().EndSession(game::LevelOutcome::Lost);
  ASSERT_TRUE(game::Gameplay::Instance()->Session().IsEndGame());
  Back();
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
}

TEST_F(PopupTest, TheBackKeyOnTheMapWithNothingOpenAsksWhetherToQuit) {
  ASSERT_TRUE(Ui().IsMainMenu());
  Back();
  ASSERT_EQ(GamePopup::NumberPopupShow(), 1);
  EXPECT_EQ(GamePopup::CurrentPopups().front()->GetNode().Name(), "QuitGamePopup");
  // Steps a little further, so that a scene change requested by the key would have had time to
  // happen.
  game_.Step(2);
  EXPECT_EQ(game_.Runtime().ActiveScene(), game::Constants::SceneMainMenu) << "the map stays";
  // Asked again, the question closes.
  Back();
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
}

// ---- the overlay's mesh ----------------------------------------------------------

TEST_F(PopupTest, TheOverlayCoversTheScreenWithoutAHoleAndLeavesTheHoleUndrawn) {
  game::SuperImage& overlay = Overlay();
  overlay.GetNode().SetActive(true);
  const engine::UiRect screen = overlay.Rect()->Rect();

  // Without a hole the margin has no effect: four corners and two triangles cover the screen.
  overlay.UpdateVertices(nullptr, {10, 10, 10, 10});
  EXPECT_EQ(overlay.Vertices().size(), 4u) << "a plain rectangle";
  EXPECT_EQ(overlay.Indices().size(), 6u);

  // A hole of no size is no hole.
  engine::RectTransform& empty = engine::RectTransform::Create(*Ui().gamePopupParent, "Empty");
  empty.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  empty.SetSizeDelta({0.0f, 0.0f});
  overlay.UpdateVertices(&empty, {});
  EXPECT_EQ(overlay.Vertices().size(), 4u);

  engine::RectTransform& hole = engine::RectTransform::Create(*Ui().gamePopupParent, "Hole");
  hole.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  hole.SetSizeDelta({200.0f, 100.0f});
  hole.SetAnchoredPosition({30.0f, -40.0f});
  overlay.UpdateVertices(&hole, {5.0f, 6.0f, 7.0f, 8.0f});  // left, top, right, bottom
  const auto& v = overlay.Vertices();
  ASSERT_EQ(v.size(), 8u);
  // The margins move the edges inwards and make the hole smaller. The box is 200 by 100 around
  // (30, -40), so left is -65, right 123, bottom -82 and top 4.
  const float left = 30 - 100 + 5, right = 30 + 100 - 7, bottom = -40 - 50 + 8, top = -40 + 50 - 6;
  // Corners go bottom left, top left, top right, bottom right: 0 to 3 for the screen, then 4 to 7
  // for the hole in the same order. The index list below depends on this order.
  const std::vector<engine::Vec2> expected{{screen.XMin(), screen.YMin()},
                                           {screen.XMin(), screen.YMax()},
                                           {screen.XMax(), screen.YMax()},
                                           {screen.XMax(), screen.YMin()},
                                           {left, bottom},
                                           {left, top},
                                           {right, top},
                                           {right, bottom}};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(v[i].position.x, expected[i].x, 1e-3f) << i;
    EXPECT_NEAR(v[i].position.y, expected[i].y, 1e-3f) << i;
    EXPECT_EQ(v[i].colour.a, overlay.Colour().a);
  }
  // Eight triangles, two for each band around the hole: bottom, right, top and left. The first
  // band joins screen corners 0 and 3 with hole corners 4 and 7.
  const std::vector<std::uint16_t> bands{0, 4, 7, 7, 3, 0, 7, 6, 2, 2, 3, 7, 5, 1, 2, 2, 6, 5, 0, 1, 5, 5, 4, 0};
  EXPECT_EQ(overlay.Indices(), bands);
  // No triangle has all three corners on the hole: its inside is never drawn.
  for (std::size_t t = 0; t < bands.size(); t += 3) {
    EXPECT_FALSE(bands[t] >= 4 && bands[t + 1] >= 4 && bands[t + 2] >= 4);
  }
}

TEST_F(PopupTest, AnOverlayShownWithoutARectangleIgnoresTheMargin) {
  Ui().ShowSuperImage(nullptr, {40, 40, 40, 40});
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(Overlay().Hole(), nullptr);
  // A margin means something only in relation to a rectangle, so without one it is stored as zero
  // and cannot affect a later hole.
  EXPECT_EQ(Overlay().HoleMargin(), (engine::Vec4{}));
  Ui().HideSuperImage();
  EXPECT_FALSE(OverlayShown());
}

// ---- the entrance ------------------------------------------------------------------

TEST(ScalePopupCurve, PassesItsKeysAndHoldsPastTheEnd) {
  // The curve needs no scene or popup stack, so this test uses a bare runtime and one component
  // instead of the fixture.
  engine::Runtime runtime;
  auto& popup = runtime.CreateNode("Window").AddComponent<game::ScalePopup>();
  const auto& curve = popup.Curve();
  // The scale starts slightly small, overshoots to 1.02, dips to 0.99, rises to 1.01 and ends at
  // exactly 1, on a time axis from 0 to 100.
  const std::vector<std::pair<float, float>> keys{{0, 0.98f}, {40, 1.02f}, {70, 0.99f}, {90, 1.01f}, {100, 1.0f}};
  for (auto [t, v] : keys) EXPECT_NEAR(curve.Evaluate(t), v, 1e-6f) << t;
  EXPECT_NEAR(curve.Evaluate(130.0f), 1.0f, 1e-6f);
  // Between the first two keys the value has to stay strictly between them, so the curve neither
  // jumps nor overshoots on the way up.
  EXPECT_GT(curve.Evaluate(20.0f), 0.98f);
  EXPECT_LT(curve.Evaluate(20.0f), 1.02f);
}

TEST_F(PopupTest, APopupWindowSpringsInAndSettlesAtFullSize) {
  auto* popup = Ui().ShowPopup<game::QuitGamePopup>();
  const engine::Node& window = popup->GetNode();
  EXPECT_NEAR(window.LocalScale().x, 0.98f, 0.01f);
  float highest = 0.0f;
  // 18 frames are enough for the whole entrance. The highest scale is recorded on the way, because
  // the final size alone would look the same without any spring.
  for (int i = 0; i < 18; ++i) {
    game_.Step();
    highest = std::max(highest, window.LocalScale().x);
  }
  // The tolerance is wider here because frames sample the curve at fixed times and may miss the
  // exact peak.
  EXPECT_NEAR(highest, 1.02f, 0.005f);
  EXPECT_FLOAT_EQ(window.LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(window.LocalScale().z, 1.0f);
}

}  // namespace
