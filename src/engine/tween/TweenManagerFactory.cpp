/*
 * Turns each request for a tween into a filled pool slot and a handle to it. Acquire supplies the
 * slot; the end value goes into its hot part, while waypoints and value callables go into its cold
 * part. No current value is read from the driven object here, since that happens when the tween
 * first plays, so a tween made now and started later begins from wherever the object is then.
 * Callers can still adjust the tween through the returned handle, because its first step comes in
 * a later frame.
 */
#include <algorithm>
#include <utility>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

// The factory calls: each one takes a slot and says what it drives.

namespace engine {

using tween_slot::Access;
using tween_slot::Store;

// Bits of axes choose what is written back: 1 for x, 2 for y, 4 for z, so 7 drives all three. The
// other components of to are mere filler: MoveY passes {0, y, 0} with axes 2, and the node keeps
// its own x and z. That lets an x tween and a y tween run on one node together.
Tween TweenManager::MakeNode(Kind kind, Node& node, Vec3 to, std::uint8_t axes, float duration) {
  const std::uint32_t i = Acquire(kind, &node, &node, duration);
  Hot& h = hot(i);
  Store(h.to, to);
  h.axes = axes;
  return HandleOf(i);
}

Tween TweenManager::Move(Node& node, Vec3 to, float duration) {
  return MakeNode(Kind::Position, node, to, 7, duration);
}

Tween TweenManager::MoveX(Node& node, float x, float duration) {
  return MakeNode(Kind::Position, node, {x, 0.0f, 0.0f}, 1, duration);
}

Tween TweenManager::MoveY(Node& node, float y, float duration) {
  return MakeNode(Kind::Position, node, {0.0f, y, 0.0f}, 2, duration);
}

Tween TweenManager::MoveLocal(Node& node, Vec3 to, float duration) {
  return MakeNode(Kind::LocalPosition, node, to, 7, duration);
}

Tween TweenManager::MoveLocalX(Node& node, float x, float duration) {
  return MakeNode(Kind::LocalPosition, node, {x, 0.0f, 0.0f}, 1, duration);
}

Tween TweenManager::MoveLocalY(Node& node, float y, float duration) {
  return MakeNode(Kind::LocalPosition, node, {0.0f, y, 0.0f}, 2, duration);
}

Tween TweenManager::Scale(Node& node, Vec3 to, float duration) { return MakeNode(Kind::Scale, node, to, 7, duration); }

Tween TweenManager::Scale(Node& node, float to, float duration) {
  return MakeNode(Kind::Scale, node, {to, to, to}, 7, duration);
}

Tween TweenManager::ScaleX(Node& node, float x, float duration) {
  return MakeNode(Kind::Scale, node, {x, 0.0f, 0.0f}, 1, duration);
}

Tween TweenManager::ScaleY(Node& node, float y, float duration) {
  return MakeNode(Kind::Scale, node, {0.0f, y, 0.0f}, 2, duration);
}

// The angle travels in the first component, the only one that rotation kinds read and write.
Tween TweenManager::Rotate(Node& node, float degrees, float duration) {
  return MakeNode(Kind::Rotation, node, {degrees, 0.0f, 0.0f}, 1, duration);
}

Tween TweenManager::RotateLocal(Node& node, float degrees, float duration) {
  return MakeNode(Kind::LocalRotation, node, {degrees, 0.0f, 0.0f}, 1, duration);
}

// The waypoints are copied into the slot, so the caller's span need only last for this call. The
// curve itself is built at the start, when the node's position is known.
Tween TweenManager::MakePath(Kind kind, Node& node, std::span<const Vec3> waypoints, float duration,
                             PathOptions options) {
  const std::uint32_t i = Acquire(kind, &node, &node, duration);
  Cold& c = cold(i);
  c.waypoints.assign(waypoints.begin(), waypoints.end());
  c.pathOptions = options;
  return HandleOf(i);
}

Tween TweenManager::Path(Node& node, std::span<const Vec3> waypoints, float duration, PathOptions options) {
  return MakePath(Kind::Path, node, waypoints, duration, options);
}

Tween TweenManager::Path(Node& node, std::initializer_list<Vec3> waypoints, float duration, PathOptions options) {
  return MakePath(Kind::Path, node, std::span<const Vec3>(waypoints.begin(), waypoints.size()), duration, options);
}

Tween TweenManager::LocalPath(Node& node, std::span<const Vec3> waypoints, float duration, PathOptions options) {
  return MakePath(Kind::LocalPath, node, waypoints, duration, options);
}

Tween TweenManager::LocalPath(Node& node, std::initializer_list<Vec3> waypoints, float duration, PathOptions options) {
  return MakePath(Kind::LocalPath, node, std::span<const Vec3>(waypoints.begin(), waypoints.size()), duration, options);
}

// Value tweens begin with no object and no target, so KillTarget cannot find them until SetTarget
// gives them one. The count must not exceed the four components a slot holds.
std::uint32_t TweenManager::AcquireValue(const float* to, int count, float duration) {
  const std::uint32_t i = Acquire(Kind::Value, nullptr, nullptr, duration);
  std::copy(to, to + count, hot(i).to);
  return i;
}

Tween TweenManager::To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  const float v[1] = {to};
  const std::uint32_t i = AcquireValue(v, 1, duration);
  // The type of Access stored here later decides how many components are read from the getter and
  // handed to the setter.
  cold(i).access = Access<float>{std::move(get), std::move(set)};
  return HandleOf(i);
}

