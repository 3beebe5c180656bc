// The popups that carry a player through a level, on the real main scene
// with the real level files, the level flow and the local ad network: Play,
// the mission, the countdown, the win and the loss, lives and leaving.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/render/TextureAtlas.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdsController.h"
#include "game/audio/SoundManager.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/SaveLoadData.h"
#include "game/fx/SmallDog.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelFlow.h"
#include "game/render/GameRenderer.h"
#include "game/shooting/BubbleCannon.h"
#include "game/ui/GamePopup.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/SuperImage.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/CountdownPopup.h"
#include "game/ui/popups/LevelCompletePopup.h"
#include "game/ui/popups/LevelFailedPopup.h"
#include "game/ui/popups/LevelPopup.h"
#include "game/ui/popups/MissionPopup.h"
#include "game/ui/popups/MoreLifePopup.h"
#include "game/ui/popups/NoWifiPopup.h"
#include "game/ui/popups/QuitLevelPopup.h"
#include "support/GameFixture.h"

namespace {

using game::GamePopup;
using game::SaveLoadData;
using testing_support::GameFixture;

// Counts the posts of one event.
struct Counter {
  // One counter stands for one Listen call, so two calls for the same event count independently,
  // each from zero.
  int count = 0;
  void On() { ++count; }
};

// Runs the whole game through GameFixture and moves it on frame by frame, so a wait in a test is a
// number of steps, not real time. Tests open popups through the UI hub, press their buttons
// directly and then step until the flow, the ads or the animations have caught up. The popup stack
// is reached through static functions and so outlives a single test, which is why it is emptied
// both before and after.
class LevelFlowPopupTest : public ::testing::Test {
 protected:
  // The body runs after game_ is built, so the main scene already exists. Popups are cleared first
  // and one frame is stepped after that, so that a test begins with an empty stack.
  LevelFlowPopupTest() {
    GamePopup::ClearAllPopup();
    game_.Step();
  }
  // Listeners must go while their counters still live: the bound callbacks hold raw pointers into
  // listening_, whose counters are freed once this body ends. Binding the same method to the same
  // counter again names the listener to remove.
  ~LevelFlowPopupTest() override {
    for (auto& [id, counter] : listening_) {
      game::EventDispatcherExtension::RemoveListener(id, game::ActionCallback::Bind<&Counter::On>(counter.get()));
    }
    GamePopup::ClearAllPopup();
  }

  game::UiManager& Ui() { return *game::UiManager::Instance(); }
  game::Gameplay& Play() { return *game::Gameplay::Instance(); }
  game::GameSession& Session() { return Play().Session(); }
  game::AdsController& Ads() { return *game::AdsController::ExistingInstance(); }
  int Lives() { return SaveLoadData::Data().LifeCount; }

  // The front of the list is the popup on top. The check for an open popup comes first because
  // front() on an empty list is undefined. A null result means that no T is on top; a T covered by
  // another popup also gives null, so this is no test of whether T is closed.
  template <class T>
  T* Top() {
    return GamePopup::IsHavePopupOpen() ? dynamic_cast<T*>(GamePopup::CurrentPopups().front()) : nullptr;
  }
  // Turns seconds into frames at 60 a second. The added 0.5 rounds to the nearest frame instead of
  // cutting down: 0.6 s gives 36 frames and 2.1 s gives 126, even if the float product falls
  // slightly short.
  void Seconds(float s) { game_.Step(static_cast<int>(s * 60.0f + 0.5f)); }
  // Steps until pred holds, at most `limit` seconds; whether it came.
  template <class P>
  bool Until(P pred, float limit) {
    // The predicate is checked before each step, so a condition that already holds costs no frame,
    // and once more after the last step. A limit of 3 s allows up to 180 steps and 181 checks.
    for (int i = 0; i < static_cast<int>(limit * 60.0f); ++i) {
      if (pred()) return true;
      game_.Step();
    }
    return pred();
  }
  // The back key for one frame, as the window's loop gives it: the frames
  // after it see it no more.
  void Back() {
    game_.Runtime().GetInput().BeginFrame();
    game_.Runtime().GetInput().PressBack();
    game_.Runtime().Step();
    game_.Runtime().GetInput().BeginFrame();
  }
  // The counter lives on the heap behind a unique_ptr, so its address stays the same when the
  // vector grows. Both the returned reference and the pointer bound into the dispatcher rely on
  // that, since a test may call Listen more than once.
  Counter& Listen(game::EventID id) {
    auto& counter = listening_.emplace_back(id, std::make_unique<Counter>()).second;
    game::EventDispatcherExtension::AddListener(id, game::ActionCallback::Bind<&Counter::On>(counter.get()));
    return *counter;
  }
  int Played(game::SoundType type) { return game::SoundManager::Instance()->PlayCount(type); }
  bool LoadingShown() { return Ui().loading->GetNode().ActiveSelf(); }

