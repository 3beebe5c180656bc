#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class UiImage;
}  // namespace engine

namespace game {

class LevelMap;

// One pooled page of the world map: its land and the buttons of its levels.
// As the map scrolls, a page is moved and set up for another stretch of
// levels, so the map has only as many pages as fit the view.
class MapInWorld : public engine::Component {
 public:
  // Set by the layout.
  engine::RectTransform* levelMapContainer = nullptr;  // holds the buttons; moves with the page
  std::vector<LevelMap*> levelMaps;
  engine::UiImage* land = nullptr;      // the page's picture
  std::vector<engine::UiImage*> props;  // a few things about the land, placed by the page
  // The lands, each for a run of pages, and the props each may show.
  std::vector<std::string> landSprites;
  std::vector<std::vector<std::string>> landProps;
  std::vector<std::string> landButtonSprites;  // the open badge of each land
  int pagesPerLand = 12;

  engine::RectTransform* Rect();
  int LevelMapsLength() const { return static_cast<int>(levelMaps.size()); }
  int MapIndex() const { return mapIndex_; }
  // The land of a page (0-based).
  int LandOf(int mapIndex) const;

  // Stands for page mapIndex (0-based), named "Map {mapIndex + 1}", with the
  // page and its buttons at anchoredPosition; button i for level
  // mapIndex x the buttons a page + i. A page past the last level shows
  // neither its land nor its props.
  void Setup(int mapIndex, engine::Vec2 anchoredPosition);
  // Where button `level` of the page sits, from the page's centre; (0, 0)
  // for a button the page does not have.
  engine::Vec2 GetAnchoredPositionLevelMap(int level);

 private:
  engine::RectTransform* rect = nullptr;
  int mapIndex_ = -1;
};

}  // namespace game