Tween TweenManager::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration) {
  const float v[2] = {to.x, to.y};
  const std::uint32_t i = AcquireValue(v, 2, duration);
  cold(i).access = Access<Vec2>{std::move(get), std::move(set)};
  return HandleOf(i);
}

Tween TweenManager::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
  const float v[3] = {to.x, to.y, to.z};
  const std::uint32_t i = AcquireValue(v, 3, duration);
  cold(i).access = Access<Vec3>{std::move(get), std::move(set)};
  return HandleOf(i);
}

Tween TweenManager::To(std::function<Rgba()> get, std::function<void(Rgba)> set, Rgba to, float duration) {
  const float v[4] = {to.r, to.g, to.b, to.a};
  const std::uint32_t i = AcquireValue(v, 4, duration);
  cold(i).access = Access<Rgba>{std::move(get), std::move(set)};
  return HandleOf(i);
}

Tween TweenManager::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  const float v[1] = {to};
  const std::uint32_t i = AcquireValue(v, 1, duration);
  cold(i).access = Access<float>{nullptr, std::move(onValue)};
  Hot& h = hot(i);
  h.from[0] = from;
  // With this flag the start keeps from[0] as given instead of asking a getter, which is empty
  // here.
  h.flags |= kFixedFrom;
  return HandleOf(i);
}

Tween TweenManager::Fade(Fadable& object, float alpha, float duration) {
  // The pointer goes through void* as a Fadable and is cast back to exactly that type later. The
  // target is a separate pointer, used for finding the tween and not for driving it.
  const std::uint32_t i = Acquire(Kind::Alpha, static_cast<void*>(&object), object.TweenTarget(), duration);
  hot(i).to[0] = alpha;
  return HandleOf(i);
}

Tween TweenManager::MoveAnchored(AnchoredRect& rect, Vec2 to, float duration) {
  const std::uint32_t i = Acquire(Kind::Anchored, static_cast<void*>(&rect), rect.TweenTarget(), duration);
  Store(hot(i).to, to);
  hot(i).axes = 3;
  return HandleOf(i);
}

Tween TweenManager::MoveAnchoredX(AnchoredRect& rect, float x, float duration) {
  Tween t = MoveAnchored(rect, {x, 0.0f}, duration);
  // Narrowing the mask afterwards works because the new tween has not been applied yet.
  hot(t.index_).axes = 1;
  return t;
}

Tween TweenManager::MoveAnchoredY(AnchoredRect& rect, float y, float duration) {
  Tween t = MoveAnchored(rect, {0.0f, y}, duration);
  hot(t.index_).axes = 2;
  return t;
}

Sequence TweenManager::CreateSequence() {
  const std::uint32_t i = Acquire(Kind::Sequence, nullptr, nullptr, 0.0f);
  // The ease bends the whole timeline, so anything but Linear would shift the children away from
  // the times they were placed at.
  hot(i).ease = Ease::Linear;
  return Sequence(HandleOf(i));
}

}  // namespace engine
