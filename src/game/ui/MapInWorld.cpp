#include "game/ui/MapInWorld.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/Constants.h"
#include "game/ui/LevelMap.h"

namespace game {

engine::RectTransform* MapInWorld::Rect() {
  if (rect == nullptr) rect = engine::RectTransform::Of(GetNode());
  return rect;
}

int MapInWorld::LandOf(int mapIndex) const {
  if (landSprites.empty()) return 0;
  const int per = pagesPerLand > 0 ? pagesPerLand : 1;
  return (mapIndex < 0 ? 0 : mapIndex / per) % static_cast<int>(landSprites.size());
}

void MapInWorld::Setup(int mapIndex, engine::Vec2 anchoredPosition) {
  mapIndex_ = mapIndex;
  GetNode().SetName("Map " + std::to_string(mapIndex + 1));
  if (engine::RectTransform* r = Rect()) r->SetAnchoredPosition(anchoredPosition);
  if (levelMapContainer != nullptr) levelMapContainer->SetAnchoredPosition(anchoredPosition);
  const int length = LevelMapsLength();
  for (int i = 0; i < length; ++i) {
    if (levelMaps[static_cast<std::size_t>(i)] != nullptr)
      levelMaps[static_cast<std::size_t>(i)]->Setup(mapIndex * length + i);
  }
  // Past the last level the world has ended: the page shows nothing (the
  // end of the world stands there, drawn by the panel).
  const bool pastTheLast = mapIndex * length >= Constants::MAX_LEVEL;
  if (land != nullptr) land->SetEnabled(!pastTheLast);
  if (pastTheLast) {
    for (engine::UiImage* prop : props) {
      if (prop != nullptr) prop->GetNode().SetActive(false);
    }
    return;
  }
  // The land, and its props in places that change from page to page.
  const int landIndex = LandOf(mapIndex);
  if (land != nullptr && !landSprites.empty()) land->SetSprite(landSprites[static_cast<std::size_t>(landIndex)]);
  if (static_cast<std::size_t>(landIndex) < landButtonSprites.size()) {
    for (LevelMap* button : levelMaps) {
      if (button != nullptr && button->openImage != nullptr) {
        button->openImage->SetSprite(landButtonSprites[static_cast<std::size_t>(landIndex)]);
      }
    }
  }
  const std::vector<std::string>* choices = static_cast<std::size_t>(landIndex) < landProps.size()
                                                ? &landProps[static_cast<std::size_t>(landIndex)]
                                                : nullptr;
  for (std::size_t i = 0; i < props.size(); ++i) {
    engine::UiImage* prop = props[i];
    if (prop == nullptr) continue;
    if (choices == nullptr || choices->empty()) {
      prop->GetNode().SetActive(false);
      continue;
    }
    // A fixed shuffle of the page's number: the same page looks the same each time.
    const unsigned mix = static_cast<unsigned>(mapIndex + 1) * 2654435761u + static_cast<unsigned>(i) * 40503u;
    prop->GetNode().SetActive(true);
    prop->SetSprite((*choices)[(mix >> 8) % choices->size()]);
    // Mirrored on alternate draws, so a prop does not always face one way.
    engine::Node& node = prop->GetNode();
    const engine::Vec3 scale = node.LocalScale();
    const float sx = ((mix >> 4) & 1u) != 0u ? -1.0f : 1.0f;
    node.SetLocalScale({sx * (scale.x < 0 ? -scale.x : scale.x), scale.y, scale.z});
  }
}

engine::Vec2 MapInWorld::GetAnchoredPositionLevelMap(int level) {
  if (level < 0 || level >= LevelMapsLength() || levelMaps[static_cast<std::size_t>(level)] == nullptr) return {};
  engine::RectTransform* button = levelMaps[static_cast<std::size_t>(level)]->Rect();
  engine::RectTransform* page = levelMapContainer != nullptr ? levelMapContainer : Rect();
  if (button == nullptr || page == nullptr) return {};
  // The button hangs from a point of its page: measured from the page's centre.
  const engine::UiRect area = page->Rect();
  const engine::Vec2 anchor = button->AnchorMin();
  const engine::Vec2 from{area.x + area.width * anchor.x, area.y + area.height * anchor.y};
  return from + button->AnchoredPosition();
}

}  // namespace game