  // Play on the level popup, then the overlay, the opening and the mission,
  // until the first turn may begin.
  void PlayThroughTheOpening(int level) {
    auto* popup = Ui().ShowPopup<game::LevelPopup>(std::any(level));
    ASSERT_NE(popup, nullptr);
    popup->Click_Play();
    ASSERT_TRUE(Until([this] { return Top<game::MissionPopup>() != nullptr; }, 12.0f));
    ASSERT_TRUE(Until([this] { return !GamePopup::IsHavePopupOpen(); }, 3.0f));
  }
  // A level from text started as a session, its opening skipped.
  void Start(const game::LevelJSON& level) {
    Play().StartLevel(level, false, false, false);
    game_.SkipOpening();
    // The grid settles into place; its turn ends.
    Seconds(1.0f);
  }
  // The level in play, ended as the end-of-level check ends it.
  void Win() {
    Session().UpdateScore(100, 0);
    Session().EndSession(game::LevelOutcome::Won);
    // The flow decides the screen and posts it; the UI hub opens it.
    ASSERT_EQ(Play().Flow().EndingPlayedOut(false), game::LevelEnding::Complete);
  }
  // The shots run out: the end-of-level check loses the level, and 3 s
  // later the offer to continue opens (or the loss, after a continue).
  template <class T = game::CountdownPopup>
  T* RunOutOfShots() {
    Session().AddBullet(-Session().BulletCount());
    if (!Until([this] { return Top<T>() != nullptr; }, 5.0f)) return nullptr;
    return Top<T>();
  }

