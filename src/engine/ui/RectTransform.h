#pragma once

#include <string>

#include "engine/anim/Affine2.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnchoredRect.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Camera;
class Canvas;
class Node;

// The rectangle of a UI node, placed in its parent's rectangle by anchors:
//
//   anchorMin, anchorMax  points of the parent's rectangle, 0..1 each way
//                         (equal: the rectangle hangs from one point; apart:
//                         it stretches with the parent between them)
//   sizeDelta             the size beyond what the anchors span (the size
//                         itself when the anchors are equal)
//   pivot                 the point of the rectangle, 0..1, that sits at the
//                         node's origin: it is what moves, turns and scales
//   anchoredPosition      where the pivot is, from the anchors' point
//
// Sizes follow the parent's rectangle, up to the Canvas's, which is the
// screen. The node's local position is kept where these say: it is set from
// them whenever the UI reads positions, and a node moved directly (by a move
// tween, say) keeps its new place, which becomes its anchored position.
// Node rotation and scale apply as usual, about the pivot.
class RectTransform : public Component, public AnchoredRect {
 public:
  // A new node under parent with a RectTransform: the usual way to add UI.
  static RectTransform& Create(Node& parent, std::string name);
  static RectTransform* Of(const Node& node);

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  // Each keeps the anchored position, so the rectangle may move.
  void SetAnchorMin(Vec2 anchor);
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);
  void SetSizeDelta(Vec2 sizeDelta);

  Vec2 AnchoredPosition() const override;
  void SetAnchoredPosition(Vec2 position) override;
  const void* TweenTarget() const override { return &GetNode(); }

  // In the node's own units, the pivot at the origin.
  UiRect Rect() const;
  Vec2 Size() const { return Rect().Size(); }
  // Sets sizeDelta so that, with the anchors as they are, the size is this.
  void SetSize(Vec2 size);

  Canvas* GetCanvas() const;
  // The node's local units -> canvas units, the nodes above placed first.
  // Without a canvas above, the units of the tree's root.
  Affine2 LocalToCanvas() const;
  // The pivot and the rectangle in canvas units (the rectangle's bounding
  // box when the node is turned).
  Vec2 CanvasPosition() const;
  void SetCanvasPosition(Vec2 position);
  UiRect CanvasRect() const;
  Vec2 CanvasCentre() const;
  // The same on the screen, in pixels with y down (x, y the top-left corner).
  UiRect ScreenRect() const;
  Vec2 ScreenCentre() const;
  // The same in the world, through a camera (the main one when null).
  Vec3 WorldPosition(const Camera* camera = nullptr) const;
  void SetWorldPosition(Vec3 position, const Camera* camera = nullptr);
  Vec3 WorldCentre(const Camera* camera = nullptr) const;

  // Puts the node's local position where the layout says.
  void Place() const;
  // A node's place in its parent's units (placing it first when it has a
  // RectTransform): what the UI chains from the canvas down.
  static Affine2 LocalPose(const Node& node);

 protected:
  void OnCreate() override;

 private:
  bool OnCanvasNode() const;
  UiRect ParentRect() const;
  // The parent's point the anchored position is measured from.
  Vec2 Reference() const;
  // Takes over a direct move of the node before the layout changes.
  void Change();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100.0f, 100.0f};
  // The anchored position as last placed; the node's position is the truth
  // when it has been moved since (see AnchoredPosition).
  mutable Vec2 anchoredPosition_{};
  mutable bool placed_ = false;
  mutable Vec2 placedAt_{};
  mutable Vec2 placedReference_{};
  mutable const Node* placedParent_ = nullptr;
};

}  // namespace engine
