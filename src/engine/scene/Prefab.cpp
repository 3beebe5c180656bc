/*
 * Creates the node in the tree before build_ runs, so the builder gets one already under its
 * parent.
 */
#include "engine/scene/Prefab.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"

namespace engine {

Node& Prefab::Instantiate(SceneTree& tree, Node* parent) const {
  Node& node = tree.CreateNode(name_, parent);
  if (build_) build_(node);
  return node;
}

}  // namespace engine
