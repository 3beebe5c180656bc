// The support character: its gauge over 14 shots, the booster it draws, the
// tap that throws it to the cannon (through an interstitial unless free),
// and the levels it stands on. Whole game, headless, fixed clock and seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ads/LocalAdNetwork.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsTestSupport.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/CharacterSupport.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/level/Gameplay.h"
#include "game/shooting/BubbleCannon.h"
#include "game/shooting/ShootingTestSupport.h"
#include "game/ui/GamePopup.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/MissionPopup.h"
#include "game/ui/popups/NoWifiPopup.h"
#include "game/ui/popups/TutorialPopup.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace game {
namespace {

using testing_support::GameFixture;
using B = BehaviourDictionary;

constexpr float kFull = 0.36f;          // the scene's gauge width when full
constexpr int kGaugeFrames = 46;        // 0.75 s at 60 frames a second, and the last step
constexpr int kChargeFrames = 31 + 13;  // 0.5 s of gauge, then the 0.2 s pop

// How the ad network behaves for a test.
struct Ads {
  float fillRate = 1.0f;
  float openFailureRate = 0.0f;
};

class CharacterSupportTest : public ::testing::Test {
 protected:
  CharacterSupportTest() {
    GamePopup::ClearAllPopup();
    game_.Step();
  }
  ~CharacterSupportTest() override { GamePopup::ClearAllPopup(); }

  CharacterSupport& Support() { return *CharacterSupport::Instance(); }
  BubbleCannon& Cannon() { return *BubbleCannon::Instance(); }
  GameSession& Session() { return Gameplay::Instance()->Session(); }
  void Step(int frames = 1) { game_.Step(frames); }

  // The controller the game made gives way to one on the test's network.
  void UseAds(Ads how) {
    AdsController* old = AdsController::ExistingInstance();
    ASSERT_NE(old, nullptr);
    game_.Runtime().Destroy(old->GetNode());
    Step();
    AdsSettings settings = AdsFixture::Settings();
    settings.LocalNetwork.fillRate = how.fillRate;
    settings.LocalNetwork.openFailureRate = how.openFailureRate;
    AdsController::Options options;
    options.settings = settings;
    options.tasks = std::make_unique<engine::InlineBackgroundTasks>();
    engine::Node& node = game_.Runtime().CreateNode(AdsController::kNodeName);
    ads_ = &node.AddComponent<AdsController>(std::move(options));
    // No one on screen closes the house ads: each plays itself out.
    ads_->LocalNetwork()->SetPresenterAttached(false);
    Step(AdsFixture::kLoadedFrame);
    ASSERT_EQ(AdsController::IsFullAdsAvailable(), how.fillRate > 0.0f);
  }

  // A small level with the given id, opened through the HUD as Play does;
  // ready once the cannon can fire. Unless asked for, the opening sweep and
  // the mission popup are skipped (the popup then charges nothing).
  void Play(int id, bool rotating = false, bool opening = false) {
    LevelJSON level = rotating ? GameFixture::Level({"", "", "...00", "..0..1", "...22"}, {0, 1, 0, 0})
                               : GameFixture::Level({"0011223", "1122330", "2233001"});
    if (rotating) GameFixture::Cell(level, 4, 3, B::TYPE_ROTATION_DOG);
    level.id = id;
    GameplayPanel::Instance()->LoadGame(level, false, false, false);
    UiManager::Instance()->ShowGameplayPanel();
    if (!opening) game_.SkipOpening();
    for (int i = 0; i < 600 && !(Cannon().IsCanShoot() && game_.Grid().IsReadyForNextShot()); ++i) Step();
    ASSERT_TRUE(Cannon().IsCanShoot());
  }

  // Charges the character as the mission popup does, and waits for it.
  void Charge(int supportId) {
    Support().StartNewGame(supportId);
    Step(kChargeFrames);
    ASSERT_NE(Support().SupportType(), 0);
    ASSERT_TRUE(Support().IsColliderEnabled());
  }

  void Shoot() { EventDispatcherExtension::PostEvent(EventID::Shoot); }

  // The player's finger on the character, pressed and lifted.
  void Tap() {
    shoot_test::Pointer finger(game_);
    const engine::Vec3 at = Support().GetNode().Find("TapCentre")->Position();
    finger.Press(at);
    finger.Release(at);
  }

  bool NoWifiOnTop() const {
    const auto& open = GamePopup::CurrentPopups();
    return !open.empty() && dynamic_cast<NoWifiPopup*>(open.front()) != nullptr;
  }

