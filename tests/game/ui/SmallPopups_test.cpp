// The settings, the quit and no-connection popups and the tutorial, on the
// real main scene, through the popups' own buttons and the back key.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/CharacterSupport.h"
#include "game/core/Constants.h"
#include "game/core/SaveLoadData.h"
#include "game/core/Services.h"
#include "game/grid/BubbleGridManager.h"
#include "game/shooting/BubbleCannon.h"
#include "game/ui/ChangeSpriteButton.h"
#include "game/ui/GamePopup.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/SuperImage.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/NoWifiPopup.h"
#include "game/ui/popups/QuitGamePopup.h"
#include "game/ui/popups/SettingPopup.h"
#include "game/ui/popups/TutorialPopup.h"
#include "support/GameFixture.h"

namespace {

using game::GamePopup;
using game::SaveLoadData;
using game::SettingPopup;
using game::TutorialData;
using game::TutorialPopup;
using testing_support::GameFixture;

// Drives the small popups and the tutorials on the main scene with simulated taps and back-key
// presses, then checks what is shown, saved or called. The popup stack is static state in
// GamePopup, so it is emptied before and after the test body. A tap looks up a child of the popup
// by name, then runs one frame with the pointer going down and one with it going up, so a test
// that counts frames must add two per tap. TutorialTest opens tutorials with counting actions,
// while LevelTutorialTest reaches them by starting a level.
class SmallPopupTest : public ::testing::Test {
 protected:
  SmallPopupTest() {
    GamePopup::ClearAllPopup();
    game_.Step();
  }
  // A destructor's body runs before the members are destroyed, so the popups are cleared while
  // game_ and its scene still exist.
  ~SmallPopupTest() override { GamePopup::ClearAllPopup(); }

  game::UiManager& Ui() { return *game::UiManager::Instance(); }
  // The open check comes first, so the front of the list is not read when no popup is up.
  GamePopup* Top() { return GamePopup::IsHavePopupOpen() ? GamePopup::CurrentPopups().front() : nullptr; }
  // A child that is not found counts as hidden, so a false result does not tell a missing node
  // from an inactive one. An inactive parent hides the child too.
  bool Shown(const GamePopup& popup, const char* child) {
    const engine::Node* node = popup.GetNode().Find(child);
    return node != nullptr && node->ActiveInHierarchy();
  }
  // A tap on a popup's button as a finger would: down and up over its centre.
  void Tap(const GamePopup& popup, const char* child) {
    const engine::Node* node = popup.GetNode().Find(child);
    // ASSERT_NE leaves this helper, not the calling test, so after a wrong name the test goes on
    // without the tap.
    ASSERT_NE(node, nullptr) << child;
    TapCentreOf(*node);
  }
  void TapCentreOf(const engine::Node& node) {
    // The centre is read once, before the press, so both edges land on one point even if the press
    // changes the button's scale.
    const engine::Vec2 at = engine::RectTransform::Of(node)->ScreenCentre();
    auto& input = game_.Runtime().GetInput();
    // Press and release need a frame of their own: the button has to see the pointer down in one
    // step and up in the next to count a click.
    input.BeginFrame();
    input.PressPointer(at);
    game_.Runtime().Step();
    input.BeginFrame();
    input.ReleasePointer(at);
    game_.Runtime().Step();
    // The edges are gone by the next frame.
    input.BeginFrame();
  }
  // The key's edge lives for one stepped frame. The closing BeginFrame drops it, so the frames a
  // test runs next do not see a second press.
  void Back() {
    game_.Runtime().GetInput().BeginFrame();
    game_.Runtime().GetInput().PressBack();
    game_.Runtime().Step();
    game_.Runtime().GetInput().BeginFrame();
  }

