/*
 * Lays out a node from its parent's rectangle, anchors, pivot and size delta, and converts the
 * result to canvas, screen and world space. Rect and ParentRect call each other up the tree until
 * they meet a canvas or a parent with neither component. Layout is lazy: Place writes the node's
 * local position, and LocalPose calls it for each node on the way to the canvas, so asking for a
 * canvas position also brings those nodes up to date. Place also records where it put the node,
 * which lets AnchoredPosition notice moves made directly on the node.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// A node's local units -> its canvas's units; the identity at the canvas
// node itself (and above the tree's root).
Affine2 ChainToCanvas(const Node* node) {
  Affine2 chain{};
  for (const Node* n = node; n != nullptr && n->GetComponent<Canvas>() == nullptr; n = n->Parent()) {
    // Each ancestor goes on the left, so a point passes through the node's own pose first and the
    // outermost one last.
    chain = RectTransform::LocalPose(*n) * chain;
  }
  return chain;
}

// All four corners are needed, as rotation can make any of them the extreme: a 100 x 100 square
// turned by 45 degrees has bounds about 141 wide.
UiRect Bounds(const Affine2& map, const UiRect& r) {
  const Vec2 corners[4] = {map.Apply(r.Min()), map.Apply({r.XMax(), r.YMin()}), map.Apply(r.Max()),
                           map.Apply({r.XMin(), r.YMax()})};
  Vec2 lo = corners[0];
  Vec2 hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

RectTransform& RectTransform::Create(Node& parent, std::string name) {
  Node& node = parent.GetRuntime().CreateNode(std::move(name), &parent);
  return node.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const Node& node) { return node.GetComponent<RectTransform>(); }

void RectTransform::OnCreate() {
  if (RectTransform::Of(GetNode()) != this) {
    Log::Error("Ui", "\"" + GetNode().Name() + "\" has a second RectTransform: the first one lays it out");
  }
}

bool RectTransform::OnCanvasNode() const { return GetNode().GetComponent<Canvas>() != nullptr; }

UiRect RectTransform::ParentRect() const {
  const Node* parent = GetNode().Parent();
  if (parent == nullptr) return {};
  if (const Canvas* canvas = parent->GetComponent<Canvas>()) return canvas->Rect();
  if (const RectTransform* rect = RectTransform::Of(*parent)) return rect->Rect();
  return {};
}

UiRect RectTransform::Rect() const {
  if (const Canvas* canvas = GetNode().GetComponent<Canvas>()) return canvas->Rect();
  const Vec2 parent = ParentRect().Size();
  // Under a 720 wide parent, anchors 0 and 1 with a size delta of -40 give 680; equal anchors
  // leave just the size delta.
  const float w = parent.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  const float h = parent.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  // The origin is the pivot: 680 wide with pivot 0.5 starts at -340.
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vec2 RectTransform::Reference() const {
  const UiRect parent = ParentRect();
  // The pivot picks the spot between the anchors: with the parent from -360 to 360, anchors 0 and
  // 1 and pivot 0.5 give 0.
  return {parent.x + parent.width * Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
          parent.y + parent.height * Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

Vec2 RectTransform::AnchoredPosition() const {
  if (OnCanvasNode()) return {};
  const Node& node = GetNode();
  const Vec2 local = node.LocalPosition().XY();
  if (!placed_ || local == placedAt_) return anchoredPosition_;
  // Moved since it was placed: where it is now counts. Moved by a change of
  // parent, it is measured in the new parent.
  const Vec2 base = placedParent_ == node.Parent() ? placedReference_ : Reference();
  // Under the same parent the old reference is used, so a parent resized since then doesn't
  // distort the offset. Placed at reference -640 with offset 200, the node sat at -440; moved to
  // -400, its offset is 240.
  return local - base;
}

void RectTransform::Place() const {
  if (OnCanvasNode()) return;
  // Takes in any outside move first; otherwise the placement below would undo it.
  anchoredPosition_ = AnchoredPosition();
  Node& node = GetNode();
  const Vec2 reference = Reference();
  const Vec2 at = reference + anchoredPosition_;
  const Vec3 local = node.LocalPosition();
  // The node's z is kept, and a node already in position isn't written to.
  if (local.XY() != at) node.SetLocalPosition({at, local.z});
  placed_ = true;
  placedAt_ = at;
  placedReference_ = reference;
  placedParent_ = node.Parent();
}

void RectTransform::Change() {
  // Must run before a layout field changes, while the offset can still be read against the old
  // layout. With placed_ cleared, Place then keeps that offset.
  anchoredPosition_ = AnchoredPosition();
  placed_ = false;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  anchoredPosition_ = position;
  // Without this, a node moved from outside would have its current position read back over the new
  // value.
  placed_ = false;
  Place();
}

void RectTransform::SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Change();
  anchorMin_ = min;
  anchorMax_ = max;
  Place();
}

void RectTransform::SetPivot(Vec2 pivot) {
  Change();
  pivot_ = pivot;
  Place();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
  Change();
  sizeDelta_ = sizeDelta;
  Place();
}

void RectTransform::SetSize(Vec2 size) {
  const Vec2 parent = ParentRect().Size();
  // Rect's formula solved for the size delta: 300 wide under a 720 parent with anchors 0 and 1
  // needs -420. Such a size still follows later changes of the parent.
  SetSizeDelta({size.x - parent.x * (anchorMax_.x - anchorMin_.x), size.y - parent.y * (anchorMax_.y - anchorMin_.y)});
}

Canvas* RectTransform::GetCanvas() const { return Canvas::Of(GetNode()); }

Affine2 RectTransform::LocalToCanvas() const { return ChainToCanvas(&GetNode()); }

Affine2 RectTransform::LocalPose(const Node& node) {
  // Placed before the position is read, so the pose fits the parent's present rectangle.
  if (const RectTransform* rect = RectTransform::Of(node)) rect->Place();
  const Vec3 p = node.LocalPosition();
  const Vec3 s = node.LocalScale();
  return Affine2::FromPose(p.x, p.y, node.LocalRotation(), s.x, s.y);
}

Vec2 RectTransform::CanvasPosition() const { return LocalToCanvas().Translation(); }

void RectTransform::SetCanvasPosition(Vec2 position) {
  if (OnCanvasNode()) return;
  const Affine2 parentToCanvas = ChainToCanvas(GetNode().Parent());
  // Canvas units are taken back to the parent's local units, the space in which the reference and
  // the node's position are measured.
  const Vec2 local = parentToCanvas.Inverse().Apply(position);
  SetAnchoredPosition(local - Reference());
}

UiRect RectTransform::CanvasRect() const { return Bounds(LocalToCanvas(), Rect()); }

Vec2 RectTransform::CanvasCentre() const { return LocalToCanvas().Apply(Rect().Centre()); }

UiRect RectTransform::ScreenRect() const {
  const UiRect r = CanvasRect();
  const Canvas* canvas = GetCanvas();
  if (canvas == nullptr) return r;
  // Canvas y points up and screen y down, so YMax becomes the top edge. On a 1080 x 2400 screen a
  // centred 300 x 120 rectangle gives (315, 1110) and 450 x 180.
  const Vec2 topLeft = canvas->CanvasToScreen({r.XMin(), r.YMax()});
  const float scale = canvas->ScaleFactor();
  return {topLeft.x, topLeft.y, r.width * scale, r.height * scale};
}

Vec2 RectTransform::ScreenCentre() const {
  const Canvas* canvas = GetCanvas();
  // Without a canvas the units of the topmost node are passed on unconverted, as in the world
  // conversions below.
  return canvas != nullptr ? canvas->CanvasToScreen(CanvasCentre()) : CanvasCentre();
}

Vec3 RectTransform::WorldPosition(const Camera* camera) const {
  const Canvas* canvas = GetCanvas();
  return canvas != nullptr ? canvas->CanvasToWorld(CanvasPosition(), camera) : Vec3{CanvasPosition(), 0.0f};
}

void RectTransform::SetWorldPosition(Vec3 position, const Camera* camera) {
  const Canvas* canvas = GetCanvas();
  SetCanvasPosition(canvas != nullptr ? canvas->WorldToCanvas(position, camera) : position.XY());
}

Vec3 RectTransform::WorldCentre(const Camera* camera) const {
  const Canvas* canvas = GetCanvas();
  return canvas != nullptr ? canvas->CanvasToWorld(CanvasCentre(), camera) : Vec3{CanvasCentre(), 0.0f};
}

}  // namespace engine