  const engine::Skin* BallSkin() { return Support().skeletonBall->GetSkeleton().GetSkin(); }
  const engine::Skin* SkinOf(int id) { return Gameplay::Instance()->Dictionary().GetSkinBubble(0, id); }

  GameFixture game_{7};
  AdsController* ads_ = nullptr;
};

// ---- the gauge ----------------------------------------------------------------

TEST_F(CharacterSupportTest, TheFourteenthShotFillsTheGaugeAndBringsABooster) {
  Play(20);
  ASSERT_TRUE(Support().GetNode().ActiveSelf());
  EXPECT_EQ(Support().GaugeWidth(), 0.0f);
  for (int shot = 1; shot <= 13; ++shot) {
    Shoot();
    Step(kGaugeFrames);
    EXPECT_EQ(Support().TotalBubbleShooted(), shot);
    EXPECT_EQ(Support().GaugeWidth(), 0.0f + (kFull - 0.0f) * (static_cast<float>(shot) / 14.0f)) << shot;
  }
  EXPECT_EQ(Support().SupportType(), 0);
  EXPECT_FALSE(Support().IsBallShown());
  EXPECT_FALSE(Support().IsColliderEnabled());

  // One step a frame, linear over 0.75 s, from where the gauge stood.
  const float from = Support().GaugeWidth();
  Shoot();
  Step();
  const float dt = game_.Runtime().GetClock().DeltaTime();
  EXPECT_FLOAT_EQ(Support().GaugeWidth(), from + (kFull - from) * (dt / 0.75f));
  Step(kGaugeFrames - 1);
  EXPECT_EQ(Support().GaugeWidth(), kFull);
  EXPECT_TRUE(Support().IsBallShown()) << "the ball pops after the gauge";
  EXPECT_EQ(Support().SupportType(), 0);
  Step(13);
  const int type = Support().SupportType();
  ASSERT_GE(type, 1);
  ASSERT_LE(type, 3);
  EXPECT_EQ(BallSkin(), SkinOf(CharacterSupport::BoosterId(type)));
  EXPECT_NE(BallSkin(), nullptr);
  EXPECT_TRUE(Support().IsLightShown());
  EXPECT_TRUE(Support().IsColliderEnabled());
  EXPECT_FALSE(Support().IsFreeSupport());

  // Until it is used, shots do not count.
  for (int i = 0; i < 5; ++i) {
    Shoot();
    Step(kGaugeFrames);
  }
  EXPECT_EQ(Support().TotalBubbleShooted(), 14);
  EXPECT_EQ(Support().GaugeWidth(), kFull);
  EXPECT_EQ(Support().SupportType(), type);
}

TEST_F(CharacterSupportTest, ABallPopCutShortEndsWhereTheBallRestsTheNextTime) {
  Play(20);
  const engine::Node& ball = Support().skeletonBall->GetNode();
  const engine::Vec3 rest = ball.LocalPosition();
  const engine::Vec3 scale = ball.LocalScale();
  Support().StartNewGame(0);
  Step(31 + 5);  // into the pop
  ASSERT_TRUE(Support().IsBallShown());
  ASSERT_NE(ball.LocalPosition().x, rest.x);
  Support().StartNewGame(0);
  Step(kChargeFrames);
  EXPECT_EQ(ball.LocalPosition().x, rest.x);
  EXPECT_EQ(ball.LocalPosition().y, rest.y);
  EXPECT_EQ(ball.LocalScale().x, scale.x);
}

// ---- the booster drawn ------------------------------------------------------

std::set<int> DrawnTypes(CharacterSupport& support, GameFixture& game, int starts) {
  std::set<int> seen;
  for (int i = 0; i < starts; ++i) {
    support.ResetSupport({});
    support.StartNewGame(0);
    game.Step(kChargeFrames);
    seen.insert(support.SupportType());
  }
  return seen;
}

TEST_F(CharacterSupportTest, OnARotatingGridTheDrawnBoosterIsNeverTheShuriken) {
  Play(20, true);
  ASSERT_TRUE(game_.Grid().IsGridRotation());
  EXPECT_EQ(DrawnTypes(Support(), game_, 40), (std::set<int>{1, 2}));
}

TEST_F(CharacterSupportTest, OnAStillGridAllThreeBoostersAreDrawn) {
  Play(20);
  ASSERT_FALSE(game_.Grid().IsGridRotation());
  EXPECT_EQ(DrawnTypes(Support(), game_, 40), (std::set<int>{1, 2, 3}));
}

TEST_F(CharacterSupportTest, TheTapTargetTakesThePointerOnlyWhileABoosterIsReady) {
  Play(20);
  engine::Input& input = game_.Runtime().GetInput();
  const engine::Vec3 at = Support().GetNode().Find("TapCentre")->Position();
  input.MovePointer(shoot_test::Pointer::Screen(at));
  EXPECT_FALSE(input.IsPointerOverUi()) << "nothing to use yet: the touch is the play field's";
  Charge(0);
  Step();
  // Over the UI, the cannon's aim leaves the touch alone.
  EXPECT_TRUE(input.IsPointerOverUi());
  input.MovePointer(shoot_test::Pointer::Screen(at + engine::Vec3{1.2f, 0.0f, 0.0f}));
  EXPECT_FALSE(input.IsPointerOverUi()) << "beside the character";
}

// ---- taps that do nothing -----------------------------------------------

TEST_F(CharacterSupportTest, WithNoAdATapOpensTheNoConnectionPopupAndTheBoosterStaysReady) {
  UseAds({.fillRate = 0.0f});
  Play(20);
  Charge(0);
  const int type = Support().SupportType();
  const int shots = Session().BulletCount();
  const std::vector<int> bullets = Cannon().BulletIds();
  shoot_test::EventCounter<EventID::Shoot> fired;

  Tap();
  EXPECT_TRUE(NoWifiOnTop());
  EXPECT_EQ(Support().SupportType(), type);
  EXPECT_TRUE(Support().IsColliderEnabled());
  EXPECT_EQ(Support().GetAnimationState(), CharacterSupport::AnimationState::Idle);
  Step(60);
  EXPECT_FALSE(Cannon().IsSwappingBullet());
  EXPECT_EQ(Cannon().BulletIds(), bullets);
  // The press was the character's: the cannon neither aimed nor fired.
  EXPECT_EQ(fired.Count(), 0);
  EXPECT_EQ(Session().BulletCount(), shots);

  // Closed, the popup leaves the booster to be tried again.
  GamePopup::CurrentPopups().front()->DefaultClosePopup();
  ASSERT_FALSE(GamePopup::IsHavePopupOpen());
  Tap();
  EXPECT_TRUE(NoWifiOnTop());
  EXPECT_EQ(Support().SupportType(), type);
}

struct RefusedCase {
  const char* name;
  void (*set)(BubbleCannon& cannon, GameSession& session);
};

class RefusedTap : public CharacterSupportTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTap, ATapTheCannonCannotTakeDoesNothing) {
  Play(20);
  Charge(2);  // free: a tap that went through would throw at once
  GetParam().set(Cannon(), Session());
  Support().Click_UseSupport();
  EXPECT_EQ(Support().GetAnimationState(), CharacterSupport::AnimationState::Idle);
  EXPECT_TRUE(Support().IsColliderEnabled());
  EXPECT_EQ(Support().SupportType(), 2);
  EXPECT_TRUE(Support().IsBallShown());
  EXPECT_FALSE(GamePopup::IsHavePopupOpen());
  Step(60);
  EXPECT_EQ(std::count(Cannon().BulletIds().begin(), Cannon().BulletIds().end(), B::TYPE_RAINBOW), 0);
}

