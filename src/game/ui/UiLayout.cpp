/*
 * Creates named rectangles and anchors them to their parent.
 */
#include "game/ui/UiLayout.h"

#include "engine/ui/RectTransform.h"

namespace game {

engine::RectTransform& UiLayout::Stretch(engine::Node& parent, const char* name) {
  engine::RectTransform& rect = engine::RectTransform::Create(parent, name);
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // The size delta is added to the space between the anchors, so zero here matches the parent's
  // size exactly.
  rect.SetSizeDelta({0.0f, 0.0f});
  return rect;
}

engine::RectTransform& UiLayout::Hang(engine::Node& parent, const char* name, engine::Vec2 anchor, engine::Vec2 at,
                                      engine::Vec2 size) {
  engine::RectTransform& rect = engine::RectTransform::Create(parent, name);
  // With both anchors on one point, the size delta is the whole size, whatever the parent's.
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition(at);
  rect.SetSizeDelta(size);
  return rect;
}

engine::RectTransform& UiLayout::Centre(engine::Node& parent, const char* name, engine::Vec2 at, engine::Vec2 size) {
  return Hang(parent, name, {0.5f, 0.5f}, at, size);
}

}  // namespace game