  GameFixture game_;
  std::vector<std::pair<game::EventID, std::unique_ptr<Counter>>> listening_;
};

TEST_F(LevelFlowPopupTest, PlaySpendsALifeLoadsBehindTheOverlayAndTheMissionStartsTheFirstTurn) {
  Counter& shootDone = Listen(game::EventID::Shoot_Done);
  auto* popup = Ui().ShowPopup<game::LevelPopup>(std::any(0));
  ASSERT_NE(popup, nullptr);
  // Levels are counted from zero inside the game and from one on screen: level 0 reads "Level 1".
  EXPECT_EQ(popup->levelText->Text(), "Level 1");
  EXPECT_FALSE(popup->ChestOffered()) << "no chest before the ninth level";
  EXPECT_EQ(Lives(), 5);

  popup->Click_Play();
  // The popup closes and the overlay appears within the click itself; the life is checked later,
  // because it is spent when the level loads and not when the button is pressed.
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
  EXPECT_TRUE(LoadingShown());
  Seconds(0.6f);  // the overlay has faded in: the level loads
  EXPECT_EQ(Lives(), 4);
  EXPECT_EQ(Session().Level(), 0);
  EXPECT_FALSE(Ui().IsMainMenu());
  // With the 0.6 s above, this is 2.6 s after the click and the overlay is still up; one more
  // second, 3.6 s in all, and it must be gone. The pair brackets the moment without fixing the
  // exact frame.
  Seconds(2.0f);
  EXPECT_TRUE(LoadingShown()) << "the grid is still being placed behind it";
  Seconds(1.0f);
  EXPECT_FALSE(LoadingShown());

  ASSERT_TRUE(Until([this] { return Top<game::MissionPopup>() != nullptr; }, 8.0f));
  auto* mission = Top<game::MissionPopup>();
  EXPECT_EQ(mission->levelText->Text(), "Level 1");
  const game::TargetBubbles& target = Session().GameLevelJson().target_bubbles;
  EXPECT_EQ(mission->missionCountText->Text(), "x" + std::to_string(game::MissionPopup::GoalCount(target)));
  EXPECT_FALSE(Ui().superImage->GetNode().ActiveSelf()) << "it paints its own backdrop";
  // The mission hides the shared overlay and draws its own background, which must be just as
  // opaque, or the dimming would visibly differ from that of other popups.
  const engine::Rgba overlay = Ui().SuperImageColor();
  EXPECT_EQ(mission->background->Colour().a, overlay.a);
  Back();
  EXPECT_EQ(Top<game::MissionPopup>(), mission) << "the back key does nothing on it";

  // The count is read here and not assumed to be zero, because the event may already have been
  // posted during the opening. What matters is that closing the mission adds exactly one.
  const int before = shootDone.count;
  ASSERT_TRUE(Until([this] { return !GamePopup::IsHavePopupOpen(); }, game::MissionPopup::kShowTime + 0.5f));
  EXPECT_EQ(shootDone.count, before + 1) << "its end lets the first turn begin";
}

TEST_F(LevelFlowPopupTest, TheGoalCountsTheLargestDogTargetOrTheDiamondsAtTheirOwnScale) {
  struct Case {
    game::TargetBubbles target;
    int count;
    std::string line;
  };
  // The first three numbers are dog targets and the fourth is diamonds. {2, 5, 3, 0} gives 5, the
  // largest of the three and not their sum of 10; with no dogs, the 4 diamonds are the goal. A
  // goal of one must read "pup", not "pups".
  const Case cases[] = {
      {{2, 5, 3, 0}, 5, "Free 5 pups"},
      {{0, 0, 0, 4}, 4, "Find 4 diamonds"},
      {{1, 0, 0, 0}, 1, "Free 1 pup"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::MissionPopup::GoalCount(c.target), c.count);
    EXPECT_EQ(game::MissionPopup::GoalLine(c.target), c.line);
  }
  // On screen: the dog drawn at 0.7, the diamond at full size.
  Start(GameFixture::Level({"0011", "A..."}, {0, 0, 0, 3}));
  auto* mission = Ui().ShowPopup<game::MissionPopup>();
  EXPECT_EQ(mission->missionIcon->GetNode().LocalScale().x, 1.0f);
  EXPECT_EQ(mission->missionIcon->Sprite(), mission->missionDiamond);
  // Closed before the next level starts, so that showing it again sets the icon up afresh for the
  // new target.
  mission->DefaultClosePopup();
  // The dog case runs after the diamond case, so the scale must really be changed from 1 and not
  // merely left as it was.
  Start(GameFixture::Level({"0011", "A..."}, {1, 0, 0, 0}));
  mission = Ui().ShowPopup<game::MissionPopup>();
  EXPECT_FLOAT_EQ(mission->missionIcon->GetNode().LocalScale().x, game::MissionPopup::kDogIconScale);
  EXPECT_EQ(mission->missionCountText->Text(), "x1");
}

TEST_F(LevelFlowPopupTest, WithTheGamesArtTheMissionIconAndTheLoadingPupTakeTheSizeTheirBoxesWereLaidOutAt) {
  // The canvas measures a picture's own size in the game's art, as the
  // window, headless runs and drive give it.
  engine::TextureAtlas art;
  // Without the art the size checks below would mean nothing, so a failed load stops the test
  // here.
  ASSERT_TRUE(art.Load(game::GameRenderer::DefaultArtDir() + "/atlas.json"));
  game_.Root().SetArt(&art);
  const auto sizeOf = [](engine::UiImage* image) { return engine::RectTransform::Of(image->GetNode())->Size(); };
  // Each is shrunk after it shows, so only the art gives the size back.
  const auto shrink = [](engine::UiImage* image) { engine::RectTransform::Of(image->GetNode())->SetSize({10, 10}); };
  // Diamond, dog, diamond: the third pass shows that the size also comes back when the icon
  // returns to a picture it had before. The shrink at the end of a pass prepares the next one,
  // which must bring 10 by 10 back to 150 by 150.
  for (const game::TargetBubbles target :
       {game::TargetBubbles{0, 0, 0, 3}, game::TargetBubbles{1, 0, 0, 0}, game::TargetBubbles{0, 0, 0, 3}}) {
    Start(GameFixture::Level({"0011", "A..."}, target));
    auto* mission = Ui().ShowPopup<game::MissionPopup>();
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(sizeOf(mission->missionIcon).x, 150.0f) << mission->missionIcon->Sprite();
    EXPECT_EQ(sizeOf(mission->missionIcon).y, 150.0f) << mission->missionIcon->Sprite();
    shrink(mission->missionIcon);
    mission->DefaultClosePopup();
  }
  // Shrinks before each showing and repeats it six times, so that a size left over from an earlier
  // showing cannot pass. On failure the message names the sprite that was on screen.
  for (int i = 0; i < 6; ++i) {
    shrink(Ui().iconLoading);
    Ui().ShowLoading(true);
    EXPECT_EQ(sizeOf(Ui().iconLoading).x, 256.0f) << Ui().iconLoading->Sprite();
    EXPECT_EQ(sizeOf(Ui().iconLoading).y, 256.0f) << Ui().iconLoading->Sprite();
  }
  Ui().ShowLoading(false);
  // The atlas is a local of this test while the fixture lives on through its teardown, so the
  // scene must let go of the pointer before the atlas is destroyed.
  game_.Root().SetArt(nullptr);
}

TEST_F(LevelFlowPopupTest, TheMissionAppliesTheBoostersChosenBeforeTheLevel) {
  auto* popup = Ui().ShowPopup<game::LevelPopup>(std::any(8));
  popup->Click_Play();
  // Lets the load started by Play happen first; otherwise it would come after the load below and
  // replace the session that has the boosters.
  Seconds(0.6f);
  // As the chest grants them: the level starts with the extra shots pending.
  ASSERT_TRUE(Play().LoadLevel(8, true, false, true));
  // Read before the mission ends, because the three extra shots are added at its end and not at
  // the load.
  const int shots = Session().BulletCount();
  ASSERT_TRUE(Until([this] { return Top<game::MissionPopup>() != nullptr; }, 12.0f));
  // Ends the mission by calling its handler directly instead of waiting out its show time, so the
  // shots can be compared in the same frame.
  Top<game::MissionPopup>()->OnEndAnimation();
  EXPECT_EQ(Session().BulletCount(), shots + 3);
}

TEST_F(LevelFlowPopupTest, TheChestIsOfferedFromTheNinthLevelAndAVideoOpensItOnABooster) {
  // The chest needs a loaded video, and the local network takes some time to have one ready, so
  // the wait comes before the popup is opened.
  ASSERT_TRUE(Until([this] { return Ads().IsRewardVideoAvailable(); }, 10.0f));
  // Index 7 is the eighth level and index 8 the ninth, so the two showings test both sides of the
  // limit.
  auto* popup = Ui().ShowPopup<game::LevelPopup>(std::any(7));
  EXPECT_FALSE(popup->ChestOffered());
  popup->DefaultClosePopup();
  popup = Ui().ShowPopup<game::LevelPopup>(std::any(8));
  EXPECT_EQ(popup->levelText->Text(), "Level 9");
  ASSERT_TRUE(popup->ChestOffered());
  EXPECT_FALSE(popup->IsActiveTwoSubBullet() || popup->IsAddMoreBubble());
  ASSERT_NE(popup->chestHint, nullptr);
  EXPECT_EQ(popup->chestHint->Text(), "Watch a video to open it");

  popup->Click_Chest();
  // While the video plays the chest is still closed.
  EXPECT_EQ(popup->chestHint->Text(), "Watch a video to open it");
  ASSERT_TRUE(Until([popup] { return popup->IsActiveTwoSubBullet() || popup->IsAddMoreBubble(); }, 20.0f));
  // Open, it no longer asks for a video.
  EXPECT_EQ(popup->chestHint->Text(), "Your booster is ready: tap Play");
  // Comparing the two flags for inequality accepts exactly one of them being set: it fails for
  // none and for both.
  EXPECT_NE(popup->IsActiveTwoSubBullet(), popup->IsAddMoreBubble()) << "one booster, not both";
  // The chest opens; at its event the booster's icon pops up.
  engine::RectTransform* icon = popup->IsAddMoreBubble() ? popup->addMoreBubbleIcon : popup->activeTwoSubBulletIcon;
  ASSERT_TRUE(Until([icon] { return icon->GetNode().ActiveSelf(); }, 2.0f));
  // Gives the icon time to finish growing and the chest to finish opening; after that the icon is
  // at full size and the chest rests in its open idle animation.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(icon->GetNode().LocalScale().x, 1.0f);
  EXPECT_EQ(popup->chestSkeleton->GetState().GetCurrent(0)->AnimationName(), popup->idleOpenAnim);
  // A second tap asks for no second video.
  popup->Click_Chest();
  EXPECT_FALSE(Ads().HasPendingRewardVideoCallbacks());
  // Shown again, the chest is closed and nothing is granted.
  popup->DefaultClosePopup();
  popup = Ui().ShowPopup<game::LevelPopup>(std::any(8));
  EXPECT_FALSE(popup->IsActiveTwoSubBullet() || popup->IsAddMoreBubble());
  EXPECT_FALSE(icon->GetNode().ActiveSelf());
  EXPECT_EQ(popup->chestHint->Text(), "Watch a video to open it");
}

TEST_F(LevelFlowPopupTest, WithoutLivesPlayReplayAndRestartOpenTheEmptyMoreLivesPopup) {
  // Lives are written straight into the saved data, which is what the popups read, so no levels
  // have to be lost first.
  SaveLoadData::Data().LifeCount = 0;
  auto* popup = Ui().ShowPopup<game::LevelPopup>(std::any(0));
  popup->Click_Play();
  auto* more = Top<game::MoreLifePopup>();
  ASSERT_NE(more, nullptr);
  EXPECT_TRUE(more->emptyLife->ActiveSelf());
  EXPECT_FALSE(more->moreLife->ActiveSelf());
  EXPECT_FALSE(LoadingShown());
  more->DefaultClosePopup();
  // Getting the same popup back means that Play without lives did not close it: it stayed in the
  // stack under the offer.
  EXPECT_EQ(Top<game::LevelPopup>(), popup) << "closing it brings the level popup back";
  popup->DefaultClosePopup();

  // The map's lives button, with lives still left.
  SaveLoadData::Data().LifeCount = 3;
  // The argument selects the layout: true shows the one for a player who still has lives, while
  // the refusal above came with the empty one.
  more = Ui().ShowPopup<game::MoreLifePopup>(std::any(true));
  EXPECT_TRUE(more->moreLife->ActiveSelf());
  EXPECT_FALSE(more->emptyLife->ActiveSelf());
  more->DefaultClosePopup();

  SaveLoadData::Data().LifeCount = 0;
  Start(GameFixture::Level({"0011", "A..."}, {1, 0, 0, 0}));
  // True makes this the restart question and false the leave question; the two share one popup and
  // one OK handler, and differ in the button shown.
  auto* quit = Ui().ShowPopup<game::QuitLevelPopup>(std::any(true));
  EXPECT_TRUE(quit->restartButton->ActiveSelf());
  EXPECT_FALSE(quit->leaveButton->ActiveSelf());
  quit->Click_Ok();
  EXPECT_NE(Top<game::MoreLifePopup>(), nullptr);
  // The lives are checked before the level is ended, so a refused restart must leave the running
  // session untouched.
  EXPECT_FALSE(Session().IsEndGame()) << "the level goes on";
}

TEST_F(LevelFlowPopupTest, ALifeForAnAdComesAfterTheAdAndClosesThePopup) {
  SaveLoadData::Data().LifeCount = 2;
  // Waits for a loaded ad, since the button could not play one otherwise and the life would never
  // come.
  ASSERT_TRUE(Until([] { return game::AdsController::IsFullAdsAvailable(); }, 10.0f));
  auto* more = Ui().ShowPopup<game::MoreLifePopup>(std::any(true));
  more->Click_WatchVideo();
  EXPECT_EQ(Lives(), 2) << "not before the ad has closed";
  // The life and the closing belong to the same callback, so in the frame where the third life
  // appears the popup is already hidden and off the stack.
  ASSERT_TRUE(Until([this] { return Lives() == 3; }, 30.0f));
  EXPECT_FALSE(more->GetNode().ActiveSelf());
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
}

TEST_F(LevelFlowPopupTest, TheCountdownShowsFiveToOneAndThenTheLoss) {
  Start(GameFixture::Level({"0011", "A..."}, {1, 0, 0, 0}));
  auto* countdown = RunOutOfShots();
  ASSERT_NE(countdown, nullptr);
  EXPECT_TRUE(Session().IsEndGame());
  // The first picture is taken in the frame where the popup was found, before any second has
  // passed. With four more samples a second apart, the list covers all five digits.
  std::vector<std::string> shown{countdown->countdownText->Sprite()};
  for (int s = 0; s < 4; ++s) {
    Seconds(1.0f);
    shown.push_back(countdown->countdownText->Sprite());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"popup/digit_5", "popup/digit_4", "popup/digit_3", "popup/digit_2",
                                             "popup/digit_1"}));
  EXPECT_EQ(Top<game::CountdownPopup>(), countdown);
  Seconds(1.0f);
  auto* failed = Top<game::LevelFailedPopup>();
  ASSERT_NE(failed, nullptr) << "one second after 1 the level is lost";
  // One popup, not two: the countdown has left the stack and is not waiting under the loss, where
  // closing the loss would bring it back.
  EXPECT_EQ(GamePopup::NumberPopupShow(), 1);
  EXPECT_EQ(failed->levelText->Text(), "Level 1");
}