INSTANTIATE_TEST_SUITE_P(CharacterSupport, RefusedTap,
                         ::testing::Values(RefusedCase{"CannonSwapping",
                                                       [](BubbleCannon& cannon, GameSession&) { cannon.SwapBubble(); }},
                                           RefusedCase{"NoShotsLeft",
                                                       [](BubbleCannon&, GameSession& session) {
                                                         while (session.BulletCount() > 0) session.ReduceBullet();
                                                       }},
                                           RefusedCase{"LevelOver",
                                                       [](BubbleCannon&, GameSession& session) {
                                                         session.EndSession(game::LevelOutcome::Won);
                                                       }}),
                         [](const ::testing::TestParamInfo<RefusedCase>& p) { return std::string(p.param.name); });

// ---- the throw -----------------------------------------------------------------

TEST_F(CharacterSupportTest, AFreeBoosterIsThrownOnceEvenWhenTappedDuringTheThrow) {
  Play(20);
  Charge(3);
  const std::vector<int> before = Cannon().BulletIds();
  Support().Click_UseSupport();
  EXPECT_EQ(Support().GetAnimationState(), CharacterSupport::AnimationState::Action);
  EXPECT_FALSE(Support().IsColliderEnabled());
  EXPECT_TRUE(Cannon().IsSwappingBullet()) << "the cannon waits for the character";
  Step(5);
  Support().Click_UseSupport();
  Step(20);  // past the throw's event at 0.3 s
  EXPECT_FALSE(Support().IsBallShown());
  ASSERT_EQ(Cannon().BulletIds().size(), before.size() + 1);
  EXPECT_EQ(Cannon().BulletIds()[0], B::TYPE_SHURIKEN);
  EXPECT_EQ(Cannon().BulletIds()[1], before[0]);
  Support().Click_UseSupport();
  Step(40);  // the throw ends at 0.7 s, the cannon's figure arrives 0.5 s after the event
  EXPECT_EQ(std::count(Cannon().BulletIds().begin(), Cannon().BulletIds().end(), B::TYPE_SHURIKEN), 1);
  EXPECT_TRUE(Cannon().IsCanShoot());

  // Reset: the gauge counts the next 14 shots from empty.
  EXPECT_EQ(Support().GetAnimationState(), CharacterSupport::AnimationState::Idle);
  EXPECT_EQ(Support().SupportType(), 0);
  EXPECT_EQ(Support().TotalBubbleShooted(), 0);
  EXPECT_EQ(Support().GaugeWidth(), 0.0f);
  EXPECT_FALSE(Support().IsColliderEnabled());
  EXPECT_FALSE(Support().IsLightShown());
  Shoot();
  Step(kGaugeFrames);
  EXPECT_EQ(Support().TotalBubbleShooted(), 1);
}

