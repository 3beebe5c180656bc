#include <cmath>
#include <numbers>
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/WorldPanelLayout.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/LevelMap.h"
#include "game/ui/MapInWorld.h"
#include "game/ui/UiLayout.h"
#include "game/ui/UiManager.h"
#include "game/ui/WorldPanel.h"

namespace game {
namespace {

using Layout = UiLayout;

constexpr engine::Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Rgba kShadow{0.16f, 0.1f, 0.2f, 0.55f};
constexpr engine::Rgba kInk{0.22f, 0.14f, 0.08f, 1.0f};
constexpr engine::Rgba kSky{0.62f, 0.84f, 0.97f, 1.0f};
constexpr float kPageWidth = 720.0f;
constexpr float kButtonSize = 131.0f;  // its top is the avatar's foot; its centre is the path's point
constexpr int kPagePool = 3;
constexpr int kCloudPool = 3;

// The lands, for a run of pages each, in the order the walk meets them.
const char* const kLands[] = {"meadow", "seaside", "autumn", "snow", "candy", "night"};

engine::RectTransform& Bottom(engine::Node& parent, const char* name, engine::Vec2 at, engine::Vec2 size,
                              engine::Vec2 pivot) {
  engine::RectTransform& rect = Layout::Hang(parent, name, {0.5f, 0.0f}, at, size);
  rect.SetPivot(pivot);
  return rect;
}

engine::UiImage& Picture(engine::RectTransform& rect, const std::string& sprite, bool catches = false) {
  auto& image = rect.GetNode().AddComponent<engine::UiImage>();
  image.SetSprite(sprite);
  image.SetRaycastTarget(catches);
  return image;
}

engine::UiText& Label(engine::Node& parent, const char* name, engine::Vec2 at, engine::Vec2 size, float fontSize,
                      engine::Rgba colour) {
  auto& text = Layout::Centre(parent, name, at, size).GetNode().AddComponent<engine::UiText>();
  text.SetFontSize(fontSize);
  text.SetColour(colour);
  text.SetRaycastTarget(false);
  return text;
}

// One level button: the locked badge under everything, and over it what
// an open level shows (its land's badge, the number, the star slots and
// the stars earned in an arc above).
LevelMap& LevelButton(engine::Node& container, int i) {
  const engine::Vec2 at = WorldPanelLayout::ButtonPoint(i);
  engine::RectTransform& rect =
      Layout::Hang(container, "level", {0.5f, at.y}, {at.x, kButtonSize / 2}, {kButtonSize, kButtonSize});
  rect.SetPivot({0.5f, 1.0f});
  engine::Node& node = rect.GetNode();
  Picture(rect, "map/level_locked", true);
  LevelMap& level = node.AddComponent<LevelMap>();
  engine::Node& open = Layout::Stretch(node, "Open").GetNode();
  level.unlockObject = &open;
  level.openImage = &Picture(*engine::RectTransform::Of(open), "map/level_open_meadow");
  level.levelTextShadow = &Label(open, "NumberShadow", {2.0f, -4.0f}, {kButtonSize, 60.0f}, 46.0f, kShadow);
  level.levelText = &Label(open, "Number", {0.0f, 0.0f}, {kButtonSize, 60.0f}, 46.0f, kWhite);
  const engine::Vec2 starAt[] = {{-38.0f, 44.0f}, {0.0f, 56.0f}, {38.0f, 44.0f}};
  for (int s = 0; s < 3; ++s) {
    Picture(Layout::Centre(open, "StarSlot", starAt[s], {38.0f, 38.0f}), "map/level_star_empty");
  }
  for (int s = 0; s < 3; ++s) {
    engine::RectTransform& star = Layout::Centre(open, "Star", starAt[s], {40.0f, 40.0f});
    Picture(star, "map/level_star");
    level.stars[static_cast<std::size_t>(s)] = &star.GetNode();
  }
  ButtonClickSound::Dress(node).AddOnClick([&level] { level.Click_LevelMap(); });
  return level;
}

void Cloud(engine::Node& sheet, const char* sprite, engine::Vec2 anchor, engine::Vec2 size, float alpha) {
  engine::RectTransform& rect = Layout::Hang(sheet, "Cloud", anchor, {}, size);
  auto& image = Picture(rect, sprite);
  image.SetColour({1.0f, 1.0f, 1.0f, alpha});
}

}  // namespace

engine::Vec2 WorldPanelLayout::ButtonPoint(int i) {
  // The path swings once right and once left up each page, from its
  // bottom; a page's path ends where, and as, the next one's begins.
  const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(kLevelsPerPage);
  return {kPathSwing * std::sin(2.0f * std::numbers::pi_v<float> * t), t};
}

void MainScene::BuildWorldMap(engine::Node& canvas, UiManager& ui) {
  engine::Node& map = Layout::Stretch(canvas, "WorldMap").GetNode();
  WorldPanel& panel = map.AddComponent<WorldPanel>();
  ui.worldPanel = &panel;

  // The view catches the drags; it draws nothing, as the pages cover it (on
  // a screen wider than the pages the sky the frame is cleared with shows).
  engine::RectTransform& viewport = Layout::Stretch(map, "Viewport");
  viewport.GetNode().AddComponent<engine::UiImage>().SetColour({kSky.r, kSky.g, kSky.b, 0.0f});
  auto& scroll = viewport.GetNode().AddComponent<engine::ScrollView>();
  panel.scrollView = &scroll;
  engine::RectTransform& content = Bottom(viewport.GetNode(), "Content", {}, {kPageWidth, 1280.0f}, {0.5f, 0.0f});
  scroll.content = &content;
  panel.contentRectTransform = &content;
  // The first land goes on under the first page, where the view stops short
  // of the screen's bottom above a banner.
  Picture(Bottom(content.GetNode(), "Ground", {0.0f, -1280.0f}, {kPageWidth, 1280.0f}, {0.5f, 0.0f}),
          std::string("map/land_") + kLands[0]);
  engine::Node& pages = Layout::Stretch(content.GetNode(), "Pages").GetNode();
  // Above the last page the walk ends at the pups' castle, under the sky;
  // the panel puts it at the top of the strip.
  engine::RectTransform& end =
      Bottom(content.GetNode(), "WorldEnd", {}, {kPageWidth, WorldPanel::kContentExtra}, {0.5f, 0.0f});
  Picture(end, "map/world_end");
  panel.worldEnd = &end;
  engine::Node& clouds = Layout::Stretch(content.GetNode(), "Clouds").GetNode();
  engine::RectTransform& light = Bottom(content.GetNode(), "LevelLight", {}, {210.0f, 210.0f}, {0.5f, 0.5f});
  Picture(light, "map/level_light");
  panel.lightLevelMap = &light;
  engine::Node& levels = Layout::Stretch(content.GetNode(), "Levels").GetNode();
  engine::RectTransform& avatar = Bottom(content.GetNode(), "Avatar", {}, {80.0f, 94.0f}, {0.5f, 0.0f});
  Picture(avatar, "map/avatar");
  panel.userAvatar = &avatar;

  // Props stand clear of the path: where it swings to one side, on the other.
  const engine::Vec2 propAt[] = {{-250.0f, 0.22f}, {250.0f, 0.52f}, {250.0f, 0.86f}};
  for (int p = 0; p < kPagePool; ++p) {
    engine::RectTransform& pageRect = Bottom(pages, "Map", {}, {kPageWidth, 1280.0f}, {0.5f, 0.5f});
    MapInWorld& page = pageRect.GetNode().AddComponent<MapInWorld>();
    page.land = &Picture(pageRect, "map/land_meadow");
    for (const engine::Vec2& at : propAt) {
      engine::RectTransform& prop =
          Layout::Hang(pageRect.GetNode(), "Prop", {0.5f, at.y}, {at.x, 0.0f}, {170.0f, 170.0f});
      page.props.push_back(&Picture(prop, "map/prop_meadow_0"));
    }
    for (const char* land : kLands) {
      page.landSprites.push_back(std::string("map/land_") + land);
      page.landButtonSprites.push_back(std::string("map/level_open_") + land);
      page.landProps.push_back({std::string("map/prop_") + land + "_0", std::string("map/prop_") + land + "_1",
                                std::string("map/prop_") + land + "_2"});
    }
    page.pagesPerLand = WorldPanelLayout::kPagesPerLand;
    engine::RectTransform& container = Bottom(levels, "MapLevels", {}, {kPageWidth, 1280.0f}, {0.5f, 0.5f});
    page.levelMapContainer = &container;
    for (int i = 0; i < WorldPanelLayout::kLevelsPerPage; ++i)
      page.levelMaps.push_back(&LevelButton(container.GetNode(), i));
    panel.mapsInWorld.push_back(&page);
  }
  for (int c = 0; c < kCloudPool; ++c) {
    engine::RectTransform& sheet = Bottom(clouds, "CloudSheet", {}, {kPageWidth, 1280.0f}, {0.5f, 0.0f});
    const std::string big = "map/cloud_" + std::to_string(c % 3);
    const std::string small = "map/cloud_" + std::to_string((c + 1) % 3);
    Cloud(sheet.GetNode(), big.c_str(), {0.08f, 0.3f + 0.1f * static_cast<float>(c)}, {260.0f, 130.0f}, 0.9f);
    Cloud(sheet.GetNode(), small.c_str(), {0.92f, 0.72f - 0.08f * static_cast<float>(c)}, {200.0f, 100.0f}, 0.85f);
    panel.cloudInSky.push_back(&sheet);
  }
  panel.numberLevelPerMap = WorldPanelLayout::kLevelsPerPage;

  // The way back to the avatar when it is out of view.
  engine::RectTransform& indicator = Layout::Centre(map, "avatar_indicator", {}, {72.0f, 96.0f});
  indicator.SetPivot({0.5f, 0.0f});
  panel.userAvatarScrollFast = &Picture(indicator, panel.avatarDefaultSprite, true);
  ButtonClickSound::Dress(indicator.GetNode()).AddOnClick([&panel] { panel.Click_ScrollToLevelMax(); });
  indicator.GetNode().SetActive(false);

  // The bar: the lives with the countdown, and the settings.
  engine::RectTransform& bar = Layout::Hang(map, "MapBar", {0.5f, 1.0f}, {0.0f, -62.0f}, {720.0f, 124.0f});
  panel.topBarHeight = bar.Size().y;
  auto& back = Picture(bar, "ui/top_bar", true);
  back.SetBorders({40, 40, 40, 40});
  engine::RectTransform& lives = Layout::Hang(bar.GetNode(), "lives", {0.0f, 0.5f}, {150.0f, 0.0f}, {264.0f, 96.0f});
  auto& livesFace = Picture(lives, "map/lives_panel", true);
  livesFace.SetBorders({48, 48, 48, 48});
  panel.numberLifeText = &Label(lives.GetNode(), "Count", {-84.0f, 2.0f}, {80.0f, 56.0f}, 44.0f, kWhite);
  panel.countdownTimeText = &Label(lives.GetNode(), "Countdown", {38.0f, 0.0f}, {170.0f, 50.0f}, 38.0f, kInk);
  ButtonClickSound::Dress(lives.GetNode()).AddOnClick([&panel] { panel.Click_Life(); });
  engine::RectTransform& settings =
      Layout::Hang(bar.GetNode(), "settings", {1.0f, 0.5f}, {-56.0f, 0.0f}, {80.0f, 80.0f});
  Picture(settings, "ui/button_settings", true);
  ButtonClickSound::Dress(settings.GetNode()).AddOnClick([&panel] { panel.Click_Setting(); });
}

}  // namespace game