TEST_F(LevelFlowPopupTest, TheBackKeyOnTheCountdownActsAsItsCloseButton) {
  Start(GameFixture::Level({"0011", "A..."}, {1, 0, 0, 0}));
  ASSERT_NE(RunOutOfShots(), nullptr);
  Back();
  EXPECT_NE(Top<game::LevelFailedPopup>(), nullptr);
  EXPECT_EQ(GamePopup::NumberPopupShow(), 1);
}

TEST_F(LevelFlowPopupTest, AVideoOnTheCountdownGivesTenShotsOnceAndTheCountStandsStillWhileItPlays) {
  Start(GameFixture::Level({"0011", "A..."}, {1, 0, 0, 0}));
  // The video must be ready before the shots run out, because loading it could take longer than
  // the offer stays open.
  ASSERT_TRUE(Until([this] { return Ads().IsRewardVideoAvailable(); }, 10.0f));
  auto* countdown = RunOutOfShots();
  ASSERT_NE(countdown, nullptr);
  countdown->Click_WatchVideo();
  EXPECT_TRUE(countdown->Watching());
  // The video runs longer than the five seconds of the offer.
  ASSERT_TRUE(Until([this] { return !Session().IsEndGame(); }, 20.0f));
  // The count was brought to zero, so ten shots in hand are exactly the ten given.
  EXPECT_EQ(Session().BulletCount(), 10);
  EXPECT_TRUE(Session().IsOutOfBubbleSecondTime());
  EXPECT_FALSE(countdown->GetNode().ActiveSelf());
  EXPECT_EQ(Top<game::LevelFailedPopup>(), nullptr) << "the offer did not run out under the video";
  // Out again: the level is lost for good, with no second offer.
  EXPECT_NE(RunOutOfShots<game::LevelFailedPopup>(), nullptr);
  EXPECT_EQ(Top<game::CountdownPopup>(), nullptr);
}

