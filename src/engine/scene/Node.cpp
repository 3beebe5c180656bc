#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vec2 Rotate(Vec2 p, float degrees) {
  if (degrees == 0.0f) return p;
  const float r = degrees * kDegToRad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

float SafeInverse(float v) { return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v; }

}  // namespace

Node::Node(SceneTree& tree, std::string name) : tree_(tree), name_(std::move(name)) {}

Node::~Node() {
  // A component added after its node's teardown (from a destruction hook)
  // never went through it; it must not stay known to the frame loop.
  for (auto& c : components_) {
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    tree_.Routines().StopAll(c.get());
    tree_.Routines().CancelInvoke(c.get());
    tree_.Unregister(*c);
  }
}

Node* Node::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : children_) {
    if (child->destroyed_ || child->name_ != head) continue;
    if (slash == std::string_view::npos) return child.get();
    if (Node* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

const Node& Node::Root() const {
  const Node* n = this;
  while (n->parent_ != nullptr) n = n->parent_;
  return *n;
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* n = parent_; n != nullptr; n = n->parent_) {
    if (n == &ancestor) return true;
  }
  return false;
}

std::size_t Node::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : tree_.roots_;
  const auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  return static_cast<std::size_t>(it - list.begin());
}

void Node::SetSiblingIndex(std::size_t index) {
  auto& list = parent_ ? parent_->children_ : tree_.roots_;
  const std::size_t from = SiblingIndex();
  if (from >= list.size()) return;
  const std::size_t to = std::min(index, list.size() - 1);
  if (from == to) return;
  std::unique_ptr<Node> self = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

std::unique_ptr<Node> Node::Detach() {
  auto& list = parent_ ? parent_->children_ : tree_.roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return self;
}

void Node::SetParent(Node* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
    Log::Warning("Scene", "cannot put \"" + name_ + "\" under \"" + parent->name_ + "\": itself or its own descendant");
    return;
  }
  // A destroyed node would escape its teardown, or a live one be freed with a
  // destroyed parent.
  if (destroyed_ || (parent != nullptr && parent->destroyed_)) {
    Log::Warning("Scene", "cannot move \"" + name_ + "\": it or its new parent is being destroyed");
    return;
  }

  const bool wasKept = Root().persistent_;
  const bool wasActive = ActiveInHierarchy();
  const Vec3 worldPos = Position();
  const float worldRot = Rotation();
  const Vec3 worldScale = LossyScale();

  std::unique_ptr<Node> self = Detach();
  // Only roots carry the flag; a node leaving a kept tree for the root level
  // stays kept, one moving into another tree goes the way of that tree.
  persistent_ = parent == nullptr && wasKept;
  parent_ = parent;
  if (parent != nullptr) {
    parent->children_.push_back(std::move(self));
  } else {
    tree_.roots_.push_back(std::move(self));
  }

  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = parent != nullptr ? parent->LossyScale() : Vec3::One();
    localScale_ = {worldScale.x * SafeInverse(ps.x), worldScale.y * SafeInverse(ps.y),
                   worldScale.z * SafeInverse(ps.z)};
  }
  const bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive) PropagateActivation(nowActive);
}

Vec2 Node::LocalToParent(Vec2 p) const {
  const Vec2 scaled{p.x * localScale_.x, p.y * localScale_.y};
  return Rotate(scaled, localRotation_) + localPosition_.XY();
}

Vec2 Node::ParentToLocal(Vec2 p) const {
  const Vec2 unrotated = Rotate(p - localPosition_.XY(), -localRotation_);
  return {unrotated.x * SafeInverse(localScale_.x), unrotated.y * SafeInverse(localScale_.y)};
}

Vec2 Node::TransformPoint(Vec2 local) const {
  Vec2 p = LocalToParent(local);
  for (const Node* n = parent_; n != nullptr; n = n->parent_) p = n->LocalToParent(p);
  return p;
}

Vec2 Node::InverseTransformPoint(Vec2 world) const {
  const Vec2 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
  return ParentToLocal(inParent);
}

Vec3 Node::Position() const {
  const Vec2 xy = parent_ != nullptr ? parent_->TransformPoint(localPosition_.XY()) : localPosition_.XY();
  float z = localPosition_.z;
  for (const Node* n = parent_; n != nullptr; n = n->parent_) z += n->localPosition_.z;
  return {xy, z};
}

void Node::SetPosition(Vec3 world) {
  if (parent_ == nullptr) {
    localPosition_ = world;
    return;
  }
  const Vec3 parentPos = parent_->Position();
  localPosition_ = {parent_->InverseTransformPoint(world.XY()), world.z - parentPos.z};
}

float Node::Rotation() const {
  float r = localRotation_;
  for (const Node* n = parent_; n != nullptr; n = n->parent_) r += n->localRotation_;
  return r;
}

void Node::SetRotation(float worldDegrees) {
  localRotation_ = worldDegrees - (parent_ != nullptr ? parent_->Rotation() : 0.0f);
}

Vec3 Node::LossyScale() const {
  Vec3 s = localScale_;
  for (const Node* n = parent_; n != nullptr; n = n->parent_) {
    s = {s.x * n->localScale_.x, s.y * n->localScale_.y, s.z * n->localScale_.z};
  }
  return s;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n != nullptr; n = n->parent_) {
    if (!n->activeSelf_) return false;
  }
  return true;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool parentActive = parent_ == nullptr || parent_->ActiveInHierarchy();
  activeSelf_ = active;
  if (parentActive && !destroyed_) PropagateActivation(active);
}

void Node::PropagateActivation(bool active) {
  // Index loops: a hook may add components or children. A hook may also
  // flip the node back; the propagation that did so has then done the rest.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (ActiveInHierarchy() != active || (active && destroyed_)) return;
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    if (active) {
      c.Create();
      if (ActiveInHierarchy() && !destroyed_) c.Enable();
    } else {
      c.Disable();
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (ActiveInHierarchy() != active || (active && destroyed_)) return;
    // An inactive child keeps its subtree as it was.
    if (children_[i]->activeSelf_) children_[i]->PropagateActivation(active);
  }
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.node_ = this;
  components_.push_back(std::move(component));
  tree_.Register(c);
  if (!ActiveInHierarchy() || destroyed_) return;
  c.Create();
  if (ActiveInHierarchy() && !destroyed_) c.Enable();
}

void Node::MarkDestroyed() {
  // A node under a destroyed one is made destroyed, so a marked node's
  // subtree is marked already.
  if (destroyed_) return;
  destroyed_ = true;
  // From now on nothing of this node runs: a routine waiting for this very
  // frame must not wake to a node on its way out.
  for (auto& c : components_) {
    tree_.Routines().StopAll(c.get());
    tree_.Routines().CancelInvoke(c.get());
  }
  for (auto& child : children_) child->MarkDestroyed();
}

void Node::Teardown() {
  // Index loops: destruction hooks may add children or components.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Teardown();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    c->Disable();
    if (c->created_) c->OnDestroy();
    c->destroyed_ = true;
    tree_.Routines().StopAll(c);
    tree_.Routines().CancelInvoke(c);
    tree_.Unregister(*c);
  }
  tree_.TornDown(*this);
}

}  // namespace engine
