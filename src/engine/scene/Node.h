#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneTree.h"

namespace engine {

// A scene object: a transform in a parent/child tree, an active flag and
// components. Positions are world units; rotation is degrees about z.
// Nodes are made by SceneTree::CreateNode and freed by SceneTree::Destroy
// (which the Runtime offers too).
class Node {
 public:
  Node(SceneTree& tree, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // The runtime the node lives in, for game code that wants the clock, the
  // tweens and the rest; its tree, for what only needs nodes.
  Runtime& GetRuntime() const { return tree_.Owner(); }
  SceneTree& Tree() const { return tree_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // ---- hierarchy
  Node* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  Node& Child(std::size_t i) const { return *children_[i]; }
  // Place among its parent's children (or the roots): later ones draw in
  // front in the UI.
  std::size_t SiblingIndex() const;
  // Moves it to that place (clamped to the last), the others keeping their order.
  void SetSiblingIndex(std::size_t index);
  // A direct child by name, or a path of names joined by '/'. Inactive nodes
  // are found; nodes asked to be destroyed are not.
  Node* Find(std::string_view path) const;
  // Moves this node under parent (nullptr: a root). With keepWorld the node
  // stays where it is on screen; otherwise its local values are kept. A node
  // cannot go under itself or its own descendant, and destroyed nodes do not
  // move: both are refused with a log line. A node taken out of a tree kept
  // across loads to the root level stays kept.
  void SetParent(Node* parent, bool keepWorld = true);
  bool IsChildOf(const Node& ancestor) const;

  // ---- transform
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  // World scale as the product of the chain (exact without rotation and shear).
  Vec3 LossyScale() const;

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  // ---- activity
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  // Destroy has been asked for; the node goes at the end of the frame.
  bool IsDestroyed() const { return destroyed_; }

  // ---- components
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (auto* t = child->GetComponentInChildren<T>()) return t;
    }
    return nullptr;
  }

 private:
  friend class SceneTree;

  void Attach(std::unique_ptr<Component> component);
  void PropagateActivation(bool active);
  void MarkDestroyed();
  void Teardown();
  const Node& Root() const;
  Vec2 LocalToParent(Vec2 p) const;
  Vec2 ParentToLocal(Vec2 p) const;
  std::unique_ptr<Node> Detach();

  SceneTree& tree_;
  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{};
  float localRotation_ = 0.0f;
  Vec3 localScale_{1.0f, 1.0f, 1.0f};
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool persistent_ = false;
};

}  // namespace engine
