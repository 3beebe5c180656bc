#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/grid/BubbleGridManager.h"
#include "game/scenes/MainScene.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/SuperImage.h"
#include "game/ui/UiLayout.h"
#include "game/ui/UiManager.h"

namespace game {
namespace {

constexpr engine::Rgba kOverlay{0.0f, 0.0f, 0.08f, 0.7f};
constexpr engine::Rgba kInk{0.22f, 0.14f, 0.08f, 1.0f};
// The bar ends where the grid's top row begins, a radius above its bubbles'
// centres.
constexpr float kTopBarHeight = 112.0f;
// The play area's top-left marker, where the top row's centres hang: as far
// under the top of the screen as the grid's play area is under the top of the
// view (the camera shows 128 layout units to a world unit on every screen).
constexpr float kTopLeftMarkerDepth =
    BubbleGridManager::kPlayAreaBelowViewTop * 1280.0f / (2.0f * MainScene::kCameraHalfHeight);

using Layout = UiLayout;

engine::UiText& Label(engine::Node& parent, const char* name, engine::Vec2 anchor, engine::Vec2 at, float size,
                      engine::Rgba colour) {
  auto& text = Layout::Hang(parent, name, anchor, at, {260.0f, size * 1.2f}).GetNode().AddComponent<engine::UiText>();
  text.SetFontSize(size);
  text.SetColour(colour);
  text.SetRaycastTarget(false);
  return text;
}

// The top bar: score on the left, the three stars in the middle, the
// mission on the right, the settings button in the corner.
void BuildHud(engine::Node& canvas, GameplayPanel& panel) {
  engine::Node& hud = panel.GetNode();
  engine::Node& bar =
      Layout::Hang(hud, "TopBar", {0.5f, 1.0f}, {0.0f, -kTopBarHeight / 2}, {720.0f, kTopBarHeight}).GetNode();
  auto& back = bar.AddComponent<engine::UiImage>();
  back.SetSprite("ui/top_bar");
  back.SetBorders({40, 40, 40, 40});
  // Only its buttons take the pointer: an aim may end over the bar.
  back.SetRaycastTarget(false);

  Label(bar, "ScoreCaption", {0.0f, 0.5f}, {120.0f, 24.0f}, 24.0f, kInk).SetText("Score");
  panel.scoreText = &Label(bar, "Score", {0.0f, 0.5f}, {120.0f, -12.0f}, 42.0f, kInk);
  panel.scoreText->SetText("0");

  StarInformation* stars[] = {&panel.star1, &panel.star2, &panel.star3};
  for (int i = 0; i < 3; ++i) {
    const engine::Vec2 at{-64.0f + 64.0f * static_cast<float>(i), i == 1 ? 6.0f : -2.0f};
    engine::Node& slot = Layout::Hang(bar, "StarSlot", {0.5f, 0.5f}, at, {58.0f, 58.0f}).GetNode();
    slot.AddComponent<engine::UiImage>().SetSprite("ui/star_empty");
    engine::Node& done = Layout::Hang(slot, "StarDone", {0.5f, 0.5f}, {}, {58.0f, 58.0f}).GetNode();
    done.AddComponent<engine::UiImage>().SetSprite("ui/star");
    engine::Node& effect = Layout::Hang(slot, "StarEffect", {0.5f, 0.5f}, {}, {100.0f, 100.0f}).GetNode();
    effect.AddComponent<engine::UiImage>().SetSprite("ui/star_burst");
    done.SetActive(false);
    effect.SetActive(false);
    stars[i]->iconStarDone = &done;
    stars[i]->starEffect = &effect;
  }

  engine::Node& icon = Layout::Hang(bar, "MissionIcon", {1.0f, 0.5f}, {-200.0f, 0.0f}, {64.0f, 64.0f}).GetNode();
  panel.missionIcon = &icon.AddComponent<engine::UiImage>();
  panel.missionIcon->SetSprite(panel.dogMissionSprite);
  panel.missionRemainingText = &Label(bar, "MissionCount", {1.0f, 0.5f}, {-118.0f, 0.0f}, 38.0f, kInk);

  engine::Node& settings = Layout::Hang(bar, "settings", {1.0f, 0.5f}, {-46.0f, 0.0f}, {66.0f, 66.0f}).GetNode();
  settings.AddComponent<engine::UiImage>().SetSprite("ui/button_settings");
  ButtonClickSound::Dress(settings).AddOnClick([&panel] { panel.Click_Setting(); });

  // The top left of the play field, just under the bar.
  panel.topLeft = &Layout::Hang(canvas, "TopLeft", {0.0f, 1.0f}, {0.0f, -kTopLeftMarkerDepth}, {0.0f, 0.0f}).GetNode();
}

}  // namespace

void MainScene::BuildUi(engine::Runtime& runtime, UiManager& ui) {
  engine::Node& root = runtime.CreateNode("Canvas");
  ui.rootCanvas = &root.AddComponent<engine::Canvas>();
  ui.rootCanvas->SetArtPixelsPerUnit(UiLayout::kArtPixelsPerUnit);
  root.AddComponent<engine::UiEventSystem>();

  engine::Node& hud = Layout::Stretch(root, "Hud").GetNode();
  GameplayPanel& panel = hud.AddComponent<GameplayPanel>();
  BuildHud(root, panel);
  ui.gameplayPanel = &panel;
  BuildWorldMap(root, ui);

  // The overlay is under the popups, so the one on top shows through its hole.
  engine::Node& overlay = Layout::Stretch(root, "SuperImage").GetNode();
  ui.superImage = &overlay.AddComponent<SuperImage>();
  ui.superImage->SetColour(kOverlay);
  overlay.SetActive(false);
  ui.gamePopupParent = &Layout::Stretch(root, "Popups").GetNode();

  engine::Node& loading = Layout::Stretch(root, "Loading").GetNode();
  ui.loading = &loading.AddComponent<engine::CanvasGroup>();
  loading.AddComponent<engine::UiImage>().SetColour({0.75f, 0.9f, 0.98f, 1.0f});
  ui.iconLoading =
      &Layout::Hang(loading, "Icon", {0.5f, 0.5f}, {}, {256.0f, 256.0f}).GetNode().AddComponent<engine::UiImage>();
  ui.iconSprites = {"ui/loading_0", "ui/loading_1", "ui/loading_2"};
  loading.SetActive(false);
}

}  // namespace game
