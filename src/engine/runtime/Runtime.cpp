#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

Runtime* g_current = nullptr;

}  // namespace

Runtime::Runtime(RuntimeConfig config)
    : config_(std::move(config)),
      clock_(config_.clockMode),
      random_(config_.seed),
      lookRandom_(config_.seed ^ 0x100C5EEDull),
      routines_(clock_),
      tweens_(clock_),
      resources_(config_.assetsDir),
      store_(config_.dataDir),
      tree_(*this, routines_) {
  // One runtime at a time: the composition root owns it.
  assert(g_current == nullptr);
  g_current = this;
  // No tween touches a node once it is torn down.
  tree_.SetOnTeardown([this](const Node& node) { tweens_.KillTarget(&node); });
}

Runtime::~Runtime() {
  DestroyAllNodes();
  tearingDown_ = true;
  g_current = nullptr;
}

void Runtime::DestroyAllNodes() {
  // No scene loads and no flushes while the nodes go.
  const bool was = std::exchange(tearingDown_, true);
  tree_.DestroyAll();
  routines_.StopEverything();
  tearingDown_ = was;
}

Runtime& Runtime::Current() {
  assert(g_current != nullptr);
  return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

void Runtime::FlushPendingDestroys() {
  // Freeing nodes under a running frame or load would pull them from under
  // the callers up the stack.
  if (inFrame_ || loading_ || tearingDown_) return;
  tree_.FlushDestroyed();
}

void Runtime::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool Runtime::LoadScene(const std::string& name) {
  if (scenes_.find(name) == scenes_.end()) {
    Log::Error("Scene", "no scene named \"" + name + "\"");
    return false;
  }
  if (inFrame_ || loading_ || tearingDown_) {
    pendingScene_ = name;
  } else {
    DoLoadScene(name);
  }
  return true;
}

void Runtime::DoLoadScene(std::string name) {
  loading_ = true;
  while (!name.empty()) {
    tree_.DestroyUnkept();
    activeScene_ = name;
    // A copy: the builder may register scenes, this one included.
    const SceneBuilder build = scenes_[name];
    build(*this);
    // A load asked by the builder (or its nodes' hooks) follows this one.
    name = std::exchange(pendingScene_, {});
  }
  loading_ = false;
}

void Runtime::RunHooks(std::deque<std::function<void()>>& hooks) {
  const std::size_t count = hooks.size();
  for (std::size_t i = 0; i < count; ++i) hooks[i]();
}

void Runtime::AddFrameHook(Phase phase, std::function<void()> hook) {
  (phase == Phase::BeforeUpdate ? beforeUpdate_ : afterUpdate_).push_back(std::move(hook));
}

void Runtime::Step(double realSeconds) {
  inFrame_ = true;
  clock_.Tick(realSeconds);
  // Bodies move before the frame's logic reads where they are.
  physics_.Step(clock_.DeltaTime());
  RunHooks(beforeUpdate_);

  // Components added during the frame start on the next one.
  tree_.StartAndUpdate();

  routines_.Step();
  tweens_.Step();
  RunHooks(afterUpdate_);

  tree_.FlushDestroyed();
  tree_.DropLeftComponents();
  inFrame_ = false;
  if (!pendingScene_.empty()) DoLoadScene(std::exchange(pendingScene_, {}));
}

void Runtime::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

}  // namespace engine
