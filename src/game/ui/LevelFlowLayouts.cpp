/*
 * Builds the node trees of the level-flow popups and wires them to their popup components. Build
 * finds a builder by path in the Layouts table; the builder makes the window with the shared
 * helpers, gives the popup pointers to the nodes it will change later, binds the buttons to the
 * popup's methods and hides the root before returning it. Positions are offsets from the parent's
 * centre, and within one parent the order of creation is the order of drawing, so what lies behind
 * is built first. Button handlers hold a reference to the popup, and the popup holds plain
 * pointers into its own subtree, so neither may outlive that tree.
 */
#include "game/ui/LevelFlowLayouts.h"

#include <functional>
#include <map>
#include <string>

#include "engine/anim/SkeletonReader.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/SliceBorders.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/fx/SmallDog.h"
#include "game/ui/AutoRotation.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/PopupRibbon.h"
#include "game/ui/ScalePopup.h"
#include "game/ui/UiLayout.h"
#include "game/ui/popups/CountdownPopup.h"
#include "game/ui/popups/LevelCompletePopup.h"
#include "game/ui/popups/LevelFailedPopup.h"
#include "game/ui/popups/LevelPopup.h"
#include "game/ui/popups/MissionPopup.h"
#include "game/ui/popups/MoreLifePopup.h"
#include "game/ui/popups/QuitLevelPopup.h"