  GameFixture game_;
};

// ---- settings ------------------------------------------------------------------

struct ModeCase {
  // Printed when a check fails, to tell which row of the table it came from.
  const char* name;
  // A negative entry stands for a showing without an argument. The expectations apply to the state
  // after the last entry.
  std::vector<int> modes;  // shown one after the other
  bool quit, replay, home;
};

// The mode carries over from one showing to the next. For {1, 7} the popup is opened with 1,
// closed, and opened with 7, which changes nothing, so quit is still the visible one. Each row
// therefore begins with 1 or 2, which overrides what the row before left behind.
TEST_F(SmallPopupTest, TheSettingsShowTheButtonsOfWhereTheyWereOpened) {
  const std::vector<ModeCase> cases{
      {"from the map", {1}, true, false, false},
      {"from a level", {2}, false, true, true},
      {"a level after the map", {1, 2}, false, true, true},
      {"an unknown mode keeps the map's", {1, 7}, true, false, false},
      {"no mode keeps the level's", {2, -1}, false, true, true},
  };
  for (const ModeCase& c : cases) {
    SettingPopup* popup = nullptr;
    for (const int mode : c.modes) {
      GamePopup::ClearAllPopup();
      // An empty std::any means no mode was given, which differs from passing -1 as an int.
      popup = Ui().ShowPopup<SettingPopup>(mode < 0 ? std::any() : std::any(mode));
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Shown(*popup, "quit"), c.quit) << c.name;
    EXPECT_EQ(Shown(*popup, "replay"), c.replay) << c.name;
    EXPECT_EQ(Shown(*popup, "home"), c.home) << c.name;
    // These five do not depend on the mode, so they are expected in all rows.
    for (const char* always : {"sound", "music", "policy", "rate", "close"}) {
      EXPECT_TRUE(Shown(*popup, always)) << c.name << ": " << always;
    }
  }
}

// Follows one tap through its effects: the record in memory, the switch's look, the audio node and
// the stored string. Both switches start on, and sound goes off first so that music can be seen to
// stay on.
TEST_F(SmallPopupTest, TheSoundSwitchIsSavedAndTheSoundManagerFollowsAtOnce) {
  auto* popup = Ui().ShowPopup<SettingPopup>(std::any(1));
  game_.Step();
  game::SoundManager& sound = *game::SoundManager::Instance();
  ASSERT_TRUE(SaveLoadData::Data().IsSoundOn);
  EXPECT_TRUE(popup->soundButton->IsEnable());
  // The stored text is compared as a whole, before and after, so the test needs no knowledge of
  // its format.
  const std::string storedBefore = game_.Runtime().Store().GetString(game::Constants::FILE_SAVE_NAME);

  Tap(*popup, "sound");
  EXPECT_FALSE(SaveLoadData::Data().IsSoundOn);
  EXPECT_FALSE(popup->soundButton->IsEnable());
  EXPECT_FALSE(sound.GameEffectAudioSource().GetNode().ActiveSelf()) << "effects go quiet at once";
  EXPECT_TRUE(sound.BackgroundAudioSource().GetNode().ActiveSelf()) << "music is its own switch";
  const std::string storedAfter = game_.Runtime().Store().GetString(game::Constants::FILE_SAVE_NAME);
  EXPECT_NE(storedAfter, storedBefore) << "saved";
  // The saved record reads back with the sound off, in a new run's services.
  {
    // Scoped to this block, so newRun is gone again before the taps below go on with the first
    // run's popup.
    game::Services newRun;
    SaveLoadData::LoadData();
    EXPECT_FALSE(SaveLoadData::Data().IsSoundOn);
    EXPECT_TRUE(SaveLoadData::Data().IsMusicOn);
  }

  Tap(*popup, "music");
  EXPECT_FALSE(SaveLoadData::Data().IsMusicOn);
  EXPECT_FALSE(popup->musicButton->IsEnable());
  EXPECT_FALSE(sound.BackgroundAudioSource().GetNode().ActiveSelf());

  // A second tap on the same switch brings the effects back, which shows that the tap toggles and
  // that the audio node is reactivated, not just silenced once.
  Tap(*popup, "sound");
  EXPECT_TRUE(SaveLoadData::Data().IsSoundOn);
  EXPECT_TRUE(sound.GameEffectAudioSource().GetNode().ActiveSelf());
}

TEST_F(SmallPopupTest, TheSwitchesShowTheRecordWhenTheSettingsFirstStart) {
  // The record is changed before the popup is shown and no switch is tapped, so the off look can
  // only come from reading the record at the start.
  SaveLoadData::Data().IsMusicOn = false;
  auto* popup = Ui().ShowPopup<SettingPopup>(std::any(1));
  game_.Step();
  EXPECT_TRUE(popup->soundButton->IsEnable());
  EXPECT_FALSE(popup->musicButton->IsEnable());
}

TEST_F(SmallPopupTest, ThePolicyAndRateButtonsAskForTheBuildsOwnLinks) {
  auto* popup = Ui().ShowPopup<SettingPopup>(std::any(1));
  Tap(*popup, "policy");
  Tap(*popup, "rate");
  // Comparing whole lists checks the order of the two requests and that nothing else was opened.
  const std::vector<std::string> expected{game::Constants::POLICY_LINK(), game::Constants::APP_LINK()};
  EXPECT_EQ(game_.Runtime().App().OpenedUrls(), expected);
  EXPECT_EQ(Top(), popup) << "the settings stay open";
}

TEST_F(SmallPopupTest, TheSettingsQuitButtonOpensTheQuitPopupWhoseQuitEndsTheProgram) {
  auto* popup = Ui().ShowPopup<SettingPopup>(std::any(1));
  Tap(*popup, "quit");
  // dynamic_cast gives null both for another kind of popup and for no popup at all, so the one
  // assertion below covers both.
  auto* quit = dynamic_cast<game::QuitGamePopup*>(Top());
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(GamePopup::NumberPopupShow(), 1) << "the settings closed first";
  EXPECT_FALSE(game_.Runtime().App().QuitRequested());
  Tap(*quit, "stay");
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
  EXPECT_FALSE(game_.Runtime().App().QuitRequested());

  // Again from the settings, and this time the quit button.
  Tap(*Ui().ShowPopup<SettingPopup>(std::any(1)), "quit");
  // Looked up afresh, because the stay button closed the earlier showing.
  quit = dynamic_cast<game::QuitGamePopup*>(Top());
  ASSERT_NE(quit, nullptr);
  Tap(*quit, "quit");
  // Quitting is seen as a request flag on the app, so the test program itself runs on and can
  // check it.
  EXPECT_TRUE(game_.Runtime().App().QuitRequested());
}

TEST_F(SmallPopupTest, TheNoConnectionPopupsButtonClosesIt) {
  auto* popup = Ui().ShowPopup<game::NoWifiPopup>();
  ASSERT_NE(popup, nullptr);
  Tap(*popup, "ok");
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
}

// ---- the tutorial ------------------------------------------------------------------

class TutorialTest : public SmallPopupTest {
 protected:
  // The actions keep the caller's pointers, so both counters must still be in scope when a tap or
  // the back key runs them. The focus starts at 10 times its size and ends at 1.5 times, centred
  // on (-1, -2).
  TutorialPopup& Open(bool description, int* clicks, int* cancels) {
    // The cancel action comes before the click action in this constructor. Both have the same
    // signature, so swapping them would still compile.
    TutorialData data(
        description, {-1.0f, -2.0f, 5.0f}, 10.0f, 1.5f, [cancels] { ++*cancels; }, [clicks] { ++*clicks; });
    data.hint = "Tap here";
    auto* popup = Ui().ShowPopup<TutorialPopup>(std::any(data));
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns a reference.
    EXPECT_NE(popup, nullptr);
    return *popup;
  }
  // Frames past the 1-second focus (its tween starts the frame after it is made).
  void SettleFocus() { game_.Step(62); }
};

// Checks the starting size before a frame has run, then 30 frames of the shrink, about half of it,
// and then the settled state in which the hand and the hint are out and taps count.
TEST_F(TutorialTest, ItUsesItsOwnOverlayWithTheHoleOnTheFocusWhichShrinksOntoTheTarget) {
  int clicks = 0, cancels = 0;
  TutorialPopup& popup = Open(false, &clicks, &cancels);
  EXPECT_FALSE(Ui().superImage->GetNode().ActiveSelf()) << "the manager's overlay is hidden";
  EXPECT_EQ(popup.background->Hole(), popup.focusArea);
  // The focus is cut out exactly, with no margin, unlike the description box, which uses the
  // popup's Margin.
  EXPECT_EQ(popup.background->HoleMargin(), (engine::Vec4{}));
  EXPECT_FALSE(popup.popupDescription->GetNode().ActiveSelf());
  const engine::Vec2 size = popup.FocusAreaSize();
  ASSERT_GT(size.x, 0.0f);
  EXPECT_NEAR(popup.focusArea->Size().x, size.x * 10.0f, 1e-3f);
  const engine::Vec3 centre = popup.focusArea->WorldCentre();
  EXPECT_NEAR(centre.x, -1.0f, 1e-3f);
  EXPECT_NEAR(centre.y, -2.0f, 1e-3f);

  // At every step of the shrink the overlay's hole follows the focus.
  float last = popup.focusArea->Size().x;
  for (int i = 0; i < 30; ++i) {
    game_.Step();
    const auto& v = popup.background->Vertices();
    ASSERT_EQ(v.size(), 8u);
    const float width = popup.focusArea->Size().x;
    // Less or equal, not strictly less, because the tween starts a frame late and the width may
    // not change in the first step.
    EXPECT_LE(width, last);
    // Vertices 4 and 7 lie on the left and right edges of the hole, so the difference of their x
    // is its width.
    EXPECT_NEAR(v[7].position.x - v[4].position.x, width, 1e-2f) << "the hole is as wide as the focus";
    last = width;
  }
  EXPECT_FALSE(popup.hand->ActiveSelf());
  EXPECT_FALSE(popup.IsCanDoAction());
  SettleFocus();
  EXPECT_NEAR(popup.focusArea->Size().x, size.x * 1.5f, 1e-3f);
  EXPECT_TRUE(popup.hand->ActiveInHierarchy());
  EXPECT_TRUE(popup.IsCanDoAction());
  EXPECT_TRUE(Shown(popup, "Hint"));
}

// The counters run on through three showings, so each check also proves that the other action was
// not called: back gives 0 clicks and 1 cancel, the focus tap 1 and 1, skip 1 and 2.
TEST_F(TutorialTest, TapsAndTheBackKeyCountOnlyOnceTheFocusHasSettled) {
  int clicks = 0, cancels = 0;
  TutorialPopup& popup = Open(false, &clicks, &cancels);
  // Ten frames, two taps of two frames and one back key make 15 frames, well inside the 60 of the
  // focus.
  game_.Step(10);
  Tap(popup, "focus");
  Back();
  Tap(popup, "skip");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(cancels, 0);
  EXPECT_EQ(Top(), &popup) << "still up mid-focus";

  SettleFocus();
  Back();
  EXPECT_EQ(cancels, 1) << "the back key cancels";
  EXPECT_EQ(clicks, 0) << "without the tap's action";
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());