TEST_F(CharacterSupportTest, OnlyTheThrowLetsGoOfTheBall) {
  Play(20);
  Charge(1);
  const std::vector<int> before = Cannon().BulletIds();
  // An event of any other animation (the idle) hands nothing over.
  engine::TrackEntry* idle = Support().skeletonCharacter->GetState().GetCurrent(0);
  ASSERT_NE(idle, nullptr);
  Support().OnEventAnimation(*idle, engine::AnimationEvent{"blink"});
  EXPECT_TRUE(Support().IsBallShown());
  EXPECT_EQ(Cannon().BulletIds(), before);
  EXPECT_EQ(Support().SupportType(), 1);
}

// What happens around the interstitial, by what the network and the level do.
struct AdCase {
  const char* name;
  Ads ads;
  bool endLevelDuringAd;
  bool thrown;
};

class AdTap : public CharacterSupportTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(AdTap, ATapShowsAnInterstitialAndThrowsOnlyWhenItWasSeen) {
  const AdCase& c = GetParam();
  UseAds(c.ads);
  Play(20);
  Charge(0);
  const int type = Support().SupportType();
  const int id = CharacterSupport::BoosterId(type);

  Tap();
  EXPECT_FALSE(NoWifiOnTop());
  EXPECT_FALSE(Support().IsColliderEnabled()) << "off while the ad is asked for";
  EXPECT_EQ(Support().GetAnimationState(), CharacterSupport::AnimationState::Idle);
  if (c.endLevelDuringAd) Session().EndSession(game::LevelOutcome::Won);
  // The ad plays its 5 s; the callbacks come one frame after it closes,
  // the closed one first.
  int frames = 0;
  while (ads_->HasPendingFullCallbacks() && frames < 600) {
    Step();
    ++frames;
  }
  ASSERT_FALSE(ads_->HasPendingFullCallbacks());
  if (!c.thrown) {
    EXPECT_EQ(Support().GetAnimationState(), CharacterSupport::AnimationState::Idle);
    EXPECT_TRUE(Support().IsColliderEnabled()) << "the booster stays ready";
    EXPECT_EQ(Support().SupportType(), type);
    EXPECT_FALSE(Cannon().IsSwappingBullet());
    return;
  }
  EXPECT_GE(frames, 5 * 60);
  EXPECT_EQ(Support().GetAnimationState(), CharacterSupport::AnimationState::Action);
  EXPECT_TRUE(Cannon().IsSwappingBullet());
  Step(20);
  EXPECT_EQ(Cannon().BulletIds().front(), id);
  Step(40);
  EXPECT_TRUE(Cannon().IsCanShoot());
  EXPECT_EQ(Support().SupportType(), 0);
}

INSTANTIATE_TEST_SUITE_P(CharacterSupport, AdTap,
                         ::testing::Values(AdCase{"Seen", {}, false, true},
                                           AdCase{"FailedToOpen", {.openFailureRate = 1.0f}, false, false},
                                           AdCase{"LevelEndedMeanwhile", {}, true, false}),
                         [](const ::testing::TestParamInfo<AdCase>& p) { return std::string(p.param.name); });