namespace game {
namespace {

using engine::Vec2;

constexpr engine::Rgba kInk{0.36f, 0.22f, 0.1f, 1.0f};
constexpr engine::Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// At 0.7 alpha the screen behind a backdropped popup is dimmed but still shows through.
constexpr engine::Rgba kBackdrop{0.0f, 0.0f, 0.08f, 0.7f};
// The overlay's hole stays inside the window's rounded corners.
constexpr float kHoleInset = 30.0f;
// Interface skeletons are drawn in layout units.
constexpr float kSkeletonUnits = 1.0f;
// A hop of a rescued dog, in layout units (half a world unit).
constexpr float kDogHop = 64.0f;

// Adds a label as a child node centred at the given offset. The text may be left out for labels
// whose wording the popup supplies later, such as the best score or the question.
engine::UiText& Text(engine::Node& parent, const char* name, Vec2 at, Vec2 size, float fontSize, engine::Rgba colour,
                     const std::string& text = {}) {
  auto& label = UiLayout::Centre(parent, name, at, size).GetNode().AddComponent<engine::UiText>();
  label.SetFontSize(fontSize);
  label.SetColour(colour);
  label.SetText(text);
  // Labels take no touch, so a tap on one reaches what lies beneath, such as the face of its
  // button.
  label.SetRaycastTarget(false);
  return label;
}

// Adds an image for decoration only: it takes no touch. Nodes that must be tapped, like the close
// button, add their UiImage directly instead.
engine::UiImage& Picture(engine::Node& parent, const char* name, Vec2 at, Vec2 size, const char* sprite) {
  auto& image = UiLayout::Centre(parent, name, at, size).GetNode().AddComponent<engine::UiImage>();
  image.SetSprite(sprite);
  image.SetRaycastTarget(false);
  return image;
}

// A wide button with a little depth, its label in white and, if given, an
// icon before the label. Its node's name is its id.
engine::Button& WideButton(engine::Node& parent, const char* id, Vec2 at, Vec2 size, const char* label, bool primary,
                           const char* icon, std::function<void()> onClick) {
  engine::Node& node = UiLayout::Centre(parent, id, at, size).GetNode();
  auto& face = node.AddComponent<engine::UiImage>();
  face.SetSprite(primary ? "ui/button" : "popup/button_blue");
  // The borders keep their size while the middle stretches, so one sprite serves buttons from 270
  // to 420 units wide without distorted corners.
  face.SetBorders({40, 40, 40, 40});
  engine::Button& button = ButtonClickSound::Dress(node);
  button.AddOnClick(std::move(onClick));
  // An icon moves the label right by half its room and narrows it by all of it. On the 420-wide
  // "+10 shots" button the icon is centred at -148, and the label's box is 320 wide, centred at
  // 35, so it spans -125 to 195 and stays inside the right edge at 210.
  const float iconRoom = icon != nullptr ? 70.0f : 0.0f;
  if (icon != nullptr) Picture(node, "Icon", {-size.x / 2 + 62.0f, 4.0f}, {76.0f, 76.0f}, icon);
  Text(node, "Label", {iconRoom / 2, 6.0f}, {size.x - iconRoom - 30.0f, size.y - 30.0f}, 46.0f, kWhite, label);
  return button;
}

// The round red close button on the window's top right corner.
// Soft rays that turn on the spot behind a prize, at degrees a second
// (negative: clockwise); they take no touch.
engine::Node& Spin(engine::Node& parent, const char* name, Vec2 at, Vec2 size, float degreesPerSecond) {
  engine::Node& node = UiLayout::Centre(parent, name, at, size).GetNode();
  auto& rays = node.AddComponent<engine::UiImage>();
  rays.SetSprite("settings/light_rays");
  rays.SetRaycastTarget(false);
  auto& spin = node.AddComponent<AutoRotation>();
  // AutoRotation takes the sign and the size apart: -10 becomes direction -1 with speed 10, and 12
  // becomes direction 1 with speed 12.
  spin.direction = degreesPerSecond < 0.0f ? -1 : 1;
  spin.rotationSpeed = degreesPerSecond < 0.0f ? -degreesPerSecond : degreesPerSecond;
  return node;
}

// The button is centred 16 units inside both edges and is 96 wide, so it sticks out 32 units past
// the corner: on a 600 by 820 window its centre is at (284, 404). The caller chooses the action:
// some popups close at once with DefaultClosePopup, while the countdown and the failed popup go
// through a click method of their own.
void CloseButton(engine::Node& window, Vec2 windowSize, std::function<void()> onClick) {
  engine::Node& close =
      UiLayout::Centre(window, "close", {windowSize.x / 2 - 16.0f, windowSize.y / 2 - 16.0f}, {96.0f, 96.0f}).GetNode();
  close.AddComponent<engine::UiImage>().SetSprite("ui/button_close");
  ButtonClickSound::Dress(close).AddOnClick(std::move(onClick));
}

// The rounded window with its title on a ribbon across its top edge; the
// title's text is returned for the popups that change it.
engine::UiText& Dress(engine::Node& window, Vec2 size, const char* ribbon, const std::string& title) {
  auto& panel = window.AddComponent<engine::UiImage>();
  panel.SetSprite("ui/panel");
  panel.SetBorders({48, 48, 48, 48});
  // The component goes on the window's node. For a backdropped popup that is a child of the root,
  // so the backdrop is not on the same node.
  window.AddComponent<ScalePopup>();
  return PopupRibbon::Add(window, size, ribbon, title);
}

// A popup whose node is its window: the overlay's hole goes round it.
template <class T>
T& Window(engine::Node& parent, Vec2 size, const char* ribbon, const std::string& title, engine::UiText** titleText) {
  engine::Node& node = UiLayout::Centre(parent, T::kName, {0.0f, 0.0f}, size).GetNode();
  engine::UiText& heading = Dress(node, size, ribbon, title);
  // Callers pass null when the title is fixed, as "Lives" is, and take the pointer when the popup
  // must write the level's number there.
  if (titleText != nullptr) *titleText = &heading;
  T& popup = node.AddComponent<T>();
  popup.Margin = {kHoleInset, kHoleInset, kHoleInset, kHoleInset};
  return popup;
}

// A popup that paints its own backdrop over the whole screen (it shows no
// overlay), with its window in the middle.
template <class T>
T& Backdropped(engine::Node& parent, engine::UiImage** backdrop) {
  // The backdrop image and the popup component share the root, so hiding the popup hides both. The
  // caller adds and dresses the window as a child.
  engine::Node& node = UiLayout::Stretch(parent, T::kName).GetNode();
  auto& back = node.AddComponent<engine::UiImage>();
  back.SetColour(kBackdrop);
  if (backdrop != nullptr) *backdrop = &back;
  return node.AddComponent<T>();
}

// ---- the level popup

GamePopup* Level(engine::Node& parent) {
  constexpr Vec2 size{600.0f, 820.0f};
  engine::UiText* title = nullptr;
  LevelPopup& popup = Window<LevelPopup>(parent, size, "popup/ribbon_blue", "Level 1", &title);
  popup.levelText = title;
  engine::Node& window = popup.GetNode();
  // Under the ribbon, what the player has done here: the stars and the best score.
  for (int i = 0; i < 3; ++i) {
    // The stars stand at x -90, 0 and 90, the middle one 12 units higher, which makes a shallow
    // arc.
    const Vec2 at{-90.0f + 90.0f * static_cast<float>(i), i == 1 ? 292.0f : 280.0f};
    const std::string slotName = "Star" + std::to_string(i + 1);
    engine::Node& slot = Picture(window, slotName.c_str(), at, {76.0f, 76.0f}, "popup/star_big_empty").GetNode();
    // The lit star is a child of the empty one at the same size, so switching it on covers the
    // empty star and switching it off uncovers it. The popup keeps only the lit nodes.
    engine::Node& lit = Picture(slot, "Lit", {0.0f, 0.0f}, {76.0f, 76.0f}, "popup/star_big").GetNode();
    lit.SetActive(false);
    popup.stars[static_cast<std::size_t>(i)] = &lit;
  }
  popup.bestScoreText = &Text(window, "Best", {0.0f, 215.0f}, {520.0f, 50.0f}, 36.0f, kInk);
  Text(window, "Boosters", {0.0f, 150.0f}, {520.0f, 60.0f}, 40.0f, kInk, "Booster chest");

  engine::Node& area = UiLayout::Centre(window, "ChestArea", {0.0f, -50.0f}, {320.0f, 260.0f}).GetNode();
  // The chest sits in light that turns slowly, the other way to the win's.
  popup.chestRays = &Spin(area, "Rays", {0.0f, -30.0f}, {340.0f, 340.0f}, -10.0f);
  engine::Node& chest = UiLayout::Centre(area, "chest", {0.0f, -40.0f}, {260.0f, 220.0f}).GetNode();
  popup.chestSkeleton = &chest.AddComponent<engine::SkeletonGraphic>(
      engine::SkeletonReader::Load(parent.GetRuntime().Res(), "skeletons/chest"), kSkeletonUnits);
  // The skeleton's own node is the button, so unlike the dogs' figures it must keep taking
  // touches.
  popup.chestButton = &ButtonClickSound::Dress(chest);
  popup.chestButton->AddOnClick([&popup] { popup.Click_Chest(); });
  popup.chestHint = &Text(chest, "Hint", {0.0f, -130.0f}, {520.0f, 50.0f}, 34.0f, kInk, LevelPopup::kChestClosedHint);

  // The lock fills the same area as the chest and is built over it. Both start active here, and
  // choosing between them is left to the popup through the pointers it gets.
  engine::Node& lock = UiLayout::Centre(area, "ChestLock", {0.0f, 0.0f}, {320.0f, 260.0f}).GetNode();
  Picture(lock, "Chest", {0.0f, 10.0f}, {210.0f, 190.0f}, "popup/chest_locked");
  // The level number is plain text, so it must be changed by hand if the chest opens from another
  // level.
  Text(lock, "Hint", {0.0f, -120.0f}, {520.0f, 50.0f}, 34.0f, kInk, "Opens from level 9");
  popup.chestLock = &lock;

  // Both booster icons share one spot above the chest and start hidden; shown together there they
  // would overlap. The returned pointer stays valid after the lambda ends, because the rect
  // belongs to the node.
  auto icon = [&area](const char* name, const char* sprite) {
    engine::RectTransform& rect = UiLayout::Centre(area, name, {0.0f, 120.0f}, {110.0f, 110.0f});
    rect.GetNode().AddComponent<engine::UiImage>().SetSprite(sprite);
    rect.GetNode().SetActive(false);
    return &rect;
  };
  popup.activeTwoSubBulletIcon = icon("TwoSubBullet", "popup/booster_two");
  popup.addMoreBubbleIcon = icon("AddMoreBubble", "popup/booster_more");

  WideButton(window, "play", {0.0f, -310.0f}, {380.0f, 130.0f}, "Play", true, nullptr,
             [&popup] { popup.Click_Play(); });
  CloseButton(window, size, [&popup] { popup.DefaultClosePopup(); });
  window.SetActive(false);
  return &popup;
}

// ---- the mission

GamePopup* Mission(engine::Node& parent) {
  engine::UiImage* backdrop = nullptr;
  // No button is built for this popup, so closing it is left to code rather than to a control of
  // this layout.
  MissionPopup& popup = Backdropped<MissionPopup>(parent, &backdrop);
  popup.background = backdrop;
  constexpr Vec2 size{560.0f, 460.0f};
  engine::Node& window = UiLayout::Centre(popup.GetNode(), "Window", {0.0f, 0.0f}, size).GetNode();
  popup.levelText = &Dress(window, size, "popup/ribbon_blue", "Level 1");
  Text(window, "Caption", {0.0f, 130.0f}, {480.0f, 60.0f}, 40.0f, kInk, "Your mission");
  engine::Node& icon = UiLayout::Centre(window, "Icon", {-70.0f, 10.0f}, {150.0f, 150.0f}).GetNode();
  // No sprite is set here, since it depends on the kind of mission; the popup needs to set one
  // before it shows.
  popup.missionIcon = &icon.AddComponent<engine::UiImage>();
  popup.missionIcon->SetRaycastTarget(false);
  popup.missionCountText = &Text(window, "Count", {90.0f, 10.0f}, {200.0f, 110.0f}, 84.0f, kInk, "x1");
  popup.missionText = &Text(window, "Goal", {0.0f, -130.0f}, {480.0f, 60.0f}, 44.0f, kInk);
  popup.GetNode().SetActive(false);
  return &popup;
}

// ---- out of shots

GamePopup* Countdown(engine::Node& parent) {
  constexpr Vec2 size{600.0f, 640.0f};
  CountdownPopup& popup = Window<CountdownPopup>(parent, size, "popup/ribbon_red", "Out of shots!", nullptr);
  engine::Node& window = popup.GetNode();
  Text(window, "Offer", {0.0f, 200.0f}, {520.0f, 100.0f}, 40.0f, kInk, "Watch a video\nfor 10 more shots");
  engine::Node& digit = UiLayout::Centre(window, "Digit", {0.0f, 10.0f}, {180.0f, 220.0f}).GetNode();
  // Despite the field's name this is an image: the count is shown by swapping digit sprites.
  popup.countdownText = &digit.AddComponent<engine::UiImage>();
  popup.countdownText->SetRaycastTarget(false);
  // Entry i holds the sprite for the number i + 1, so entry 0 is "popup/digit_1" and a count of n
  // is found at n - 1. A longer countdown needs a digit sprite for each added second.
  for (int i = 0; i < CountdownPopup::kCountdownSeconds; ++i) {
    popup.numberText[static_cast<std::size_t>(i)] = "popup/digit_" + std::to_string(i + 1);
  }
  // The last entry is the highest digit, where the count starts. This relies on numberText having
  // exactly kCountdownSeconds entries; a longer one would end in an empty name.
  popup.countdownText->SetSprite(popup.numberText.back());
  WideButton(window, "watch", {0.0f, -210.0f}, {420.0f, 130.0f}, "+10 shots", true, "popup/icon_video",
             [&popup] { popup.Click_WatchVideo(); });
  CloseButton(window, size, [&popup] { popup.Click_ClosePopup(); });
  window.SetActive(false);
  return &popup;
}

// ---- lost

GamePopup* Failed(engine::Node& parent) {
  constexpr Vec2 size{600.0f, 620.0f};
  engine::UiText* title = nullptr;
  LevelFailedPopup& popup = Window<LevelFailedPopup>(parent, size, "popup/ribbon_red", "Level 1", &title);
  // The ribbon names the level and can change, while "Level failed" is a fixed caption inside the
  // window.
  popup.levelText = title;
  engine::Node& window = popup.GetNode();
  Text(window, "Caption", {0.0f, 190.0f}, {520.0f, 60.0f}, 46.0f, kInk, "Level failed");
  Picture(window, "Heart", {0.0f, 40.0f}, {180.0f, 180.0f}, "popup/heart_broken");
  Text(window, "Note", {0.0f, -90.0f}, {520.0f, 50.0f}, 34.0f, kInk, "The life you spent is gone");
  WideButton(window, "replay", {0.0f, -200.0f}, {380.0f, 130.0f}, "Replay", true, "popup/icon_replay",
             [&popup] { popup.Click_Replay(); });
  CloseButton(window, size, [&popup] { popup.Click_Close(); });
  window.SetActive(false);
  return &popup;
}

// ---- won

// One rescued dog: its skeleton drawn in the UI, wandering with SmallDog.
SmallDog* Dog(engine::Node& area, int i) {
  // The index gives both the node's name and the skin, so each dog in an area should have its own.
  const std::string name = "Dog" + std::to_string(i);
  engine::Node& node = UiLayout::Centre(area, name.c_str(), {0.0f, 0.0f}, {10.0f, 10.0f}).GetNode();
  auto& figure = node.AddComponent<engine::SkeletonGraphic>(
      engine::SkeletonReader::Load(area.GetRuntime().Res(), "skeletons/small_dog"), kSkeletonUnits);
  figure.SetRaycastTarget(false);
  // Three skins are used in turn: dog 4 gets "dog1".
  figure.GetSkeleton().SetSkin("dog" + std::to_string(i % 3));
  // This has to follow SetSkin, so that the slots take their attachments from the chosen skin.
  figure.GetSkeleton().SetSlotsToSetupPose();
  // Advancing by no time poses the figure at once, without moving its animation on.
  figure.Advance(0.0f);
  SmallDog& dog = node.AddComponent<SmallDog>();
  dog.skeletonGraphic = &figure;
  dog.moveSpeed = kDogHop;
  return &dog;
}

GamePopup* Complete(engine::Node& parent) {
  LevelCompletePopup& popup = Backdropped<LevelCompletePopup>(parent, nullptr);
  constexpr Vec2 size{640.0f, 980.0f};
  engine::Node& window = UiLayout::Centre(popup.GetNode(), "Window", {0.0f, 0.0f}, size).GetNode();
  Dress(window, size, "popup/ribbon_gold", "Well done!");
  // The popup wants the ribbon's node here, not its text, so the label returned by Dress is
  // dropped. The lookup depends on PopupRibbon naming that node "Ribbon".
  popup.title = window.Find("Ribbon");

  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -250.0f : 250.0f;
    // With a window 980 high the bursts are centred at y 530, 40 units above its top edge, and
    // stay hidden until they are switched on.
    engine::Node& burst =
        UiLayout::Centre(window, side == 0 ? "FireLeft" : "FireRight", {x, size.y / 2 + 40.0f}, {180.0f, 180.0f})
            .GetNode();
    burst.AddComponent<engine::UiImage>().SetSprite("ui/star_burst");
    burst.GetComponent<engine::UiImage>()->SetRaycastTarget(false);
    burst.SetActive(false);
    popup.particles[static_cast<std::size_t>(side)] = &burst;
  }

