#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/res/Resources.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"

namespace engine {

struct RuntimeConfig {
  Clock::Mode clockMode = Clock::Mode::Fixed;
  std::uint64_t seed = 1;
  std::string assetsDir;  // empty: no resources
  std::string dataDir;    // empty: the store lives in memory
};

// Owns everything the engine runs: the clock, the random source, the scene
// tree, routines, tweens, input, resources and the store, and steps them in
// their order each frame; loads scenes by name. The composition root (the
// app, or a test) makes exactly one and steps it frame by frame. It stands
// above the scene tree: the tree knows it only by name.
class Runtime {
 public:
  enum class Phase { BeforeUpdate, AfterUpdate };
  using SceneBuilder = std::function<void(Runtime&)>;

  explicit Runtime(RuntimeConfig config = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The live runtime; game code that has no node at hand reaches the engine here.
  static Runtime& Current();
  static bool HasCurrent();

  Clock& GetClock() { return clock_; }
  // What decides the game (the cannon's bubbles, random colours, the
  // helper's booster, a mystery's colour) draws here...
  Random& GetRandom() { return random_; }
  // ...and what only shows (an idle animation's start, a falling bubble's
  // throw, the music picked) draws here, from the same seed: how long a
  // player lingered on the map or how the last turn's bubbles fell never
  // moves what the cannon is given next.
  Random& GetLookRandom() { return lookRandom_; }
  RoutineRunner& Routines() { return routines_; }
  TweenManager& Tweens() { return tweens_; }
  PhysicsWorld& Physics() { return physics_; }
  Input& GetInput() { return input_; }
  Resources& Res() { return resources_; }
  KeyValueStore& Store() { return store_; }
  SceneTree& Tree() { return tree_; }
  // Links to the browser, and the request to quit.
  Application& App() { return application_; }
  const RuntimeConfig& Config() const { return config_; }

  // The screen in pixels: the window's, or a phone's shape when headless.
  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size) {
    if (size.x > 0.0f && size.y > 0.0f) screenSize_ = size;
  }

  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

  // ---- nodes
  // A node made under a destroyed parent is destroyed with it.
  Node& CreateNode(std::string name, Node* parent = nullptr) { return tree_.CreateNode(std::move(name), parent); }
  // The node and its subtree go at the end of the frame; IsDestroyed() is
  // true from now on, and their routines and calls are stopped at once.
  void Destroy(Node& node) { tree_.Destroy(node); }
  // Carries out pending destructions now; for set-up outside the frame loop.
  // Inside a frame (or a scene load) it does nothing: the frame's end will.
  void FlushPendingDestroys();
  // Destroys every node now, kept ones too, and stops every routine, as the
  // runtime's end does; for an owner whose nodes must go before it does. The
  // runtime stays usable.
  void DestroyAllNodes();
  // Keeps a root node (or the root above it) across scene loads.
  void KeepAcrossLoads(Node& node) { tree_.KeepAcrossLoads(node); }
  // A live root node by name.
  Node* FindRoot(std::string_view name) const { return tree_.FindRoot(name); }
  std::size_t RootCount() const { return tree_.RootCount(); }
  // Root node i, in creation order (for tools that walk the whole tree).
  Node& Root(std::size_t i) const { return tree_.Root(i); }

  // ---- scenes
  void RegisterScene(std::string name, SceneBuilder builder);
  // Replaces every node not kept across loads with the scene's. Inside a
  // frame the load happens at the frame's end, and one asked by a scene's
  // builder right after that builder. False for an unknown name.
  bool LoadScene(const std::string& name);
  const std::string& ActiveScene() const { return activeScene_; }

  // ---- frames
  // Hooks of the modules that step with the frame (physics, animation, ...),
  // run in the order added; one added during a frame runs from the next.
  void AddFrameHook(Phase phase, std::function<void()> hook);
  // One frame: clock, hooks, starts, updates, routines, tweens, hooks, then
  // pending destructions and scene loads. realSeconds matters only in real mode.
  // Components of nodes asked to be destroyed neither start nor update.
  void Step(double realSeconds = 0.0);
  void RunFrames(int frames);

 private:
  void DoLoadScene(std::string name);
  static void RunHooks(std::deque<std::function<void()>>& hooks);

  RuntimeConfig config_;
  Clock clock_;
  Random random_;
  Random lookRandom_;
  RoutineRunner routines_;
  TweenManager tweens_;
  PhysicsWorld physics_;
  Input input_;
  Resources resources_;
  KeyValueStore store_;
  Application application_;
  int targetFrameRate_ = 60;
  Vec2 screenSize_{540.0f, 960.0f};

  // Declared after the modules its nodes use, so it is destroyed before them.
  SceneTree tree_;
  // Deques: a hook adding a hook must not move the one that is running.
  std::deque<std::function<void()>> beforeUpdate_;
  std::deque<std::function<void()>> afterUpdate_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  bool inFrame_ = false;
  bool loading_ = false;
  bool flushing_ = false;
  bool tearingDown_ = false;
};

}  // namespace engine
