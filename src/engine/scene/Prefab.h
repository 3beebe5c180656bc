#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class Node;
class SceneTree;

// A template of scene objects: a name and the code that dresses a fresh node
// (components, children). Layouts are built in code, so templates are too.
class Prefab {
 public:
  using Builder = std::function<void(Node&)>;

  Prefab() = default;
  explicit Prefab(std::string name, Builder build = {}) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& Name() const { return name_; }
  bool Empty() const { return name_.empty(); }

  // A new node named after the template under parent (a root when null).
  Node& Instantiate(SceneTree& tree, Node* parent) const;

 private:
  std::string name_;
  Builder build_;
};

}  // namespace engine