  // Light turning slowly behind the stars.
  Spin(window, "Rays", {0.0f, 285.0f}, {520.0f, 520.0f}, 12.0f);
  for (int i = 0; i < 3; ++i) {
    // The stars stand at x -170, 0 and 170 with the middle one 30 units higher. They come after
    // the rays so that they are drawn over them.
    const Vec2 at{-170.0f + 170.0f * static_cast<float>(i), i == 1 ? 320.0f : 290.0f};
    const std::string slotName = "Star" + std::to_string(i + 1);
    engine::Node& slot = UiLayout::Centre(window, slotName.c_str(), at, {150.0f, 150.0f}).GetNode();
    slot.AddComponent<engine::UiImage>().SetSprite("popup/star_big_empty");
    engine::Node& lit = UiLayout::Centre(slot, "Lit", {0.0f, 0.0f}, {150.0f, 150.0f}).GetNode();
    lit.AddComponent<engine::UiImage>().SetSprite("popup/star_big");
    lit.SetActive(false);
    popup.stars[static_cast<std::size_t>(i)] = &lit;
  }

  Text(window, "ScoreCaption", {0.0f, 190.0f}, {400.0f, 50.0f}, 38.0f, kInk, "Score");
  popup.scoreText = &Text(window, "Score", {0.0f, 125.0f}, {500.0f, 90.0f}, 76.0f, kInk, "0");
  popup.rescuedText =
      &Text(window, "Rescued", {0.0f, 55.0f}, {540.0f, 50.0f}, 36.0f, kInk, LevelCompletePopup::kRescuedDogsCaption);

