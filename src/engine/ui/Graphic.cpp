/*
 * Holds what drawn UI elements share: tint changes that notify the subclass, and lookup of the
 * rectangle that bounds drawing and hits.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace engine {

void Graphic::SetColour(Rgba colour) {
  // Setting the same colour again stops here, so a mesh isn't rebuilt for nothing.
  if (colour == colour_) return;
  colour_ = colour;
  OnColourChanged();
}

void Graphic::SetAlpha(float alpha) { SetColour(colour_.WithAlpha(alpha)); }

RectTransform* Graphic::Rect() const {
  RectTransform* rect = RectTransform::Of(GetNode());
  // Rect is asked for repeatedly; the flag keeps this to one line per graphic.
  if (rect == nullptr && !warned_) {
    warned_ = true;
    Log::Warning("Ui", "graphic on \"" + GetNode().Name() + "\" has no RectTransform: not drawn, never hit");
  }
  return rect;
}

Canvas* Graphic::GetCanvas() const { return Canvas::Of(GetNode()); }

bool Graphic::HitTest(Vec2 local) const {
  const RectTransform* rect = Rect();
  return rect != nullptr && rect->Rect().Contains(local);
}

}  // namespace engine