// ---- the levels it stands on ----------------------------------------------------

struct LevelCase {
  int id;
  bool shown;
};

class SupportLevel : public CharacterSupportTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SupportLevel, TheCharacterStandsOnLevelsFromId15) {
  Play(GetParam().id);
  EXPECT_EQ(Support().GetNode().ActiveSelf(), GetParam().shown);
  Support().StartNewGame(0);
  Shoot();
  Step(kChargeFrames + kGaugeFrames);
  EXPECT_EQ(Support().SupportType() != 0, GetParam().shown);
  EXPECT_EQ(Support().IsColliderEnabled(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(CharacterSupport, SupportLevel,
                         ::testing::Values(LevelCase{0, false}, LevelCase{14, false}, LevelCase{15, true},
                                           LevelCase{16, true}),
                         [](const ::testing::TestParamInfo<LevelCase>& p) {
                           return "Level" + std::to_string(p.param.id);
                         });

TEST_F(CharacterSupportTest, ALowerLevelAfterAChargedOneHidesTheCharacterAndItsTapTarget) {
  Play(20);
  Charge(0);
  Play(3);
  EXPECT_FALSE(Support().GetNode().ActiveSelf());
  EXPECT_FALSE(Support().IsColliderEnabled()) << "no tap target over an empty spot";
}

TEST_F(CharacterSupportTest, TheMissionPopupGivesAFreeFireBallOnLevel15WithNoAdNeeded) {
  UseAds({.fillRate = 0.0f});
  Play(15, false, true);
  // The level's opening: the camera's sweep, then the mission popup.
  ASSERT_TRUE(GamePopup::IsHavePopupOpen());
  ASSERT_NE(dynamic_cast<MissionPopup*>(GamePopup::CurrentPopups().front()), nullptr);
  EXPECT_EQ(Support().SupportType(), 0);
  Step(static_cast<int>(MissionPopup::kShowTime * 60.0f) + 1 + kChargeFrames);
  // The mission gives way to the helper's tutorial, which points at it.
  ASSERT_TRUE(GamePopup::IsHavePopupOpen());
  auto* tutorial = dynamic_cast<game::TutorialPopup*>(GamePopup::CurrentPopups().front());
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(Support().SupportType(), 1);
  EXPECT_TRUE(Support().IsFreeSupport());
  EXPECT_EQ(BallSkin(), SkinOf(B::TYPE_FIRE));

  // Once its focus has settled, the tap on the helper goes through it.
  Step(static_cast<int>(game::TutorialPopup::kFocusTime * 60.0f) + 2);
  ASSERT_TRUE(tutorial->IsCanDoAction());
  Tap();
  EXPECT_FALSE(GamePopup::IsHavePopupOpen()) << "the tutorial closed with its tap";
  EXPECT_FALSE(NoWifiOnTop());
  EXPECT_EQ(Support().GetAnimationState(), CharacterSupport::AnimationState::Action);
  Step(20);
  EXPECT_EQ(Cannon().BulletIds().front(), B::TYPE_FIRE);
}

TEST_F(CharacterSupportTest, TheMissionPopupChargesLaterLevelsWithABoosterThatNeedsAnAd) {
  Play(16, false, true);
  ASSERT_TRUE(GamePopup::IsHavePopupOpen());
  Step(static_cast<int>(MissionPopup::kShowTime * 60.0f) + 1 + kChargeFrames);
  EXPECT_NE(Support().SupportType(), 0);
  EXPECT_FALSE(Support().IsFreeSupport());
}

TEST_F(CharacterSupportTest, AnUnknownFreeBoosterIsLoggedAndOneIsDrawnInstead) {
  Play(20);
  testing_support::LogCapture log;
  Support().StartNewGame(7);
  Step(kChargeFrames);
  EXPECT_TRUE(log.Contains("no booster 7"));
  const int type = Support().SupportType();
  ASSERT_GE(type, 1);
  ASSERT_LE(type, 3);
  EXPECT_TRUE(Support().IsFreeSupport());
  // It is thrown and arrives, so the cannon is not left waiting.
  Support().Click_UseSupport();
  Step(20);
  EXPECT_EQ(Cannon().BulletIds().front(), CharacterSupport::BoosterId(type));
  Step(40);
  EXPECT_TRUE(Cannon().IsCanShoot());
}

}  // namespace
}  // namespace game