TEST_F(LevelFlowPopupTest, NoVideoOnTheCountdownSaysSoAndTheCountWaitsUnderIt) {
  // At start nothing has loaded yet.
  ASSERT_FALSE(Ads().IsRewardVideoAvailable());
  // Opened directly through the UI hub, without playing a level to its end, so that as little time
  // as possible passes in which a video could load.
  Ui().ShowCountdown();
  auto* countdown = Top<game::CountdownPopup>();
  countdown->Click_WatchVideo();
  ASSERT_NE(Top<game::NoWifiPopup>(), nullptr);
  EXPECT_FALSE(countdown->Watching());
  // Longer than the whole five-second offer, so a count that went on running under the other popup
  // would have ended by now.
  Seconds(8.0f);
  EXPECT_EQ(countdown->CountdownTime(), 5) << "covered, it stops counting";
  Top<game::NoWifiPopup>()->DefaultClosePopup();
  EXPECT_EQ(Top<game::CountdownPopup>(), countdown);
  // Back on top it catches up one step a frame.
  game_.Step(4);
  // Four frames took the count 5, 4, 3, 2, 1, and the offer is still open; the fifth frame, below,
  // turns it into the loss.
  EXPECT_EQ(Top<game::LevelFailedPopup>(), nullptr);
  EXPECT_EQ(countdown->CountdownTime(), 1);
  game_.Step();
  EXPECT_NE(Top<game::LevelFailedPopup>(), nullptr);
}

