#pragma once

#include <functional>
#include <string>

#include "engine/routine/Routine.h"

namespace engine {

class Node;
class Runtime;

// Behaviour attached to a Node. The hooks run on the main thread:
//   OnCreate  once, when the node is first active in the hierarchy
//   OnEnable  each time the component becomes active and enabled
//   OnStart   once, at the frame after it first became active and enabled
//   OnUpdate  each frame while active and enabled, in creation order
//   OnDisable when it stops being active and enabled (its routines stop)
//   OnDestroy once, when its node is destroyed
class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& GetNode() const { return *node_; }
  Runtime& GetRuntime() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its node active in the hierarchy.
  bool IsActiveAndEnabled() const { return live_; }

  // Routines owned by this component stop when it stops being active and
  // enabled, and when its node is asked to be destroyed. Starting one while
  // the component is not running is refused (0, and a log line): nothing
  // would ever stop it.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  // Delayed and repeated calls go on while the component is disabled; they
  // end when cancelled or when the node is asked to be destroyed.
  void Invoke(std::string name, float delay, std::function<void()> fn);
  void InvokeRepeating(std::string name, float delay, float period, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class SceneTree;

  void Create();
  void Enable();
  void Disable();
  bool RefuseCall(const std::string& name) const;

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool started_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
