/*
 * Holds the root nodes and steps the components, with removal done in two stages for both. Destroy
 * only marks a node and queues it; FlushDestroyed later takes the queue one by one through
 * DestroyNow, which tears down, detaches and frees. A component that leaves has its slot in
 * components_ nulled, and DropLeftComponents closes the gaps afterwards, so indices stay valid
 * while StartAndUpdate runs hooks.
 */
#include "engine/scene/SceneTree.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

SceneTree::SceneTree(Runtime& owner, RoutineRunner& routines) : owner_(owner), routines_(routines) {}

SceneTree::~SceneTree() { DestroyAll(); }

Node& SceneTree::CreateNode(std::string name, Node* parent) {
  auto owned = std::make_unique<Node>(*this, std::move(name));
  Node& node = *owned;
  node.parent_ = parent;
  // A node born under a destroyed parent needs no queue entry: Destroy returns early on this flag,
  // and the node goes with the parent.
  node.destroyed_ = parent != nullptr && parent->destroyed_;
  if (parent != nullptr) {
    parent->children_.push_back(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
  return node;
}

void SceneTree::Destroy(Node& node) {
  if (node.destroyed_) return;
  // Always deferred: the caller may be a hook of the very node (a duplicate
  // singleton removing itself at creation) and must not lose it mid-call.
  node.MarkDestroyed();
  destroyQueue_.push_back(&node);
}

void SceneTree::DestroyNow(Node& node) {
  node.MarkDestroyed();
  node.Teardown();
  // Holding ownership here keeps the node alive until the queue is purged below, where IsChildOf
  // still needs it.
  std::unique_ptr<Node> owned = node.Detach();
  // Nodes queued below this one go with it.
  destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                     [&](Node* n) { return n == &node || n->IsChildOf(node); }),
                      destroyQueue_.end());
}

void SceneTree::FlushDestroyed() {
  if (flushing_) return;  // a destruction hook asking again: this loop goes on
  flushing_ = true;
  while (!destroyQueue_.empty()) {
    Node* node = destroyQueue_.front();
    // Taken out before the call, since DestroyNow edits the queue too and hooks may add to it.
    destroyQueue_.erase(destroyQueue_.begin());
    DestroyNow(*node);
  }
  flushing_ = false;
}

void SceneTree::DestroyUnkept() {
  // Copied first because DestroyNow changes roots_, which would break a loop over it.
  std::vector<Node*> leaving;
  for (const auto& n : roots_) {
    if (!n->persistent_) leaving.push_back(n.get());
  }
  for (Node* n : leaving) {
    // A destruction hook may have moved or kept a root that was leaving.
    const bool stillRoot = std::any_of(roots_.begin(), roots_.end(), [n](const auto& r) { return r.get() == n; });
    if (stillRoot && !n->persistent_) DestroyNow(*n);
  }
}

void SceneTree::DestroyAll() {
  while (!roots_.empty()) DestroyNow(*roots_.back());
}

void SceneTree::KeepAcrossLoads(Node& node) {
  Node* root = &node;
  while (root->parent_ != nullptr) root = root->parent_;
  root->persistent_ = true;
}

Node* SceneTree::FindRoot(std::string_view name) const {
  for (const auto& n : roots_) {
    if (!n->destroyed_ && n->name_ == name) return n.get();
  }
  return nullptr;
}

void SceneTree::Register(Component& c) { components_.push_back(&c); }

void SceneTree::Unregister(Component& c) {
  auto it = std::find(components_.begin(), components_.end(), &c);
  if (it != components_.end()) {
    *it = nullptr;
    componentsDirty_ = true;
  }
}

void SceneTree::StartAndUpdate() {
  // Indices, not iterators: a hook that adds a component may make the vector reallocate.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c != nullptr && c->live_ && !c->started_ && !c->node_->IsDestroyed()) {
      c->started_ = true;
      c->OnStart();
    }
  }
  // A second pass, so the starts come before the first update; a component started above can
  // update this same frame.
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c != nullptr && c->live_ && c->started_ && !c->node_->IsDestroyed()) c->OnUpdate();
  }
}

void SceneTree::DropLeftComponents() {
  if (!componentsDirty_) return;
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  componentsDirty_ = false;
}

}  // namespace engine