  engine::Node& area = UiLayout::Centre(window, "Dogs", {0.0f, -150.0f}, {540.0f, 240.0f}).GetNode();
  // The ground comes first, so the diamonds and the dogs are drawn on top of it.
  Picture(area, "Ground", {0.0f, -30.0f}, {540.0f, 160.0f}, "popup/ground");
  // A diamond level's win: three diamonds resting where the dogs would hop.
  engine::Node& gems = UiLayout::Centre(area, "Diamonds", {0.0f, 0.0f}, {540.0f, 240.0f}).GetNode();
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{-150.0f + 150.0f * static_cast<float>(i), i == 1 ? -10.0f : -30.0f};
    Picture(gems, "Diamond", at, i == 1 ? Vec2{130.0f, 130.0f} : Vec2{110.0f, 110.0f}, "ui/mission_diamond");
  }
  // Hidden from the start, so the dogs are what the area shows unless the diamonds are switched
  // on.
  gems.SetActive(false);
  popup.diamondsOnPopup = &gems;
  for (int i = 0; i < LevelCompletePopup::kNumberDogSave; ++i) popup.smallDogsOnPopup.push_back(Dog(area, i));
  // The two markers have no size and only give positions. They bound a strip from (-200, -75) to
  // (200, -15), which lies within the ground picture, whose height runs from -110 to 50.
  popup.botLeft = &UiLayout::Centre(area, "BotLeft", {-200.0f, -75.0f}, {0.0f, 0.0f}).GetNode();
  popup.topRight = &UiLayout::Centre(area, "TopRight", {200.0f, -15.0f}, {0.0f, 0.0f}).GetNode();
  // Makes dogs beyond those built above. Carrying on from kNumberDogSave keeps names distinct and
  // the skins in turn. The function refers to the area's node, so it may be called only while this
  // popup's tree exists.
  popup.makeDog = [&area](int i) { return Dog(area, i); };

