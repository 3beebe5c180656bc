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

void Runtime::FlushPendingDestroys() { FlushDestroyed(); }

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
  while (!destroyQueue_.empty()) {
    Node* node = destroyQueue_.front();
    destroyQueue_.erase(destroyQueue_.begin());
    DestroyNow(*node);
  }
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
  if (inFrame_) {
    pendingScene_ = name;
  } else {
    DoLoadScene(name);
  }
  return true;
}

void Runtime::DoLoadScene(const std::string& name) {
  std::vector<Node*> leaving;
  for (const auto& n : roots_) {
    if (!n->persistent_) leaving.push_back(n.get());
  }
  for (Node* n : leaving) DestroyNow(*n);
  activeScene_ = name;
  scenes_[name](*this);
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
  for (auto& hook : beforeUpdate_) hook();

  // Components added during the frame start on the next one.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c != nullptr && c->live_ && !c->started_) {
      c->started_ = true;
      c->OnStart();
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c != nullptr && c->live_ && c->started_) c->OnUpdate();
  }

  routines_.Step();
  tweens_.Step();
  for (auto& hook : afterUpdate_) hook();

  FlushDestroyed();
  if (componentsDirty_) {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    componentsDirty_ = false;
  }
  inFrame_ = false;
  if (!pendingScene_.empty()) {
    const std::string name = std::exchange(pendingScene_, {});
    DoLoadScene(name);
  }
}

void Runtime::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

}  // namespace engine
