// The button feel, the on/off looks, the steady spin and the look-at, on the
// real main scene's canvas with its event system.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/ui/AutoRotation.h"
#include "game/ui/BoneControllerSample.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/ChangeSpriteButton.h"
#include "game/ui/GamePopup.h"
#include "game/ui/PopupLayouts.h"
#include "game/ui/UiLayout.h"
#include "game/ui/UiManager.h"
#include "support/GameFixture.h"

namespace {

using game::ButtonClickSound;
using game::SoundType;
using testing_support::GameFixture;

// Tests the small UI components on the main scene's canvas: the press-and-click feel of buttons, a
// switch's two looks, a steady spin and a look-at. The button tests build a node, dress it with
// ButtonClickSound, run a frame so that it starts, and then press and release through the
// runtime's input, with a frame for each edge. Sounds are checked by play counts, which run on, so
// a test compares against a count taken beforehand. The last test builds nothing of its own and
// instead walks the whole canvas.
class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest() {
    game::GamePopup::ClearAllPopup();
    game_.Step();
  }
  ~WidgetTest() override { game::GamePopup::ClearAllPopup(); }

  engine::Node& Canvas() { return *game_.Runtime().FindRoot("Canvas"); }
  // A button on top of the canvas, with the feel, and a counter of its clicks.
  engine::Node& MakeButton(engine::Vec2 size, int* clicks) {
    engine::Node& node = game::UiLayout::Centre(Canvas(), "TestButton", {0.0f, 100.0f}, size).GetNode();
    node.AddComponent<engine::UiImage>();
    // Dress hands back something that takes click handlers, so the counter is attached in the same
    // statement. The int must outlive the button's clicks.
    ButtonClickSound::Dress(node).AddOnClick([clicks] { ++*clicks; });
    game_.Step();  // first started
    return node;
  }
  engine::Vec2 CentreOf(engine::Node& node) { return engine::RectTransform::Of(node)->ScreenCentre(); }
  // Leaves the pointer down, so a test can look at the held state for as many frames as it likes
  // before calling Release.
  void Press(engine::Vec2 at) {
    auto& input = game_.Runtime().GetInput();
    input.BeginFrame();
    input.PressPointer(at);
    game_.Runtime().Step();
    input.BeginFrame();
  }
  void Release(engine::Vec2 at) {
    auto& input = game_.Runtime().GetInput();
    input.BeginFrame();
    input.ReleasePointer(at);
    game_.Runtime().Step();
    // The release's edge is gone by the next frame.
    input.BeginFrame();
  }
  int Taps() { return game::SoundManager::Instance()->PlayCount(SoundType::Tap); }

  GameFixture game_;
};

struct MaxScaleCase {
  const char* name;
  engine::Vec2 size;
  float maxScale;
};

TEST_F(WidgetTest, TheAmplitudeIsTheDefaultTwentyOverTheLongerSide) {
  const std::vector<MaxScaleCase> cases{
      {"200 wide, 80 high", {200.0f, 80.0f}, 0.1f},
      {"80 wide, 200 high", {80.0f, 200.0f}, 0.1f},
      {"a 40-unit square", {40.0f, 40.0f}, 0.5f},
  };
  for (const MaxScaleCase& c : cases) {
    int clicks = 0;
    engine::Node& node = MakeButton(c.size, &clicks);
    EXPECT_NEAR(node.GetComponent<ButtonClickSound>()->MaxScale(), c.maxScale, 1e-6f) << c.name;
    // The button is removed before the next size is made, since they all sit on the same spot of
    // the canvas.
    game_.Runtime().Destroy(node);
    game_.Step();
  }
}

