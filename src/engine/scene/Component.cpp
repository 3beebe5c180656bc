/*
 * Turns activation changes into hook calls and hands routines and delayed calls to the tree's
 * runner, with the component itself as owner. The node calls Create and then Enable as it
 * activates, and Disable as it deactivates or tears down. Each sets its flag before its hook, so a
 * nested request sees the new state.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Node.h"

namespace engine {

Runtime& Component::GetRuntime() const { return node_->GetRuntime(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Under an inactive node only the flag changes; Enable reads it when the node activates.
  if (destroyed_ || !node_->ActiveInHierarchy()) return;
  if (enabled) {
    Enable();
  } else {
    Disable();
  }
}

void Component::Create() {
  if (created_) return;
  // Teardown calls OnDestroy only where this is set.
  created_ = true;
  OnCreate();
}

void Component::Enable() {
  if (live_ || destroyed_ || !enabled_ || node_->IsDestroyed()) return;
  live_ = true;
  OnEnable();
}

void Component::Disable() {
  if (!live_) return;
  live_ = false;
  OnDisable();
  // Awaited child routines carry the same owner, so this reaches them too.
  node_->Tree().Routines().StopAll(this);
}

RoutineId Component::StartRoutine(Routine routine) {
  // Allowed from OnCreate too, which runs just before the component goes live.
  if (destroyed_ || !enabled_ || node_->IsDestroyed() || !node_->ActiveInHierarchy()) {
    Log::Warning("Routine", "not started: the component on \"" + node_->Name() + "\" is not running");
    return 0;
  }
  // The first step runs inside this call; 0 also means the routine finished there, not only a
  // refusal.
  return node_->Tree().Routines().Start(this, std::move(routine));
}

bool Component::RefuseCall(const std::string& name) const {
  if (!destroyed_ && !node_->IsDestroyed()) return false;
  Log::Warning("Routine", "call \"" + name + "\" not scheduled: \"" + node_->Name() + "\" is being destroyed");
  return true;
}

void Component::StopRoutine(RoutineId id) { node_->Tree().Routines().Stop(id); }
void Component::StopAllRoutines() { node_->Tree().Routines().StopAll(this); }

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
  if (RefuseCall(name)) return;
  node_->Tree().Routines().Invoke(this, std::move(name), delay, std::move(fn));
}
void Component::InvokeRepeating(std::string name, float delay, float period, std::function<void()> fn) {
  if (RefuseCall(name)) return;
  // With delay 1 and period 0.5 the call is due 1, 1.5 and 2 seconds from now, and so on.
  node_->Tree().Routines().InvokeRepeating(this, std::move(name), delay, period, std::move(fn));
}
void Component::CancelInvoke(const std::string& name) { node_->Tree().Routines().CancelInvoke(this, name); }
void Component::CancelInvoke() { node_->Tree().Routines().CancelInvoke(this); }
// A one-shot call no longer counts once its function has begun.
bool Component::IsInvoking(const std::string& name) const { return node_->Tree().Routines().IsInvoking(this, name); }

}  // namespace engine