TEST_F(LevelFlowPopupTest, LeavingALostLevelGoesBackToTheMapThroughAnInterstitialOnceTheFourthIsUnlocked) {
  struct Case {
    int levelMax;
    bool interstitial;
  };
  // The saved value counts from zero, so 2 means the third level is the highest unlocked and 3
  // means the fourth.
  for (const Case c : {Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.levelMax);
    SaveLoadData::Data().CurrentLevelMax = c.levelMax;
    // An ad is made ready in both cases, so that its absence in the first comes from the unlocked
    // level and not from an empty ad slot.
    ASSERT_TRUE(Until([] { return game::AdsController::IsFullAdsAvailable(); }, 20.0f));
    Start(GameFixture::Level({"0011", "A..."}, {1, 0, 0, 0}));
    // Registered anew in each pass, so the count starts from zero there and the same expectations
    // fit both cases.
    Counter& exits = Listen(game::EventID::User_Exit_Game);
    const int guitar = Played(game::SoundType::Acoustic_guitar);
    ASSERT_NE(RunOutOfShots(), nullptr);
    Back();  // no video: the loss
    EXPECT_EQ(Played(game::SoundType::Acoustic_guitar), guitar + 1);
    auto* failed = Top<game::LevelFailedPopup>();
    ASSERT_NE(failed, nullptr);
    Back();  // as its close button
    if (c.interstitial) {
      EXPECT_TRUE(Ads().HasPendingFullCallbacks()) << "the ad is on screen";
      // The level is left after the ad closes, so the exit event must not have been posted while
      // the ad is still on screen.
      EXPECT_EQ(exits.count, 0);
      ASSERT_TRUE(Until([this] { return !Ads().HasPendingFullCallbacks(); }, 30.0f));
    }
    EXPECT_EQ(exits.count, 1);
    EXPECT_FALSE(failed->GetNode().ActiveSelf());
    EXPECT_TRUE(LoadingShown());
    // Leaving runs behind the loading overlay; a little over two seconds is enough for the map to
    // be there and the overlay gone.
    Seconds(2.1f);
    EXPECT_TRUE(Ui().IsMainMenu());
    EXPECT_FALSE(LoadingShown());
  }
}

