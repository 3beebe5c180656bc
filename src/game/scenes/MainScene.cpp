/*
 * Builds the main scene's node tree and connects its components by plain pointers. Build goes from
 * the walls through the effects and the interface to the grid, and ends with the cannon and the
 * support character. Later steps use what earlier ones made: the grid manager takes the boundary
 * and the factory, and the cannon looks up the HUD. Pooled things are handed over as prefabs, each
 * with a function that dresses a bare node.
 */
#include "game/scenes/MainScene.h"

#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/runtime/Runtime.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"
#include "game/fx/EffectsController.h"
#include "game/fx/SpawnItemFly.h"
#include "game/grid/Boundary.h"
#include "game/grid/BubbleFactory.h"
#include "game/grid/BubbleGridManager.h"
#include "game/level/Gameplay.h"
#include "game/ui/FirstLevelStart.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/ScoreBubble.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiText.h"

namespace game {
namespace {

// One pooled bubble: the component, its body, and a skeleton for plain
// kinds and one for dogs.
void DressBubble(engine::Node& node) {
  // The radius of 0.2 is well inside the picture, whose half width is 0.36 at scale 1, so the body
  // is smaller than the bubble looks. Only the plain skeleton gets its data and is initialized
  // here; the one for dogs stays empty, and the bubble receives the dogs' data asset instead. With
  // no Gameplay instance both stay without data, so Gameplay has to exist before bubbles are
  // dressed.
  engine::Runtime& runtime = node.GetRuntime();
  Bubble& bubble = node.AddComponent<Bubble>();
  bubble.bubbleRigidbody = &node.AddComponent<engine::RigidBody2D>(runtime.Physics());
  bubble.bubbleRigidbody->SetRadius(0.2f);
  auto& normal = runtime.CreateNode("Normal", &node).AddComponent<engine::SkeletonAnimation>();
  auto& special = runtime.CreateNode("Special", &node).AddComponent<engine::SkeletonAnimation>();
  if (auto* gameplay = Gameplay::Instance()) {
    const BehaviourDictionary& dictionary = gameplay->Dictionary();
    normal.SetSkeletonData(dictionary.normalSkeleton);
    normal.Initialize(true);
    bubble.specialsDataAsset = dictionary.specialSkeletons;
  }
  bubble.normalSkeleton = &normal;
  bubble.specialsSkeleton = &special;
}

// The caller keeps the address of the returned node, so the node has to live as long as the
// Boundary that points to it.
engine::Node& Wall(engine::Runtime& runtime, engine::Node& parent, const char* name, engine::Vec3 position) {
  engine::Node& wall = runtime.CreateNode(name, &parent);
  wall.SetPosition(position);
  return wall;
}

}  // namespace

void MainScene::Build(engine::Runtime& runtime) {
  engine::Node& walls = runtime.CreateNode("Walls");
  Boundary& boundary = walls.AddComponent<Boundary>();
  // 5 * 9/16 = 2.8125, so on the design's screen the side walls stand exactly at the view's edges.
  const float halfWidth = kCameraHalfHeight * kCameraAspect;
  boundary.fieldHalfWidth = halfWidth;
  boundary.left = &Wall(runtime, walls, "Left", {-halfWidth, 0.0f, 0.0f});
  boundary.right = &Wall(runtime, walls, "Right", {halfWidth, 0.0f, 0.0f});
  boundary.top = &Wall(runtime, walls, "Top", {0.0f, kWallTop, 0.0f});
  boundary.bot = &Wall(runtime, walls, "Bot", {0.0f, kWallBottom, 0.0f});

  DressEffects(runtime.CreateNode("Effects").AddComponent<EffectsController>());
  engine::Node& ui = runtime.CreateNode("Ui");
  UiManager& uiManager = ui.AddComponent<UiManager>();
  uiManager.scoreBubbleContainer = &runtime.CreateNode("ScoreTexts", &ui);
  // The text component sits on the same node as the score bubble, so the pointer between them
  // stays within one instance.
  uiManager.scoreBubbleTemp = engine::Prefab("ScoreBubble", [](engine::Node& node) {
    ScoreBubble& text = node.AddComponent<ScoreBubble>();
    text.scoreText = &node.AddComponent<UiText>();
  });
  BuildUi(runtime, uiManager);
  // Reading the flag also clears it, so one request opens the level for one build and a later
  // rebuild starts normally.
  if (std::exchange(openFirstLevelOnStart, false)) ui.AddComponent<FirstLevelStart>();
  BuildFlyingItems(ui.AddComponent<SpawnItemFly>());

  // Falling bubbles leave the grid for its parent, so scrolling stops
  // carrying them.
  engine::Node& gridParent = runtime.CreateNode("GridParent");
  engine::Node& grid = runtime.CreateNode("Grid", &gridParent);
  engine::Node& rotationRoot = runtime.CreateNode("SpawnRootRotation", &grid);
  BubbleFactory& factory = grid.AddComponent<BubbleFactory>();
  // Both roots lie under the grid, so what is spawned beneath them moves with it when it scrolls.
  factory.spawnRoot = &grid;
  factory.spawnRootRotation = &rotationRoot;
  factory.preloadCount = kPreloadBubbles;
  factory.bbTemplate = engine::Prefab("Bubble", DressBubble);
  factory.diamondTemplate = engine::Prefab("Diamond");

  BubbleGridManager& manager = grid.AddComponent<BubbleGridManager>();
  manager.factory = &factory;
  manager.distanceRatioPerRow = kDistanceRatioPerRow;
  manager.wallBoundary = &boundary;
  manager.cameraHalfHeight = kCameraHalfHeight;
  // Bubbles above the HUD's marker are off screen, wherever a screen's shape puts it.
  manager.topLeftMarkerY = [] {
    const UiManager* screens = UiManager::Instance();
    const GameplayPanel* panel = screens != nullptr ? screens->CurrentGameplayPanel() : nullptr;
    return panel != nullptr ? panel->TopLeftPosition().y : kCameraHalfHeight - BubbleGridManager::kPlayAreaBelowViewTop;
  };
  manager.bubblePictureWidth = kBubblePictureWidth;

  // Has to follow BuildUi: the swap button is added under the canvas's "Hud" node, and when that
  // is not found it is left out without an error.
  BuildCannon(runtime);
  BuildSupport(runtime);
}

}  // namespace game