TEST_F(WidgetTest, APressShrinksTheButtonTheReleaseRestoresItAndTheClickSoundsAndSwings) {
  int clicks = 0;
  engine::Node& node = MakeButton({200.0f, 80.0f}, &clicks);
  const ButtonClickSound& feel = *node.GetComponent<ButtonClickSound>();
  const engine::Vec2 at = CentreOf(node);
  const int tapsBefore = Taps();

  Press(at);
  // The amplitude for a 200-wide button is 0.1, so pressed means 1 - 0.1 = 0.9.
  EXPECT_NEAR(node.LocalScale().x, 0.9f, 1e-5f);
  EXPECT_NEAR(node.LocalScale().y, 0.9f, 1e-5f);
  EXPECT_NEAR(node.LocalScale().z, 1.0f, 1e-5f) << "only x and y go in";
  game_.Step(5);
  EXPECT_NEAR(node.LocalScale().x, 0.9f, 1e-5f) << "held, it stays pressed";
  EXPECT_EQ(Taps(), tapsBefore) << "no sound before the click";

  Release(at);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Taps(), tapsBefore + 1) << "the click plays Tap";
  EXPECT_TRUE(feel.IsAnimating());
  // The swing: first frame near the pressed size, then past the rest size, and
  // after 0.25 s back at rest.
  float highest = 0.0f, lowest = 2.0f;
  // Sixteen frames are about 0.267 s, just over the swing's 0.25 s. The scale is read before
  // stepping, so the first sample is the one right after the release.
  for (int i = 0; i < 16; ++i) {
    highest = std::max(highest, node.LocalScale().x);
    lowest = std::min(lowest, node.LocalScale().x);
    game_.Step();
  }
  EXPECT_LT(lowest, 0.95f);
  EXPECT_GT(highest, 1.05f);
  // The swing may not go beyond rest plus amplitude, 1 + 0.1, apart from rounding.
  EXPECT_LE(highest, 1.1f + 1e-4f);
  EXPECT_FALSE(feel.IsAnimating());
  EXPECT_NEAR(node.LocalScale().x, 1.0f, 1e-5f);
  EXPECT_NEAR(node.LocalScale().y, 1.0f, 1e-5f);
}

// With amplitude a = 0.1 the keys are 1 - a, 1 + a, 1 - a/2, 1 + a/2 and 1, so the swing halves
// before it comes to rest. The curve's time runs from 0 to 100, not in seconds.
TEST_F(WidgetTest, TheCurvePassesItsFiveKeysRoundTheRestScale) {
  int clicks = 0;
  engine::Node& node = MakeButton({200.0f, 80.0f}, &clicks);
  const auto& curve = node.GetComponent<ButtonClickSound>()->Curve();
  const std::vector<std::pair<float, float>> keys{{0, 0.9f}, {40, 1.1f}, {70, 0.95f}, {90, 1.05f}, {100, 1.0f}};
  for (auto [t, v] : keys) EXPECT_NEAR(curve.Evaluate(t), v, 1e-5f) << t;
}

TEST_F(WidgetTest, AReleaseOffTheButtonRestoresItWithoutAClickOrASound) {
  int clicks = 0;
  engine::Node& node = MakeButton({200.0f, 80.0f}, &clicks);
  const int tapsBefore = Taps();
  Press(CentreOf(node));
  // The release lands 300 away from the centre of a button 80 high, so it is off the button and
  // must not count as a click.
  Release(CentreOf(node) + engine::Vec2{0.0f, 300.0f});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Taps(), tapsBefore);
  // Checked without further frames: with no click there is no swing, and the scale is back at
  // once.
  EXPECT_NEAR(node.LocalScale().x, 1.0f, 1e-5f);
}

TEST_F(WidgetTest, WithTheScaleOffOnlyTheSoundPlaysAndAnOverrideMovesTheRestScale) {
  int clicks = 0;
  engine::Node& still = game::UiLayout::Centre(Canvas(), "Still", {0.0f, 100.0f}, {200.0f, 80.0f}).GetNode();
  still.AddComponent<engine::UiImage>();
  ButtonClickSound::Dress(still).AddOnClick([&clicks] { ++clicks; });
  // Set before the first frame, so the component starts with the scaling already off.
  still.GetComponent<ButtonClickSound>()->isScaleOn = false;
  game_.Step();
  const int tapsBefore = Taps();
  Press(CentreOf(still));
  EXPECT_NEAR(still.LocalScale().x, 1.0f, 1e-6f);
  Release(CentreOf(still));
  EXPECT_EQ(Taps(), tapsBefore + 1);
  EXPECT_NEAR(still.LocalScale().x, 1.0f, 1e-6f);
  game_.Runtime().Destroy(still);
  game_.Step();

  engine::Node& big = game::UiLayout::Centre(Canvas(), "Big", {0.0f, 100.0f}, {200.0f, 80.0f}).GetNode();
  big.AddComponent<engine::UiImage>();
  ButtonClickSound::Dress(big, SoundType::Tap_back);
  // The rest scale is given explicitly and the node is set to the same value, so the press starts
  // from 1.5 and the swing ends there.
  big.GetComponent<ButtonClickSound>()->overrideOldScale = {1.5f, 1.5f, 1.0f};
  big.SetLocalScale({1.5f, 1.5f, 1.0f});
  game_.Step();
  const int backBefore = game::SoundManager::Instance()->PlayCount(SoundType::Tap_back);
  Press(CentreOf(big));
  // The amplitude is subtracted from the rest scale, not multiplied into it: 1.5 - 0.1 = 1.4,
  // where a factor of 0.9 would give 1.35.
  EXPECT_NEAR(big.LocalScale().x, 1.4f, 1e-5f);
  Release(CentreOf(big));
  EXPECT_EQ(game::SoundManager::Instance()->PlayCount(SoundType::Tap_back), backBefore + 1) << "its own sound";
  // Twenty frames are a third of a second, enough for the 0.25 s swing to end.
  game_.Step(20);
  EXPECT_NEAR(big.LocalScale().x, 1.5f, 1e-5f);
}

