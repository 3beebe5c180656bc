#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace engine {
namespace {

Runtime* g_current = nullptr;

}  // namespace

Runtime::Runtime(RuntimeConfig config)
    : config_(std::move(config)),
      clock_(config_.clockMode),
      random_(config_.seed),
      routines_(clock_),
      tweens_(clock_),
      resources_(config_.assetsDir),
      store_(config_.dataDir) {
  // One runtime at a time: the composition root owns it.
  assert(g_current == nullptr);
  g_current = this;
}

Runtime::~Runtime() {
  tearingDown_ = true;
  while (!roots_.empty()) DestroyNow(*roots_.back());
  routines_.StopEverything();
  g_current = nullptr;
}

Runtime& Runtime::Current() {
  assert(g_current != nullptr);
  return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

Node& Runtime::CreateNode(std::string name, Node* parent) {
  auto owned = std::make_unique<Node>(*this, std::move(name));
  Node& node = *owned;
  node.parent_ = parent;
  node.destroyed_ = parent != nullptr && parent->destroyed_;
  if (parent != nullptr) {
    parent->children_.push_back(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
  return node;
}

void Runtime::Destroy(Node& node) {
  if (node.destroyed_) return;
  // Always deferred: the caller may be a hook of the very node (a duplicate
  // singleton removing itself at creation) and must not lose it mid-call.
  node.MarkDestroyed();
  destroyQueue_.push_back(&node);
}

void Runtime::FlushPendingDestroys() {
  // Freeing nodes under a running frame or load would pull them from under
  // the callers up the stack.
  if (inFrame_ || loading_ || tearingDown_) return;
  FlushDestroyed();
}

void Runtime::DestroyNow(Node& node) {
  node.MarkDestroyed();
  node.Teardown();
  std::unique_ptr<Node> owned = node.Detach();
  // Nodes queued below this one go with it.
  destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                     [&](Node* n) { return n == &node || n->IsChildOf(node); }),
                      destroyQueue_.end());
}

void Runtime::FlushDestroyed() {
  if (flushing_) return;  // a destruction hook asking again: this loop goes on
  flushing_ = true;
  while (!destroyQueue_.empty()) {
    Node* node = destroyQueue_.front();
    destroyQueue_.erase(destroyQueue_.begin());
    DestroyNow(*node);
  }
  flushing_ = false;
}

void Runtime::KeepAcrossLoads(Node& node) {
  Node* root = &node;
  while (root->parent_ != nullptr) root = root->parent_;
  root->persistent_ = true;
}

Node* Runtime::FindRoot(std::string_view name) const {
  for (const auto& n : roots_) {
    if (!n->destroyed_ && n->name_ == name) return n.get();
  }
  return nullptr;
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
    std::vector<Node*> leaving;
    for (const auto& n : roots_) {
      if (!n->persistent_) leaving.push_back(n.get());
    }
    for (Node* n : leaving) {
      // A destruction hook may have moved or kept a root that was leaving.
      const bool stillRoot = std::any_of(roots_.begin(), roots_.end(), [n](const auto& r) { return r.get() == n; });
      if (stillRoot && !n->persistent_) DestroyNow(*n);
    }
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

void Runtime::Register(Component& c) { components_.push_back(&c); }

void Runtime::Unregister(Component& c) {
  auto it = std::find(components_.begin(), components_.end(), &c);
  if (it != components_.end()) {
    *it = nullptr;
    componentsDirty_ = true;
  }
}

void Runtime::Step(double realSeconds) {
  inFrame_ = true;
  clock_.Tick(realSeconds);
  // Bodies move before the frame's logic reads where they are.
  physics_.Step(clock_.DeltaTime());
  RunHooks(beforeUpdate_);

  // Components added during the frame start on the next one.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c != nullptr && c->live_ && !c->started_ && !c->node_->IsDestroyed()) {
      c->started_ = true;
      c->OnStart();
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c != nullptr && c->live_ && c->started_ && !c->node_->IsDestroyed()) c->OnUpdate();
  }

  routines_.Step();
  tweens_.Step();
  RunHooks(afterUpdate_);

  FlushDestroyed();
  if (componentsDirty_) {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    componentsDirty_ = false;
  }
  inFrame_ = false;
  if (!pendingScene_.empty()) DoLoadScene(std::exchange(pendingScene_, {}));
}

void Runtime::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

}  // namespace engine