  // The two buttons span -285 to -15 and 15 to 285, leaving a gap of 30. There is no close button,
  // so these are the layout's only ways out.
  popup.replayButton =
      &WideButton(window, "replay", {-150.0f, -390.0f}, {270.0f, 130.0f}, "Replay", false, nullptr, [&popup] {
         popup.Click_Replay();
       }).GetNode();
  popup.okButton = &WideButton(window, "next", {150.0f, -390.0f}, {270.0f, 130.0f}, "Next", true, nullptr, [&popup] {
                      popup.Click_Ok();
                    }).GetNode();
  popup.GetNode().SetActive(false);
  return &popup;
}

// ---- lives

GamePopup* MoreLife(engine::Node& parent) {
  constexpr Vec2 size{600.0f, 680.0f};
  MoreLifePopup& popup = Window<MoreLifePopup>(parent, size, "popup/ribbon_red", "Lives", nullptr);
  engine::Node& window = popup.GetNode();
  // The two groups fill the same place and both start active, so only one of them should be left
  // on when the window shows.
  engine::Node& more = UiLayout::Centre(window, "MoreLife", {0.0f, 60.0f}, {520.0f, 360.0f}).GetNode();
  Picture(more, "Heart", {0.0f, 40.0f}, {180.0f, 180.0f}, "popup/heart_plus");
  Text(more, "Line", {0.0f, -110.0f}, {520.0f, 100.0f}, 40.0f, kInk, "Watch a video\nfor one more life");
  engine::Node& empty = UiLayout::Centre(window, "EmptyLife", {0.0f, 60.0f}, {520.0f, 360.0f}).GetNode();
  Picture(empty, "Heart", {0.0f, 40.0f}, {180.0f, 180.0f}, "popup/heart_broken");
  Text(empty, "Line", {0.0f, -110.0f}, {520.0f, 100.0f}, 40.0f, kInk, "No lives left!\nWatch a video for one");
  popup.moreLife = &more;
  popup.emptyLife = &empty;
  // This line belongs to neither group, so it can show with either. Its box runs from -120, where
  // the groups end, down to -170, just above the button's top at -175.
  popup.nextLifeText = &Text(window, "NextLife", {0.0f, -145.0f}, {520.0f, 50.0f}, 34.0f, kInk);
  WideButton(window, "watch", {0.0f, -240.0f}, {400.0f, 130.0f}, "+1 life", true, "popup/icon_video",
             [&popup] { popup.Click_WatchVideo(); });
  CloseButton(window, size, [&popup] { popup.DefaultClosePopup(); });
  window.SetActive(false);
  return &popup;
}

