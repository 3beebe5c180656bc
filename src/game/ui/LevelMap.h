#pragma once

#include <array>
#include <cstddef>

#include "engine/scene/Component.h"

namespace engine {
class Node;
class RectTransform;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// One level button of the world map: its number, its lock and the stars
// earned on it. Pooled with its page: Setup gives it another level.
class LevelMap : public engine::Component {
 public:
  // Set by the layout.
  engine::Node* unlockObject = nullptr;  // shown when the level is open (badge, number, star slots)
  std::array<engine::Node*, 3> stars{};  // the earned star marks
  engine::UiText* levelText = nullptr;
  engine::UiText* levelTextShadow = nullptr;  // the number's drop shadow, under it
  engine::UiImage* openImage = nullptr;       // the open badge, in its land's colour
  float numberFontSize = 46.0f;               // the number's size up to two digits

  // The number's size for a level shown with that many digits: longer
  // numbers are set smaller so that they stay inside the badge's rim.
  float NumberFontSize(std::size_t digits) const;

  int LevelPlay() const { return levelPlay; }
  engine::RectTransform* Rect();
  bool IsUnlocked() const;
  // Star marks shown (0 to 3).
  int StarsShown() const;

  // Stands for `level` (0-based): hidden from 1000 on; open up to the
  // highest unlocked level, with its number (1-based) and its stars.
  void Setup(int level);
  // Opens the level popup for this level; a locked level opens nothing.
  void Click_LevelMap();

 private:
  engine::RectTransform* rect = nullptr;
  int levelPlay = -1;
};

}  // namespace game