// The data lists are matched to the images by position. There are two images but one sprite entry,
// so the second keeps its sprite while its colour, which has an entry, still changes.
TEST_F(WidgetTest, ASwitchShowsItsOnAndOffLooksAndAShortListLeavesTheRestAlone) {
  engine::Node& node = game::UiLayout::Centre(Canvas(), "Switch", {}, {100.0f, 100.0f}).GetNode();
  auto& face = node.AddComponent<engine::UiImage>();
  auto& second = game::UiLayout::Centre(node, "Second", {}, {50.0f, 50.0f}).GetNode().AddComponent<engine::UiImage>();
  auto& text = game::UiLayout::Centre(node, "Caption", {}, {50.0f, 50.0f}).GetNode().AddComponent<engine::UiText>();
  auto& change = node.AddComponent<game::ChangeSpriteButton>();
  const engine::Rgba on{0.1f, 0.2f, 0.3f, 1.0f}, off{0.7f, 0.7f, 0.7f, 1.0f};
  change.imageSources = {&face, &second};
  change.useChangeImageSprite = true;
  change.changeImageSpriteDatas = {{"settings/sound_on", "settings/sound_off", false}};
  change.useChangeImageColor = true;
  // The second image has its colours the other way round, so a mix-up of the two entries would
  // show in both states.
  change.changeImageColorData = {{on, off}, {off, on}};
  change.useChangeTextColor = true;
  change.textSources = {&text};
  change.enableTextColors = {on};
  change.disableTextColors = {off};
  second.SetSprite("untouched");

  change.ChangeState(false);
  EXPECT_EQ(face.Sprite(), "settings/sound_off");
  EXPECT_EQ(face.Colour(), off);
  EXPECT_EQ(second.Sprite(), "untouched") << "no sprite entry for it";
  EXPECT_EQ(second.Colour(), on);
  EXPECT_EQ(text.Colour(), off);
  EXPECT_FALSE(change.IsEnable());

  change.ChangeState(true);
  EXPECT_EQ(face.Sprite(), "settings/sound_on");
  EXPECT_EQ(face.Colour(), on);
  EXPECT_EQ(second.Colour(), off);
  EXPECT_EQ(text.Colour(), on);
  // The sprite entry's last field is false, so changing the sprite must leave the size of the rect
  // as it was laid out.
  EXPECT_EQ(engine::RectTransform::Of(node)->Size(), (engine::Vec2{100.0f, 100.0f})) << "native size not asked";
}

TEST_F(WidgetTest, AutoRotationTurnsAtItsSpeedInItsDirection) {
  engine::Node& rays = game_.Runtime().CreateNode("Rays");
  auto& spin = rays.AddComponent<game::AutoRotation>();
  game_.Step(60);
  // Sixty frames are one second, so the default speed gives 5 degrees. The tolerance of 0.1 is
  // slightly more than one frame's turn, 5 / 60 = 0.083.
  EXPECT_NEAR(rays.LocalRotation(), 5.0f, 0.1f) << "5 degrees a second by default, anticlockwise";
  spin.direction = -1;
  spin.rotationSpeed = 90.0f;
  const float before = rays.LocalRotation();
  game_.Step(30);
  // Measured from the angle already reached, since changing the speed does not reset it: 90
  // degrees a second for half a second, turned backwards, is -45.
  EXPECT_NEAR(rays.LocalRotation() - before, -45.0f, 0.1f);
}