TEST_F(LevelFlowPopupTest, TheWinCountsTheScoreLightsItsStarsOneByOneAndLetsThreeDogsHop) {
  Start(GameFixture::Level({"0011", "A..."}, {1, 0, 0, 0}));
  // Sound counts are read before the win and compared as differences, because the level itself may
  // have played the same sounds.
  const int countSound = Played(game::SoundType::Count_score_victory);
  const int fire = Played(game::SoundType::Fire_victory);
  Win();  // 2000: two stars of 1000, 2000, 3000
  auto* complete = Top<game::LevelCompletePopup>();
  ASSERT_NE(complete, nullptr);
  EXPECT_EQ(Played(game::SoundType::Count_score_victory), countSound + 1);
  EXPECT_FALSE(Ui().superImage->GetNode().ActiveSelf());
  EXPECT_EQ(complete->StarGet(), 2);
  EXPECT_FALSE(complete->okButton->ActiveSelf());
  // Halfway through the count the text must lie strictly between 0 and 2000; after 1.1 s in all it
  // must have reached the full score.
  Seconds(0.5f);
  const int mid = std::stoi(complete->scoreText->Text());
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 2000);
  Seconds(0.6f);
  EXPECT_EQ(complete->scoreText->Text(), "2000");
  EXPECT_EQ(Played(game::SoundType::Fire_victory), fire + 1);
  ASSERT_TRUE(Until([complete] { return complete->ButtonsShown(); }, 3.0f));
  EXPECT_TRUE(complete->stars[0]->ActiveSelf());
  EXPECT_TRUE(complete->stars[1]->ActiveSelf());
  EXPECT_FALSE(complete->stars[2]->ActiveSelf());
  EXPECT_TRUE(complete->okButton->ActiveSelf());
  EXPECT_TRUE(complete->replayButton->ActiveSelf());
  // The result is saved: the next level is unlocked, the stars kept.
  EXPECT_EQ(SaveLoadData::GetCurrentLevelMax(), 1);
  // The second value of the stored pair is the number of stars.
  EXPECT_EQ(SaveLoadData::LoadLevelInformation(0).second, 2);

  // Three dogs hop inside their rectangle, the lower ones drawn in front.
  ASSERT_EQ(complete->NumberDogSave(), 3);
  const engine::Vec3 from = complete->botLeft->LocalPosition();
  const engine::Vec3 to = complete->topRight->LocalPosition();
  // Twenty seconds of hopping, long enough for the dogs to pick new points many times over. The
  // bounds are checked in each frame, not just at the landing points, with 0.01 allowed for float
  // error.
  for (int frame = 0; frame < 1200; ++frame) {
    game_.Step();
    for (const game::SmallDog* dog : complete->smallDogsOnPopup) {
      const engine::Vec3 p = dog->GetNode().LocalPosition();
      ASSERT_TRUE(p.x >= from.x - 0.01f && p.x <= to.x + 0.01f && p.y >= from.y - 0.01f && p.y <= to.y + 0.01f)
          << "a dog left its rectangle at frame " << frame << ": " << p.x << ", " << p.y;
    }
    std::vector<const game::SmallDog*> order;
    // The list is read again in each frame because the popup re-sorts it; an order kept from an
    // earlier frame would be out of date.
    for (std::size_t i = 0; i < 3; ++i) order.push_back(complete->smallDogsOnPopup[i]);
    for (std::size_t i = 1; i < order.size(); ++i) {
      const engine::Node& higher = order[i - 1]->GetNode();
      const engine::Node& lower = order[i]->GetNode();
      // Sorted as the frame begins; the hops move them a little after.
      ASSERT_GE(higher.Position().y, lower.Position().y - 3.0f);
      // A later sibling is drawn over an earlier one, so the dog lower on screen needs the higher
      // index to appear in front.
      ASSERT_LT(higher.SiblingIndex(), lower.SiblingIndex());
    }
  }
  for (const game::SmallDog* dog : complete->smallDogsOnPopup) {
    ASSERT_TRUE(dog->GetNode().ActiveSelf());
    const engine::Vec3 p = dog->TargetPosition();
    EXPECT_GE(p.x, from.x);
    EXPECT_LE(p.x, to.x);
    EXPECT_GE(p.y, from.y);
    EXPECT_LE(p.y, to.y);
    // The target repeats its height in z: a point at y = -25 has z = -25 as well.
    EXPECT_EQ(p.z, p.y);
  }
}

TEST_F(LevelFlowPopupTest, NextOnTheWinGoesOnToTheNextLevelAndReplayBackToTheSameOneSpendsNoLife) {
  SaveLoadData::Data().CurrentLevelMax = 0;
  Start(GameFixture::Level({"0011", "A..."}, {1, 0, 0, 0}));
  Win();
  const int lives = Lives();
  // The back key takes the path of the OK button, so it must go on to the next level and not just
  // close the popup.
  Back();  // as its OK button
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
  // Index 1 is the second level, the one that follows the level 0 just won.
  EXPECT_EQ(Ui().CurrentGameplayPanel()->CurrentLevel(), 1);
  EXPECT_EQ(Lives(), lives);
  Seconds(2.1f);
  EXPECT_TRUE(Ui().IsMainMenu());

  Start(GameFixture::Level({"0011", "A..."}, {1, 0, 0, 0}));
  Win();
  const int before = Lives();
  Top<game::LevelCompletePopup>()->Click_Replay();
  EXPECT_EQ(Lives(), before) << "the level popup's Play, which starts the attempt, spends it";
  // Replay leads back to the panel of the level just won instead of moving on by one, and the
  // attempt is not charged until Play is pressed there.
  EXPECT_EQ(Ui().CurrentGameplayPanel()->CurrentLevel(), 1) << "the same level's popup comes back";
}

