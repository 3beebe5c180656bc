/*
 * Builds the title screen under one new canvas root, which also carries the event system and the
 * menu component that acts on what is built here. Two full-size layers hang from that root: the
 * title with its picture, texts and Play button, then the loading cover, created after it so that
 * it lies over it. Control leaves through the Play button, whose click calls the menu, and the
 * menu reaches the cover through the canvas group stored in its loading field.
 */
#include "game/scenes/TitleScene.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/LoadingMenu.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

constexpr engine::Rgba kSky{0.75f, 0.9f, 0.98f, 1.0f};
constexpr engine::Rgba kTitle{0.98f, 0.55f, 0.12f, 1.0f};
constexpr engine::Rgba kInk{0.22f, 0.14f, 0.08f, 1.0f};
constexpr engine::Rgba kCover{0.98f, 0.86f, 0.55f, 1.0f};
// The game's name, on the title and on the cover alike.
constexpr engine::Vec2 kNameAt{0.0f, 60.0f};

using Layout = UiLayout;

engine::UiText& Text(engine::Node& parent, const char* name, engine::Vec2 at, float size, engine::Rgba colour,
                     const char* text) {
  // The box grows with the font, so a 110 size gets one 143 high, while the width stays 680 for
  // every text.
  auto& label = Layout::Centre(parent, name, at, {680.0f, size * 1.3f}).GetNode().AddComponent<engine::UiText>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColour(colour);
  // The Play label lies over its button's image and must not take the press meant for it.
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace

void TitleScene::Build(engine::Runtime& runtime) {
  engine::Node& root = runtime.CreateNode("Canvas");
  root.AddComponent<engine::Canvas>().SetArtPixelsPerUnit(UiLayout::kArtPixelsPerUnit);
  root.AddComponent<engine::UiEventSystem>();
  // Its loading field is set only further down, once the cover exists, so nothing before that may
  // use it.
  LoadingMenu& menu = root.AddComponent<LoadingMenu>();

  engine::Node& title = Layout::Stretch(root, "Title").GetNode();
  title.AddComponent<engine::UiImage>().SetColour(kSky);
  Layout::Centre(title, "Logo", {0.0f, 300.0f}, {520.0f, 360.0f})
      .GetNode()
      .AddComponent<engine::UiImage>()
      .SetSprite("ui/title_dog");
  Text(title, "Name", kNameAt, 110.0f, kTitle, "Morvelinta");
  Text(title, "Tagline", {0.0f, -40.0f}, 38.0f, kInk, "Pop the bubbles, free the pups!");
  engine::Node& play = Layout::Centre(title, "play", {0.0f, -280.0f}, {360.0f, 140.0f}).GetNode();
  auto& face = play.AddComponent<engine::UiImage>();
  face.SetSprite("ui/button_play");
  face.SetBorders({40, 40, 40, 40});
  Text(play, "Label", {0.0f, 0.0f}, 64.0f, {1.0f, 1.0f, 1.0f, 1.0f}, "Play");
  // The handler holds the menu by reference, so the menu must live as long as this button can be
  // clicked; both hang from the same root.
  ButtonClickSound::Dress(play).AddOnClick([&menu] { menu.Click_Play(); });

  // The cover: its backdrop, the name, and (third) the spinner.
  engine::Node& cover = Layout::Stretch(root, "LoadingCover").GetNode();
  menu.loading = &cover.AddComponent<engine::CanvasGroup>();
  cover.AddComponent<engine::UiImage>().SetColour(kCover);
  // Where the title has it, so fading in over the title it covers it exactly.
  Text(cover, "Name", kNameAt, 110.0f, kTitle, "Morvelinta");
  Text(cover, "Hint", {0.0f, -400.0f}, 34.0f, kInk, "Loading the bubbles...");
  // Created after the name and the hint to be the cover's third child; a new child goes after it.
  Layout::Centre(cover, "Spinner", {0.0f, -250.0f}, {120.0f, 120.0f})
      .GetNode()
      .AddComponent<engine::UiImage>()
      .SetSprite("ui/loading_0");
}

}  // namespace game