// Angles are taken from the head at (1, 1), anticlockwise from the x axis. A target at (2, 2) lies
// one right and one up, hence 45 degrees; (1, 3) is straight above, 90; and (0, 1) is straight
// left, 180.
TEST_F(WidgetTest, ABoneControllerPointsItsXAxisAtTheTarget) {
  engine::Node& head = game_.Runtime().CreateNode("Head");
  engine::Node& target = game_.Runtime().CreateNode("Target");
  head.SetPosition({1.0f, 1.0f, 0.0f});
  auto& look = head.AddComponent<game::BoneControllerSample>();
  look.boneRotation = &head;
  look.targetPosition = &target;
  const std::vector<std::pair<engine::Vec3, float>> cases{
      {{2.0f, 2.0f, 0.0f}, 45.0f}, {{1.0f, 3.0f, 0.0f}, 90.0f}, {{0.0f, 1.0f, 0.0f}, 180.0f}};
  for (auto [at, degrees] : cases) {
    target.SetPosition(at);
    game_.Step();
    EXPECT_NEAR(head.Rotation(), degrees, 1e-3f) << at.x << "," << at.y;
  }
  // On the spot it keeps the last direction.
  target.SetPosition(head.Position());
  game_.Step();
  // A target on the head gives no direction. Taking the angle of a zero vector would usually yield
  // 0, so 180 proves that the last rotation was kept.
  EXPECT_NEAR(head.Rotation(), 180.0f, 1e-3f);
}

// A face that looks along its y axis, on a neck that turns 20 degrees either
// way: it follows a target near ahead and stops at the limit on the side the
// target is, the short way round.
TEST_F(WidgetTest, ABoneControllerWithAnOffsetAndLimitsTurnsOnlySoFar) {
  engine::Node& head = game_.Runtime().CreateNode("Head");
  engine::Node& target = game_.Runtime().CreateNode("Target");
  auto& look = head.AddComponent<game::BoneControllerSample>();
  look.boneRotation = &head;
  look.targetPosition = &target;
  // The offset is taken off the target's angle, so a target straight up, at 90 degrees, gives a
  // rotation of 0.
  look.offset = 90.0f;
  look.minRotation = -20.0f;
  look.maxRotation = 20.0f;
  // At a height of 1 the tangent is the sideways distance that puts the target 10 degrees off the
  // y axis; 57.29578 is the number of degrees in a radian.
  const float tenDegrees = std::tan(10.0f / 57.29578f);
  const std::vector<std::pair<engine::Vec3, float>> cases{
      {{0.0f, 5.0f, 0.0f}, 0.0f},          // straight ahead
      {{-tenDegrees, 1.0f, 0.0f}, 10.0f},  // a little left: followed
      {{tenDegrees, 1.0f, 0.0f}, -10.0f},  // a little right
      {{-1.0f, 1.0f, 0.0f}, 20.0f},        // far left: the limit
      {{1.0f, -0.2f, 0.0f}, -20.0f},       // behind on the right
      {{-1.0f, -5.0f, 0.0f}, 20.0f}};      // behind on the left, not round the right
  // The last case needs the angle wrapped before it is limited. The target at (-1, -5) is at about
  // -101.3 degrees, less the offset -191.3, which is the same as 168.7 and so stops at 20.
  // Limiting -191.3 directly would stop at -20, on the wrong side.
  for (auto [at, degrees] : cases) {
    target.SetPosition(at);
    game_.Step();
    EXPECT_NEAR(head.Rotation(), degrees, 1e-3f) << at.x << "," << at.y;
  }
}

// Every button the game builds, on its screens, its popups and its house ads,
// is pressable and sounds: none was made without the feel.
TEST_F(WidgetTest, EveryButtonOfEveryScreenAndPopupHasTheFeel) {
  auto& ui = *game::UiManager::Instance();
  // The popups are loaded first, by the layouts' own list of names, so that their buttons hang
  // under the canvas when it is walked. A popup added to that list is covered without a change
  // here.
  for (const std::string& name : game::PopupLayouts::Names()) {
    ASSERT_NE(ui.LoadPopup(name), nullptr) << name;
  }
  int buttons = 0;
  // Buttons without the feel are collected, not reported one by one, so the walk finishes and the
  // failure can give their number and the first path.
  std::vector<std::string> bare;
  // A lambda cannot call itself by name when declared with auto, so it is held in a std::function
  // and captured by reference. Active state is not looked at, so the buttons of hidden popups are
  // checked as well.
  const std::function<void(const engine::Node&, const std::string&)> walk = [&](const engine::Node& node,
                                                                                const std::string& path) {
    const std::string here = path + "/" + node.Name();
    if (node.GetComponent<engine::Button>() != nullptr) {
      ++buttons;
      if (node.GetComponent<ButtonClickSound>() == nullptr) bare.push_back(here);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) walk(node.Child(i), here);
  };
  walk(Canvas(), "");
  // Without this lower bound the test would also pass if the walk found no buttons at all.
  EXPECT_GT(buttons, 20) << "the popups' buttons were found";
  EXPECT_TRUE(bare.empty()) << bare.size() << " without the feel, the first " << (bare.empty() ? "" : bare.front());
}

}  // namespace