  TutorialPopup& again = Open(false, &clicks, &cancels);
  EXPECT_FALSE(again.IsCanDoAction()) << "every showing waits for its own focus";
  SettleFocus();
  Tap(again, "focus");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());

  Open(false, &clicks, &cancels);
  SettleFocus();
  Tap(*Top(), "skip");
  EXPECT_EQ(cancels, 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
}

// The reference from the first Open serves all three showings, which relies on ShowPopup handing
// back the same object. The showings leave by the back key, by skip, and by the button that moves
// on to the focus.
TEST_F(TutorialTest, WithADescriptionItsBoxIsTheHoleAndCanBeSkippedUntilItsButtonMovesOnToTheFocus) {
  int clicks = 0, cancels = 0;
  TutorialPopup& popup = Open(true, &clicks, &cancels);
  EXPECT_TRUE(popup.popupDescription->GetNode().ActiveSelf());
  EXPECT_FALSE(popup.focusArea->GetNode().ActiveSelf());
  EXPECT_EQ(popup.background->Hole(), popup.popupDescription);
  EXPECT_EQ(popup.background->HoleMargin(), popup.Margin);
  // Two seconds pass without input, twice the focus time, to show that the box does not move on by
  // itself.
  game_.Step(120);
  EXPECT_TRUE(Shown(popup, "skip")) << "the box can be skipped";
  Back();
  EXPECT_EQ(cancels, 1) << "the back key leaves the box as skip does";
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());

  Open(true, &clicks, &cancels);
  Tap(popup, "skip");
  EXPECT_EQ(cancels, 2) << "skip leaves the box";
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());

  Open(true, &clicks, &cancels);
  // The button sits inside the box, so it is found by its path below the popup.
  Tap(popup, "Description/got_it");
  EXPECT_FALSE(Shown(popup, "skip")) << "no skip while the focus shrinks";
  Back();
  EXPECT_EQ(Top(), &popup) << "nor a back key";
  EXPECT_FALSE(popup.popupDescription->GetNode().ActiveSelf());
  EXPECT_TRUE(popup.focusArea->GetNode().ActiveSelf());
  EXPECT_EQ(popup.background->Hole(), popup.focusArea);
  SettleFocus();
  EXPECT_TRUE(Shown(popup, "skip"));
  Tap(popup, "focus");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(cancels, 2);
}