// ---- leaving a level

GamePopup* QuitLevel(engine::Node& parent) {
  constexpr Vec2 size{600.0f, 520.0f};
  QuitLevelPopup& popup = Window<QuitLevelPopup>(parent, size, "popup/ribbon_blue", "Are you sure?", nullptr);
  engine::Node& window = popup.GetNode();
  popup.questionText = &Text(window, "Question", {0.0f, 60.0f}, {520.0f, 140.0f}, 42.0f, kInk);
  // Leave and Restart stand in the same place and both call Click_Ok, so the popup must remember
  // which question it asked and show only the matching button. Two nodes give each case its own
  // label, icon and id.
  popup.leaveButton =
      &WideButton(window, "leave", {0.0f, -150.0f}, {380.0f, 130.0f}, "Leave", true, "popup/icon_home", [&popup] {
         popup.Click_Ok();
       }).GetNode();
  popup.restartButton =
      &WideButton(window, "restart", {0.0f, -150.0f}, {380.0f, 130.0f}, "Restart", true, "popup/icon_replay", [&popup] {
         popup.Click_Ok();
       }).GetNode();
  CloseButton(window, size, [&popup] { popup.DefaultClosePopup(); });
  window.SetActive(false);
  return &popup;
}

using Builder = std::function<GamePopup*(engine::Node&)>;

