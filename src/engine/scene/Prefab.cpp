/*
 * Creates the named node through the runtime first, then hands it to the builder when one is set.
 */
#include "engine/scene/Prefab.h"

#include "engine/runtime/Runtime.h"

namespace engine {

Node& Prefab::Instantiate(Runtime& runtime, Node* parent) const {
  Node& node = runtime.CreateNode(name_, parent);
  if (build_) build_(node);
  return node;
}

}  // namespace engine