// Both actions are empty std::functions. Calling one would throw std::bad_function_call, so the
// popup has to close without running them.
TEST_F(TutorialTest, ATutorialWithoutActionsClosesOnATap) {
  auto* popup = Ui().ShowPopup<TutorialPopup>(std::any(TutorialData(false, {}, 2.0f, 1.0f, {}, {})));
  ASSERT_NE(popup, nullptr);
  SettleFocus();
  Tap(*popup, "focus");
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
}

// Levels count from 0 here, so the third is id 2 and the sixteenth is id 15.
TEST_F(TutorialTest, OnlyTheThirdAndSixteenthLevelsHaveOne) {
  for (int level = 0; level < 40; ++level) {
    const auto tutorial = TutorialPopup::ForLevel(level);
    EXPECT_EQ(tutorial.has_value(), level == 2 || level == 15) << level;
  }
  const TutorialData swap = *TutorialPopup::ForLevel(2);
  EXPECT_TRUE(swap.isShowPopupDescription);
  EXPECT_EQ(swap.startSizeScale, 10.0f);
  EXPECT_EQ(swap.endSizeScale, 1.5f);
  // Neither tutorial comes with a cancel action, so leaving one early just closes it.
  EXPECT_FALSE(swap.cancelAction);
  EXPECT_TRUE(swap.clickAction);
  EXPECT_FALSE(swap.description.empty());
  const TutorialData helper = *TutorialPopup::ForLevel(15);
  EXPECT_FALSE(helper.isShowPopupDescription);
  EXPECT_EQ(helper.startSizeScale, 10.0f);
  EXPECT_EQ(helper.endSizeScale, 2.5f);
  EXPECT_FALSE(helper.cancelAction);
  EXPECT_TRUE(helper.clickAction);
}