// The table is made on the first call and shared by Names and Build, so a new popup needs just one
// entry here. Its key must begin with "Popups/", because Names cuts that many characters without
// checking them.
const std::map<std::string, Builder>& Layouts() {
  static const std::map<std::string, Builder> layouts{
      {"Popups/LevelPopup", Level},
      {"Popups/MissionPopup", Mission},
      {"Popups/CountdownPopup", Countdown},
      {"Popups/LevelFailedPopup", Failed},
      {"Popups/LevelCompletePopup", Complete},
      {"Popups/MoreLifePopup", MoreLife},
      {"Popups/QuitLevelPopup", QuitLevel},
  };
  return layouts;
}

}  // namespace

std::vector<std::string> LevelFlowLayouts::Names() {
  std::vector<std::string> names;
  const std::string folder = "Popups/";
  // The map is sorted by key, so the names come out in alphabetical order, not in the order of
  // play: "Popups/CountdownPopup" gives "CountdownPopup" first.
  for (const auto& [path, build] : Layouts()) names.push_back(path.substr(folder.size()));
  return names;
}

// The path must match a key exactly. An unknown one returns null and adds nothing to the parent; a
// known one builds a new popup on each call, so keeping and reusing it is up to the caller.
GamePopup* LevelFlowLayouts::Build(const std::string& path, engine::Node& parent) {
  const auto& layouts = Layouts();
  const auto it = layouts.find(path);
  return it == layouts.end() ? nullptr : it->second(parent);
}

}  // namespace game
