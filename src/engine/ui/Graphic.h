#pragma once

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/tween/Fadable.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

class Canvas;
class DrawList;
class RectTransform;

// Something the UI draws in the rectangle of its node's RectTransform (one
// graphic a node), tinted by a colour whose alpha fades. A raycast target
// catches the pointer over its rectangle, even where it is see-through: a
// clear full-screen image is how a popup keeps touches off what lies below.
class Graphic : public Component, public Fadable {
 public:
  Rgba Colour() const { return colour_; }
  void SetColour(Rgba colour);

  float Alpha() const override { return colour_.a; }
  void SetAlpha(float alpha) override;
  const void* TweenTarget() const override { return &GetNode(); }

  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // The rectangle it fills; null (said once in the log) when the node has none.
  RectTransform* Rect() const;
  Canvas* GetCanvas() const;

  // Whether a point in the node's local units catches the pointer: inside
  // the rectangle, unless a graphic says otherwise.
  virtual bool HitTest(Vec2 local) const;

  // Adds what it shows to the list in canvas units; the UiDrawer calls it.
  virtual void Draw(DrawList& list, const UiDrawContext& context) const = 0;

 protected:
  // After the colour (or its alpha) changed.
  virtual void OnColourChanged() {}

 private:
  Rgba colour_{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget_ = true;
  mutable bool warned_ = false;
};

}  // namespace engine