// ---- the game's two tutorials, as a level starts ---------------------------------

class LevelTutorialTest : public SmallPopupTest {
 protected:
  // Starts a level with this id and plays its opening until a popup other
  // than the mission is on top, or the cannon is ready with none.
  void Start(int id) {
    game::LevelJSON level = GameFixture::Level({"0011223", "1122330", "2233001"});
    // The id decides whether a tutorial opens, so the same three rows of bubbles can serve for any
    // level.
    level.id = id;
    game::GameplayPanel::Instance()->LoadGame(level, false, false, false);
    Ui().ShowGameplayPanel();
    // At most 900 frames, 15 seconds at 60 a second, so a level that never gets ready cannot hang
    // the test.
    for (int i = 0; i < 900; ++i) {
      if (dynamic_cast<TutorialPopup*>(Top()) != nullptr) return;
      // A ready cannon is believed only after frame 200, so a ready moment early in the opening is
      // not taken to mean that no tutorial will come.
      if (!GamePopup::IsHavePopupOpen() && game::BubbleCannon::Instance()->IsCanShoot() && i > 200) return;
      game_.Step();
    }
  }
  void TapHud(const char* name) {
    const engine::Node* node = game_.Runtime().FindRoot("Canvas")->Find(std::string("Hud/") + name);
    ASSERT_NE(node, nullptr) << name;
    TapCentreOf(*node);
  }
  // Returns a copy, so a queue taken before a tap can be compared with the one after it. The front
  // is the bubble in the cannon.
  std::vector<int> Queue() { return game::BubbleCannon::Instance()->BulletIds(); }
};

