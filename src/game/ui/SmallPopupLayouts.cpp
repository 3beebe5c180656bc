/*
 * Builds the node trees of the settings, quit, notice and tutorial popups. Window makes the common
 * frame (panel, entrance, popup component, ribbon, close button) and leaves it inactive; Setting,
 * QuitGame and Notice then add their content, while Tutorial puts together a full-screen popup of
 * its own. Parts that a popup works with later are handed over as plain pointers in its fields.
 * The buttons' callbacks hold a reference to the popup, which sits on a node above them, so a
 * button must not be moved to a tree that outlives it.
 */
#include "game/ui/SmallPopupLayouts.h"

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/ChangeSpriteButton.h"
#include "game/ui/PopupRibbon.h"
#include "game/ui/PulseScale.h"
#include "game/ui/ScalePopup.h"
#include "game/ui/SuperImage.h"
#include "game/ui/UiLayout.h"
#include "game/ui/popups/LevelUnavailablePopup.h"
#include "game/ui/popups/NoWifiPopup.h"
#include "game/ui/popups/QuitGamePopup.h"
#include "game/ui/popups/SettingPopup.h"
#include "game/ui/popups/TutorialPopup.h"

namespace game {
namespace {

constexpr engine::Rgba kInk{0.36f, 0.22f, 0.1f, 1.0f};
constexpr engine::Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// A switch that is off says so in grey as well as by its crossed picture.
constexpr engine::Rgba kOffInk{0.55f, 0.5f, 0.46f, 1.0f};
constexpr engine::Rgba kTutorialDark{0.0f, 0.0f, 0.08f, 0.72f};
// The overlay's hole stays inside a window's rounded corners.
constexpr float kHoleInset = 30.0f;
constexpr engine::SliceBorders kButtonBorders{40, 40, 40, 40};

// Places a text by its offset from the parent's centre. It is no raycast target, so a tap on a
// button's label goes to the button and not to the text.
engine::UiText& Text(engine::Node& parent, const char* name, engine::Vec2 at, engine::Vec2 size, float fontSize,
                     engine::Rgba colour, const std::string& text) {
  auto& label = UiLayout::Centre(parent, name, at, size).GetNode().AddComponent<engine::UiText>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetColour(colour);
  label.SetRaycastTarget(false);
  return label;
}

// A button with a picture and, when given, a white label on it.
engine::Node& PictureButton(engine::Node& parent, const char* name, engine::Vec2 at, engine::Vec2 size,
                            const char* sprite, bool sliced, const char* label, std::function<void()> onClick) {
  engine::Node& node = UiLayout::Centre(parent, name, at, size).GetNode();
  auto& face = node.AddComponent<engine::UiImage>();
  face.SetSprite(sprite);
  if (sliced) face.SetBorders(kButtonBorders);
  // The label leaves 20 units free at each side: a button 240 wide gets a label 200 wide.
  if (label != nullptr) Text(node, "Label", {0.0f, 6.0f}, {size.x - 40.0f, 56.0f}, 44.0f, kWhite, label);
  ButtonClickSound::Dress(node).AddOnClick(std::move(onClick));
  return node;
}

// A long button with a round icon at its left and its label beside it.
engine::Node& IconButton(engine::Node& parent, const char* name, engine::Vec2 at, engine::Vec2 size, const char* sprite,
                         const char* icon, const char* label, std::function<void()> onClick) {
  // Passes no label, because the one PictureButton makes is centred and would run under the icon;
  // the label is added below, moved to the right.
  engine::Node& node = PictureButton(parent, name, at, size, sprite, true, nullptr, std::move(onClick));
  // The icon's middle is 50 units in from the left edge. On a button 250 wide that is x = -75, so
  // the icon ends at -43, about where the label's box begins (30 - 150 / 2 = -45).
  UiLayout::Centre(node, "Icon", {-size.x / 2.0f + 50.0f, 6.0f}, {64.0f, 64.0f})
      .GetNode()
      .AddComponent<engine::UiImage>()
      .SetSprite(icon);
  Text(node, "Label", {30.0f, 6.0f}, {size.x - 100.0f, 56.0f}, 40.0f, kWhite, label);
  return node;
}

// A window with its title on a ribbon, and its round close button on the
// corner; it springs in when shown.
template <class T>
T& Window(engine::Node& parent, const char* title, engine::Vec2 size, const char* ribbon = "popup/ribbon_blue") {
  engine::Node& node = UiLayout::Centre(parent, T::kName, {0.0f, 0.0f}, size).GetNode();
  auto& panel = node.AddComponent<engine::UiImage>();
  panel.SetSprite("ui/panel");
  panel.SetBorders({48, 48, 48, 48});
  node.AddComponent<ScalePopup>();
  // T has to offer kName, Margin and DefaultClosePopup, and must be a component, as the node
  // creates it here.
  T& popup = node.AddComponent<T>();
  popup.Margin = {kHoleInset, kHoleInset, kHoleInset, kHoleInset};
  PopupRibbon::Add(node, size, ribbon, title);
  // The button's middle is 16 units inside the corner, so its 96-unit picture reaches past the
  // window: at a width of 600 it is centred on x = 284 and ends at 332, where the panel ends at
  // 300.
  PictureButton(node, "close", {size.x / 2.0f - 16.0f, size.y / 2.0f - 16.0f}, {96.0f, 96.0f}, "ui/button_close", false,
                nullptr, [&popup] { popup.DefaultClosePopup(); });
  node.SetActive(false);
  return popup;
}

// A round switch with its caption under it; both show whether it is on.
ChangeSpriteButton& Switch(engine::Node& parent, const char* name, engine::Vec2 at, const char* caption, const char* on,
                           const char* off, std::function<void()> onClick) {
  engine::Node& node = UiLayout::Centre(parent, name, at, {150.0f, 150.0f}).GetNode();
  auto& face = node.AddComponent<engine::UiImage>();
  face.SetSprite(on);
  ButtonClickSound::Dress(node).AddOnClick(std::move(onClick));
  // The caption is a child of the window, not of the switch, so its place is worked out from the
  // switch's own: a switch at (-130, 170) has its caption at (-130, 60). With the half heights of
  // 75 and 28 taken off the 110, a gap of 7 units stays between them.
  auto& text = Text(parent, "Caption", {at.x, at.y - 110.0f}, {240.0f, 56.0f}, 40.0f, kInk, caption);
  auto& change = node.AddComponent<ChangeSpriteButton>();
  // The switch's picture and caption are handed over as pointers, so both must live as long as
  // this component.
  change.imageSources = {&face};
  change.useChangeImageSprite = true;
  change.changeImageSpriteDatas = {{on, off, false}};
  change.useChangeTextColor = true;
  change.textSources = {&text};
  change.enableTextColors = {kInk};
  change.disableTextColors = {kOffInk};
  return change;
}

}  // namespace

GamePopup* SmallPopupLayouts::Setting(engine::Node& parent) {
  SettingPopup& popup = Window<SettingPopup>(parent, "Settings", {600.0f, 780.0f});
  engine::Node& node = popup.GetNode();
  // Switch returns the component that changes the look, and the popup keeps its address; the press
  // itself only reaches Click_Sound.
  popup.soundButton = &Switch(node, "sound", {-130.0f, 170.0f}, "Sound", "settings/sound_on", "settings/sound_off",
                              [&popup] { popup.Click_Sound(); });
  popup.musicButton = &Switch(node, "music", {130.0f, 170.0f}, "Music", "settings/music_on", "settings/music_off",
                              [&popup] { popup.Click_Music(); });
  IconButton(node, "rate", {-130.0f, -50.0f}, {250.0f, 110.0f}, "settings/button_blue", "settings/icon_rate", "Rate",
             [&popup] { popup.Click_Rate(); });
  IconButton(node, "policy", {130.0f, -50.0f}, {250.0f, 110.0f}, "settings/button_blue", "settings/icon_policy",
             "Privacy", [&popup] { popup.Click_Policy(); });
  // By where it was opened: the map's quit, or the level's replay and home.
  popup.quitGameButton = &IconButton(node, "quit", {0.0f, -220.0f}, {400.0f, 120.0f}, "settings/button_red",
                                     "settings/icon_quit", "Quit game", [&popup] { popup.Click_QuitGame(); });
  // Replay (x from -255 to -5) and home (5 to 255) lie on the same row as quit (-200 to 200). The
  // pair and quit overlap, so whoever shows one must hide the other.
  popup.replayButton = &IconButton(node, "replay", {-130.0f, -220.0f}, {250.0f, 120.0f}, "ui/button",
                                   "settings/icon_replay", "Replay", [&popup] { popup.Click_Replay(); });
  popup.homeButton = &IconButton(node, "home", {130.0f, -220.0f}, {250.0f, 120.0f}, "settings/button_blue",
                                 "settings/icon_home", "Home", [&popup] { popup.Click_Home(); });
  // Quit is the one left active, so the layout starts out in the map's form.
  popup.replayButton->SetActive(false);
  popup.homeButton->SetActive(false);
  return &popup;
}

GamePopup* SmallPopupLayouts::QuitGame(engine::Node& parent) {
  QuitGamePopup& popup = Window<QuitGamePopup>(parent, QuitGamePopup::kTitle, {600.0f, 560.0f}, "popup/ribbon_red");
  engine::Node& node = popup.GetNode();
  UiLayout::Centre(node, "Picture", {0.0f, 85.0f}, {150.0f, 150.0f})
      .GetNode()
      .AddComponent<engine::UiImage>()
      .SetSprite("settings/quit_pup");
  Text(node, "Message", {0.0f, -55.0f}, {540.0f, 100.0f}, 38.0f, kInk, QuitGamePopup::kMessage);
  // Staying does the same as the corner's close button; only the other button goes to
  // Click_QuitGame.
  PictureButton(node, "stay", {-130.0f, -190.0f}, {240.0f, 110.0f}, "ui/button", true, "Stay",
                [&popup] { popup.DefaultClosePopup(); });
  PictureButton(node, "quit", {130.0f, -190.0f}, {240.0f, 110.0f}, "settings/button_red", true, "Quit",
                [&popup] { popup.Click_QuitGame(); });
  return &popup;
}

// A window that only tells the player something: its picture, two lines
// and OK, which closes it as the corner button does.
template <class T>
T& Notice(engine::Node& parent, const char* picture) {
  // A popup type used here needs kTitle and kMessage besides what Window asks of it.
  T& popup = Window<T>(parent, T::kTitle, {600.0f, 560.0f});
  engine::Node& node = popup.GetNode();
  UiLayout::Centre(node, "Picture", {0.0f, 85.0f}, {150.0f, 150.0f})
      .GetNode()
      .AddComponent<engine::UiImage>()
      .SetSprite(picture);
  Text(node, "Message", {0.0f, -55.0f}, {540.0f, 100.0f}, 38.0f, kInk, T::kMessage);
  PictureButton(node, "ok", {0.0f, -190.0f}, {260.0f, 110.0f}, "ui/button", true, "OK",
                [&popup] { popup.DefaultClosePopup(); });
  return popup;
}

// The returned address converts to GamePopup*, so the popup's class has to derive from GamePopup.
GamePopup* SmallPopupLayouts::NoWifi(engine::Node& parent) { return &Notice<NoWifiPopup>(parent, "settings/no_wifi"); }

GamePopup* SmallPopupLayouts::LevelUnavailable(engine::Node& parent) {
  return &Notice<LevelUnavailablePopup>(parent, "settings/level_closed");
}

GamePopup* SmallPopupLayouts::Tutorial(engine::Node& parent) {
  engine::Node& node = UiLayout::Stretch(parent, TutorialPopup::kName).GetNode();
  // Hidden while it is put together: the popup reads its focus's size when first shown.
  node.SetActive(false);
  // Window is not used here, so this popup has no panel, ribbon or corner button of its own, and
  // no ScalePopup entrance.
  TutorialPopup& popup = node.AddComponent<TutorialPopup>();
  popup.Margin = {kHoleInset, kHoleInset, kHoleInset, kHoleInset};

  engine::Node& back = UiLayout::Stretch(node, "Background").GetNode();
  // An overlay of the popup's own, apart from the one UiManager shares between popups; the hole
  // for the thing to tap is cut in this one.
  popup.background = &back.AddComponent<SuperImage>();
  popup.background->SetColour(kTutorialDark);

  // The focus: a glowing frame round the hole, and the button a tap goes to.
  engine::RectTransform& focus = UiLayout::Centre(node, "focus", {}, {120.0f, 120.0f});
  auto& frame = focus.GetNode().AddComponent<engine::UiImage>();
  frame.SetSprite("settings/focus_frame");
  // With borders set, the frame's corners keep their size while the focus grows or shrinks.
  frame.SetBorders({36, 36, 36, 36});
  ButtonClickSound::Dress(focus.GetNode()).AddOnClick([&popup] { popup.DoClickAction(); });
  // Its size tweens; a press must not move its frame off the hole.
  focus.GetNode().GetComponent<ButtonClickSound>()->isScaleOn = false;
  popup.focusArea = &focus;
  // Hung from the middle of the focus's top edge, so the hand stays at that edge while the focus
  // changes size.
  engine::Node& hand =
      UiLayout::Hang(focus.GetNode(), "Hand", {0.5f, 1.0f}, {34.0f, 72.0f}, {110.0f, 130.0f}).GetNode();
  hand.AddComponent<engine::UiImage>().SetSprite("settings/hand");
  // The hand takes no taps, so it cannot come between the player and the button it points at.
  hand.GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  auto& bob = hand.AddComponent<PulseScale>();
  // Only the peak is changed: halfPeriod stays at 0.4, so one breath up and down lasts 0.8
  // seconds.
  bob.peak = 1.12f;
  popup.hand = &hand;
  // Only the look is fixed here; the words differ from one tutorial to the next and come with its
  // TutorialData.
  engine::UiText& hint = Text(node, "Hint", {}, {480.0f, 110.0f}, 44.0f, kWhite, "");
  popup.hintText = &hint;

  // The description box, with the button that moves on to the focus.
  engine::RectTransform& box = UiLayout::Centre(node, "Description", {0.0f, 120.0f}, {620.0f, 500.0f});
  auto& panel = box.GetNode().AddComponent<engine::UiImage>();
  panel.SetSprite("ui/panel");
  panel.SetBorders({48, 48, 48, 48});
  popup.titleText = &Text(box.GetNode(), "Title", {0.0f, 165.0f}, {560.0f, 70.0f}, 52.0f, kInk, "");
  popup.descriptionText = &Text(box.GetNode(), "Text", {0.0f, 25.0f}, {560.0f, 190.0f}, 38.0f, kInk, "");
  // This button does not close the popup: it goes on to the focus, where the tap that runs the
  // action is made.
  PictureButton(box.GetNode(), "got_it", {0.0f, -160.0f}, {280.0f, 110.0f}, "ui/button", true, "Got it!",
                [&popup] { popup.FocusToTargetArea(); });
  popup.popupDescription = &box;

  // Leaves the tutorial without its action: shown only while it can.
  engine::Node& skip = PictureButton(node, "skip", {0.0f, 0.0f}, {150.0f, 76.0f}, "settings/button_blue", true, nullptr,
                                     [&popup] { popup.DoCancelAction(); });
  popup.skipButton = &skip;
  // Starts hidden, so a tutorial that cannot be left shows no way out.
  skip.SetActive(false);
  if (auto* rect = engine::RectTransform::Of(skip)) {
    // PictureButton hung the button from the centre. It is moved to the parent's top right corner,
    // and the position is set after the anchors because it is measured from them: 100 units left
    // of the corner and 180 below it.
    rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetAnchoredPosition({-100.0f, -180.0f});
    // Made here and not by PictureButton, whose label would be larger (44) and have only 150 - 40
    // = 110 units of width.
    Text(skip, "Label", {0.0f, 5.0f}, {130.0f, 48.0f}, 36.0f, kWhite, "Skip");
  }
  return &popup;
}

}  // namespace game
