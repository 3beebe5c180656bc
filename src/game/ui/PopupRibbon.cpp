/*
 * Builds a popup's title band as an image child of the window, with the title as a text child of
 * the band.
 */
#include "game/ui/PopupRibbon.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/UiLayout.h"

namespace game {

engine::UiText& PopupRibbon::Add(engine::Node& window, engine::Vec2 windowSize, const char* sprite,
                                 const std::string& title) {
  // Offsets count from the window's centre: a window 780 high puts the band's middle at 780 / 2 -
  // 10 = 380, just under the top edge.
  engine::Node& band = UiLayout::Centre(window, "Ribbon", {0.0f, windowSize.y / 2 - 10.0f}, {560.0f, 110.0f}).GetNode();
  auto& image = band.AddComponent<engine::UiImage>();
  image.SetSprite(sprite);
  image.SetRaycastTarget(false);
  auto& text =
      UiLayout::Centre(band, "Title", {0.0f, kTextLift}, {400.0f, 70.0f}).GetNode().AddComponent<engine::UiText>();
  text.SetFontSize(50.0f);
  text.SetColour({1.0f, 1.0f, 1.0f, 1.0f});
  text.SetText(title);
  text.SetRaycastTarget(false);
  return text;
}

}  // namespace game