TEST_F(LevelTutorialTest, TheThirdLevelExplainsTheSwapThenATapOnTheNextBubbleSwapsItAndCloses) {
  Start(2);
  auto* tutorial = dynamic_cast<TutorialPopup*>(Top());
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->popupDescription->GetNode().ActiveSelf()) << "it explains first";
  Tap(*tutorial, "Description/got_it");
  ASSERT_TRUE(tutorial->focusArea->GetNode().ActiveSelf());
  const engine::Vec3 swap = game::BubbleCannon::Instance()->SwapButtonPosition();
  EXPECT_NEAR(tutorial->focusArea->WorldCentre().x, swap.x, 1e-3f);
  EXPECT_NEAR(tutorial->focusArea->WorldCentre().y, swap.y, 1e-3f);

  // Mid-focus a tap on the next bubble does nothing.
  const std::vector<int> before = Queue();
  ASSERT_GE(before.size(), 2u);
  // From the release on the box's button, 20 frames, a two-frame tap and 30 more make 52, still
  // short of the 60 of the focus. The 20 frames after the checks bring it to 72, past the end.
  game_.Step(20);
  TapHud("SwapButton");
  game_.Step(30);
  EXPECT_EQ(Queue(), before) << "no swap while the focus shrinks";
  EXPECT_EQ(Top(), tutorial);

  game_.Step(20);
  ASSERT_TRUE(tutorial->IsCanDoAction());
  TapHud("SwapButton");
  EXPECT_FALSE(GamePopup::IsHavePopupOpen()) << "the tutorial closed with its tap";
  game_.Step(30);
  const std::vector<int> after = Queue();
  // The first two bubbles change places: the next one is now in the cannon and the loaded one
  // waits behind it.
  EXPECT_EQ(after[0], before[1]);
  EXPECT_EQ(after[1], before[0]);

  // It comes again at the next start of the level.
  Start(2);
  EXPECT_NE(dynamic_cast<TutorialPopup*>(Top()), nullptr);
}

TEST_F(LevelTutorialTest, TheSixteenthLevelFocusesTheHelperAtOnceAndItsTapThrowsTheBooster) {
  Start(15);
  auto* tutorial = dynamic_cast<TutorialPopup*>(Top());
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FALSE(tutorial->popupDescription->GetNode().ActiveSelf()) << "no description";
  EXPECT_TRUE(tutorial->focusArea->GetNode().ActiveSelf());
  // The wait is derived from the popup's own focus time at 60 frames a second, plus two frames for
  // the tween's late start and a spare.
  game_.Step(static_cast<int>(TutorialPopup::kFocusTime * 60.0f) + 2);
  ASSERT_TRUE(tutorial->IsCanDoAction());
  TapHud("SupportCharacter");
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
  EXPECT_EQ(game::CharacterSupport::Instance()->GetAnimationState(), game::CharacterSupport::AnimationState::Action);
  // The helper is already in its Action state right after the tap, but the ball is looked for in
  // the queue only after 40 more frames.
  game_.Step(40);
  EXPECT_EQ(Queue().front(), game::BehaviourDictionary::TYPE_FIRE) << "the free fire ball is in the cannon";
}

TEST_F(LevelTutorialTest, OtherLevelsOpenNoTutorial) {
  // Takes the first level and the direct neighbours of ids 2 and 15, where an off-by-one would
  // show.
  for (const int id : {0, 1, 3, 14, 16}) {
    Start(id);
    EXPECT_EQ(dynamic_cast<TutorialPopup*>(Top()), nullptr) << id;
    GamePopup::ClearAllPopup();
  }
}

}  // namespace
