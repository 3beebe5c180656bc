#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/Prefab.h"
#include "game/shooting/BubbleFound.h"
#include "game/shooting/Shot.h"

namespace engine {
class Camera;
class Component;
class Input;
class Node;
}  // namespace engine

namespace game {

class AimObject;
class Boundary;
class Bubble;
class BubbleGridManager;
class BubbleGridMatrix;

// The cannon's aim: the muzzle turned toward the pointer, the path a shot
// would fly (bouncing off the walls, cast against the grid), its dots, and a
// booster's reach markers. The cannon owns it and decides when it aims.
class CannonAim {
 public:
  // The flattest aim, in degrees above the level: a pointer off the screen's
  // side (a script's aim, a captured mouse) would give a path that climbs
  // next to nothing each bounce and never arrives.
  static constexpr float kMinAimDegrees = 1.0f;
  // At the flattest aim a path meets the top in about a hundred bounces; one
  // that has not ended by this many is cut there.
  static constexpr int kMaxBounces = 300;

  // The cannon it belongs to, for the clock, the input and the scene.
  explicit CannonAim(engine::Component& owner) : owner_(owner) {}

  // ---- set when the scene is built
  engine::Node* spawner = nullptr;         // the muzzle; its up axis is the aim
  engine::Node* showBubbleLine = nullptr;  // aiming shows only above this height
  std::vector<AimObject*> aimObjects;
  engine::Node* effectFocusContainer = nullptr;
  engine::Prefab effectFocus1Temp{"EffectFocus1"};
  engine::Prefab effectFocus2Temp{"EffectFocus2"};
  float bubbleMoveSpeed = 18.0f;
  // Dot pictures: entry 0 for boosters and empty, entry id + 1 for colour id.
  std::vector<std::string> aimObjectSprites;

  // The camera, the grid and its walls, once the scene has them.
  void TakeGrid(engine::Camera* camera, BubbleGridManager* grid);

  // ---- the press
  // A press that began off the controls aims until it is let go.
  void TakePress(const engine::Input& input);
  void EndPress() { isTouchToShot = false; }
  bool IsTouchToShot() const { return isTouchToShot; }
  bool IsPointerOverUI() const;
  // High enough above the cannon for the line to show.
  bool AboveLineFloor(engine::Vec3 world) const;
  // A finger put down and let go at this screen point fires (the cannon
  // being ready): it is not on the interface, and the point is above the
  // line floor. The rule the press and the aim above follow, for one point.
  bool TakesAimAt(engine::Vec2 pointerScreen) const;

  // ---- the aim and its line
  engine::Vec3 RotateTowardPointer(engine::Vec2 pointerScreen);
  // The muzzle straight up again.
  void ResetMuzzle();
  static void EquationsOfStraightLine(engine::Vec2 A, engine::Vec2 B, float& a, float& b, float& c);
  // Traces the path again; `loaded` is the bullet in the cannon, whose reach
  // is marked when it is a booster.
  void UpdateLine(int loaded);
  // The cell a shot aimed at this screen point would land in, by the same
  // path the aim line takes, leaving the cannon, its dots and its aim as they
  // were; -1 when the path leaves at the bottom or finds no free cell. What a
  // player could work out by aiming and letting go elsewhere: the solver asks.
  int PreviewLanding(engine::Vec2 pointerScreen);
  void RemoveLine();
  // The dots' colour follows the loaded bullet.
  void SetDotSprite(int loaded);
  // The shot the last traced path gives `bubble`, which it puts at the muzzle.
  Shot ShotFor(Bubble& bubble) const;

  // ---- state, for the HUD and tests
  bool IsShowLineShot() const { return isShowLineShot; }
  int IndexOnGrid() const { return indexOnGrid; }
  const std::vector<engine::Vec3>& PointsMoveBubble() const { return pointsMoveBubble; }
  float LengthMoveBubbleTotal() const { return lengthMoveBubbleTotal; }
  const std::vector<std::shared_ptr<BubbleFound>>& BubblesFoundFinal() const { return bubblesFoundFinal; }
  int ShownAimObjects() const;
  const std::vector<engine::Vec3>& PositionsEffectFocus1() const { return positionsEffectFocus1; }
  const std::vector<engine::Vec3>& PositionsEffectFocus2() const { return positionsEffectFocus2; }
  const std::vector<engine::Node*>& EffectsFocus1() const { return effectsFocus1; }
  const std::vector<engine::Node*>& EffectsFocus2() const { return effectsFocus2; }
  int LastIndexOnGrid() const { return lastIndexOnGrid; }

 private:
  // The point of the play field under a screen point.
  engine::Vec3 WorldOf(engine::Vec2 pointerScreen) const;
  void CastSegment(engine::Vec3 start);
  void AddPathPoint(engine::Vec3 point, int& counted, int& placed, engine::Vec3& cursor);
  void TakeFreeTopCell(float topX, engine::Vec3& point);
  void UpdateAimObject(int& numberAimObjectShow, int& currentAimObjectIndex, engine::Vec3& nextPosition);
  void PlaceBoosterMarkers(engine::Vec3 endPoint, int loaded);

  engine::Component& owner_;
  engine::Camera* mainCamera = nullptr;
  BubbleGridManager* gridManager = nullptr;
  BubbleGridMatrix* bubbleGridMatrix = nullptr;
  Boundary* boundary = nullptr;

  float bubbleRadius = 0.25f;
  float minLeft = 0.0f, maxRight = 0.0f, maxTop = 0.0f, minBot = 0.0f;
  bool isShowLineShot = false;
  bool previewOnly_ = false;  // UpdateLine traces the path and shows nothing
  bool isTouchToShot = false;
  engine::Vec3 directionShoot{};
  engine::Vec3 lastdirectionShoot{};
  engine::Vec3 originPosition{};
  std::vector<engine::Vec3> pointsMoveBubble;
  float lengthMoveBubble = 0.0f;
  float lengthMoveBubbleTotal = 0.0f;
  float factorA = 0.0f, factorB = 0.0f, factorC = 0.0f;
  float maxYCheck = 0.0f;
  std::vector<std::shared_ptr<BubbleFound>> bubblesFoundNow;
  std::vector<std::shared_ptr<BubbleFound>> bubblesFoundFinal;
  std::shared_ptr<BubbleFound> bubbleCutFinalFound;
  bool isFound = false;
  int indexOnGrid = -1;
  int lastIndexOnGrid = -1000;
  std::vector<engine::Node*> effectsFocus1, effectsFocus2;
  std::vector<engine::Vec3> positionsEffectFocus1, positionsEffectFocus2;
};

}  // namespace game