TEST_F(LevelFlowPopupTest, LeavingOrRestartingFromTheQuitPopupEndsTheLevelAsLost) {
  Start(GameFixture::Level({"0011", "A..."}, {1, 0, 0, 0}));
  Counter& exits = Listen(game::EventID::User_Exit_Game);
  auto* quit = Ui().ShowPopup<game::QuitLevelPopup>(std::any(false));
  EXPECT_TRUE(quit->leaveButton->ActiveSelf());
  EXPECT_FALSE(quit->restartButton->ActiveSelf());
  const int lives = Lives();
  quit->Click_Ok();
  EXPECT_TRUE(Session().IsEndGame());
  EXPECT_EQ(Session().Outcome(), game::LevelOutcome::Lost);
  EXPECT_EQ(exits.count, 1);
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
  EXPECT_TRUE(LoadingShown());
  EXPECT_EQ(Lives(), lives) << "no life comes back";

  // Lets the trip back to the map finish first, so that its loading does not run into the level
  // started next.
  Seconds(2.1f);
  Start(GameFixture::Level({"0011", "A..."}, {1, 0, 0, 0}));
  quit = Ui().ShowPopup<game::QuitLevelPopup>(std::any(true));
  quit->Click_Ok();
  // A restart also posts the exit event, because the old attempt is ended before the new one
  // begins.
  EXPECT_EQ(exits.count, 2);
  EXPECT_EQ(Lives(), lives) << "a restart spends no life";
  // Checked without a step after the click, so the new session must already be in place when
  // Click_Ok returns.
  EXPECT_FALSE(Session().IsEndGame()) << "the level has started again";
}

TEST_F(LevelFlowPopupTest, ALevelStartHidesTheRescuedDogs) {
  Start(GameFixture::Level({"0011", "A..."}, {1, 0, 0, 0}));
  Win();
  auto* complete = Top<game::LevelCompletePopup>();
  ASSERT_EQ(game::BubbleCannon::Instance()->rescuedDogs.size(), 3u);
  complete->Click_Ok();
  // The dogs stay visible when the win is closed. This shows that the hiding checked below is done
  // by the start of the next level and not by the closing.
  for (const game::SmallDog* dog : complete->smallDogsOnPopup) EXPECT_TRUE(dog->GetNode().ActiveSelf());
  Start(GameFixture::Level({"0011", "A..."}, {1, 0, 0, 0}));
  for (const game::SmallDog* dog : complete->smallDogsOnPopup) EXPECT_FALSE(dog->GetNode().ActiveSelf());
}

TEST_F(LevelFlowPopupTest, ADogHopsToItsPointIdlesAndPicksTheNextWithOneSetOfHandlers) {
  Start(GameFixture::Level({"0011", "A..."}, {1, 0, 0, 0}));
  Win();
  auto* complete = Top<game::LevelCompletePopup>();
  game::SmallDog* dog = complete->smallDogsOnPopup[0];
  // The popup and its dogs are reused, so handlers attached again on each showing would pile up
  // and run several times for one animation event.
  const std::size_t listeners = dog->skeletonGraphic->GetState().ListenerCount();
  EXPECT_EQ(listeners, 2u);
  // Showing the win again attaches nothing more.
  complete->DefaultClosePopup();
  Ui().ShowLevelComplete();
  EXPECT_EQ(dog->skeletonGraphic->GetState().ListenerCount(), listeners);

  // A point closer than one hop: one hop cycle, then idle, then a new point.
  const engine::Vec3 at = dog->GetNode().LocalPosition();
  // Both corners are the dog's own position, so the rectangle is a single point and the distance
  // to go is zero. That gives a hop limit of 0, and the dog still plays one cycle before it rests.
  dog->DoMoveAroundOnLevelCompletePopup(at, at);
  EXPECT_EQ(dog->JumpTimeMax(), 0);
  EXPECT_EQ(dog->State(), game::SmallDog::AnimationState::Move);
  // One hop cycle, then idle.
  EXPECT_TRUE(Until([dog] { return dog->State() == game::SmallDog::AnimationState::Idle; }, 1.0f));
  ASSERT_TRUE(Until([dog] { return dog->State() == game::SmallDog::AnimationState::Move; }, 2.0f));

  // An inactive dog stays still.
  game::SmallDog* other = complete->smallDogsOnPopup[1];
  // Made inactive before the call, so the wide rectangle gives the dog plenty of room to move if
  // the call did not stop early.
  other->GetNode().SetActive(false);
  const engine::Vec3 still = other->GetNode().LocalPosition();
  other->DoMoveAroundOnLevelCompletePopup({-100.0f, -100.0f, 0.0f}, {100.0f, 100.0f, 0.0f});
  EXPECT_EQ(other->GetNode().LocalPosition().x, still.x);
}

}  // namespace
