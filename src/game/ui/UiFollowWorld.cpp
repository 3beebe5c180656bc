/*
 * Moves a rectangle to its target's canvas position at start and on every update; when the target,
 * rectangle or canvas is absent, it stays where it was.
 */
#include "game/ui/UiFollowWorld.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UiFollowWorld::Follow() {
  engine::RectTransform* rect = engine::RectTransform::Of(GetNode());
  const engine::Canvas* canvas = engine::Canvas::Of(GetNode());
  if (target == nullptr || rect == nullptr || canvas == nullptr) return;
  rect->SetAnchoredPosition(canvas->WorldToCanvas(target->Position()));
}

}  // namespace game
