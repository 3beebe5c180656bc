#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Node;
class RoutineRunner;
class Runtime;

// The scene objects of one runtime: the root nodes with their subtrees, the
// components the frame loop runs, and destruction deferred to a safe moment.
// The Runtime owns it, steps it and tells it when that moment is; the tree
// knows its owner only by name, so nodes can hand out their runtime.
class SceneTree {
 public:
  SceneTree(Runtime& owner, RoutineRunner& routines);
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  Runtime& Owner() const { return owner_; }
  RoutineRunner& Routines() const { return routines_; }

  // A node made under a destroyed parent is destroyed with it.
  Node& CreateNode(std::string name, Node* parent = nullptr);
  // The node and its subtree go at the frame's end; IsDestroyed() is
  // true from now on, and their routines and calls are stopped at once.
  void Destroy(Node& node);
  // Keeps a root node (or the root above it) across scene loads.
  void KeepAcrossLoads(Node& node);
  // A live root node by name.
  Node* FindRoot(std::string_view name) const;
  std::size_t RootCount() const { return roots_.size(); }
  // Root node i, in creation order.
  Node& Root(std::size_t i) const { return *roots_[i]; }

 private:
  friend class Node;
  // The Runtime alone knows when a frame or a load is under way, so it alone
  // decides when these run.
  friend class Runtime;

  // Called for each node as it is torn down: what drives nodes (the tweens)
  // lets go of it.
  void SetOnTeardown(std::function<void(const Node&)> onTeardown) { onTeardown_ = std::move(onTeardown); }
  // Carries out the pending destructions.
  void FlushDestroyed();
  // Destroys every root not kept across loads, at once.
  void DestroyUnkept();
  // Destroys every node, at once.
  void DestroyAll();
  // The components' part of a frame: first the starts of those that have not
  // started, then the updates, in creation order. Components added during it
  // wait for the next frame, and those of nodes asked to be destroyed neither
  // start nor update.
  void StartAndUpdate();
  // Forgets the components that left during the frame.
  void DropLeftComponents();

  void DestroyNow(Node& node);
  void TornDown(const Node& node) {
    if (onTeardown_) onTeardown_(node);
  }
  void Register(Component& c);
  void Unregister(Component& c);

  Runtime& owner_;
  RoutineRunner& routines_;
  std::function<void(const Node&)> onTeardown_;
  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<Component*> components_;  // creation order; null where one left
  bool componentsDirty_ = false;
  std::vector<Node*> destroyQueue_;
  bool flushing_ = false;
};

}  // namespace engine
