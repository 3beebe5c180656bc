#pragma once

namespace engine {
class Node;
class Runtime;
}  // namespace engine

namespace game {
class EffectsController;
class SpawnItemFly;
class UiManager;
}  // namespace game

namespace game {

// The layout of the main scene, built in code: the grid with its pool and
// walls, the effects, and the screens. The numbers a level designer would
// set in an editor live here.
class MainScene {
 public:
  // The camera shows 10 world units top to bottom, centred on the origin, on
  // the 9:16 screen the layout is drawn for (the camera fit sizes it for others).
  static constexpr float kCameraHalfHeight = 5.0f;
  static constexpr float kCameraAspect = 9.0f / 16.0f;
  // Rows of a hexagonal grid lie sqrt(3)/2 of a bubble apart.
  static constexpr float kDistanceRatioPerRow = 0.8660254f;
  // Width of a bubble picture at scale 1, in world units.
  static constexpr float kBubblePictureWidth = 0.72f;
  // The top wall at the top of the view (the walls follow the camera once it
  // is fitted); falls end at the bottom wall, just under the cannon.
  static constexpr float kWallTop = kCameraHalfHeight;
  static constexpr float kWallBottom = -4.0f;
  static constexpr int kPreloadBubbles = 120;

  static void Build(engine::Runtime& runtime);

  // The next main scene opens the first unlocked level at once, as the
  // level popup's Play would (a tool's way in; the title's Play opens the map).
  static inline bool openFirstLevelOnStart = false;

  // Where the cannon stands and what belongs to it.
  static constexpr float kMuzzleY = -3.6f;
  static constexpr float kAimLineFloorY = -3.3f;
  static constexpr int kAimDots = 48;

 private:
  static void BuildCannon(engine::Runtime& runtime);
  // The support character beside the cannon, with its tap target on the HUD.
  static void BuildSupport(engine::Runtime& runtime);
  // What each pooled effect, impact and trail plays when activated.
  static void DressEffects(EffectsController& effects);
  // The templates of the stars, dogs, bees, shot texts and shurikens.
  static void BuildFlyingItems(SpawnItemFly& spawner);
  // The canvas: the HUD, the popups' parent, their overlay, the loading screen.
  static void BuildUi(engine::Runtime& runtime, UiManager& ui);
  // The world map over the HUD: pages, level buttons, avatar, clouds, lives.
  static void BuildWorldMap(engine::Node& canvas, UiManager& ui);
};

}  // namespace game
