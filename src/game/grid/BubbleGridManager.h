#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/BubbleData.h"
#include "game/level/LevelJSON.h"

namespace game {

class Boundary;
class Bubble;
class BubbleFactory;
class BubbleGridExecutor;
class BubbleGridMover;
class BubbleGridCaster;

// The grid as the rest of the game sees it: owns the model, the resolver and
// the scroller, fills the grid from a level and forwards requests.
class BubbleGridManager : public engine::Component {
 public:
  static constexpr int GRID_WIDTH = 11;
  static constexpr int kDogLevel = 1;
  static constexpr int kDiamondLevel = 4;
  // A first load stays behind the loading overlay this long before the
  // grid moves into view; the screens take the overlay away then.
  static constexpr float kLoadingTime = 3.0f;
  // How far under the top of the view the play area's top row hangs.
  static constexpr float kPlayAreaBelowViewTop = 1.12f;

  static BubbleGridManager* Instance() { return instance_; }

  // ---- set when the scene is built
  BubbleFactory* factory = nullptr;
  float distanceRatioPerRow = 0.866f;
  Boundary* wallBoundary = nullptr;
  // The view's half-height when there is no main camera (tools, bare tests);
  // otherwise the play area hangs from the live camera's.
  float cameraHalfHeight = 5.0f;
  // World y of the HUD's top-left marker, read live (the scene wires it to
  // the HUD): bubbles above it are off screen. Unset, the marker is taken
  // where the play area's top is.
  std::function<float()> topLeftMarkerY;
  // Width of a bubble picture at scale 1 (tied to the art): the grid scales
  // every bubble so that it is one bubble size wide.
  float bubblePictureWidth = 0.72f;

  BubbleGridManager();
  ~BubbleGridManager() override;

  // Builds the owned objects now instead of at the first frame (tests, tools).
  void Build();

  // Fills the grid for a level and sets its goal.
  void PopulateGrid(const LevelJSON& lvlJSON, bool isFirstLoad);
  bool IsReadyForNextShot() const;

  void Occupy(Bubble& b, int index, engine::Vec3 position, engine::Vec3 direction);
  void Remove(Bubble& b);
  void RemoveAndSweep(Bubble& b);
  Bubble* GetBubbleAt(int index);
  const std::vector<Bubble*>& GetAllBubblesAround(Bubble& b, int range);
  void FetchAllShootableIds(std::vector<int>& ids);
  void ClearGridFrom(Bubble& bubbleFrom);
  void Explosion(Bubble& bubble, int swipeIdBubbleShot);
  void Explosion(int index, int range, int swipeIdBubbleShot);
  void Effect_Meteorite(Bubble& b, int swipeId);
  void Effect_Bolt(Bubble& b, int swipeIdBubbleShot);
  void Effect_Shuriken(int index, int swipeIdBubbleShot);
  void Effect_PaintBubble(Bubble& self, Bubble& target);
  void Effect_HiveBubble(Bubble& bubbleHive);
  void UpdatePosition();
  void MarkAsShot(bool isMove);

  // ---- rotation mode
  void MoveAllBubbleToNewParent(Bubble& bubble);
  void Rotation(engine::Vec3 positionShoot, engine::Vec3 directionShoot);
  // Ends a turn under way where it stands: an ended level turns no more.
  void StopRotation();
  static int DirectionRotate(engine::Vec2 origin, engine::Vec2 from, engine::Vec2 to);

  // Called when the goal's progress changes; the HUD's counter follows it.
  void OnGoalProgress();

  int MaxSpecialBubble() const;
  int CurrentSpecialBubbleCount() const;
  int TargetBubbleType() const { return targetBubbleType_; }
  bool IsGridRotation() const { return isGridRotation_; }
  bool IsRotating() const { return isRotating_; }
  Bubble* BubbleInCenter() const { return bubbleInCenter_; }
  const std::vector<int>& IdsColor() const { return idsColor_; }
  BubbleGridMatrix* Matrix() const { return matrix_; }
  BubbleGridExecutor* Executor() const { return executor_.get(); }
  BubbleGridMover* Mover() const { return mover_.get(); }
  BubbleGridCaster* Caster() const { return caster_.get(); }
  BubbleFactory* Factory() const { return factory; }
  float DistanceRatioPerRow() const { return distanceRatioPerRow; }
  Boundary* WallBoundary() const { return wallBoundary; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  // The main camera's half-height, or the fallback without one.
  float ViewHalfHeight() const;
  // Hangs the play area from the view's top and takes the HUD's marker, as
  // the camera and the HUD stand now.
  void ApplyView();
  engine::Vec3 CellLocalPosition(int col, int row, float rowShift = 0.0f) const;
  Bubble& PlaceFromPool(const BubbleData& entry, int type, float rowShift);
  engine::Routine AdoptCentre(Bubble& bubble);
  engine::Routine RotationRoutine(engine::Vec3 positionShoot, engine::Vec3 directionShoot);
  void SweepBubblesOnWalls();
  void HideLoadingAndStartMoveCamera();

  static BubbleGridManager* instance_;
  int targetBubbleType_ = kDiamondLevel;
  bool isGridRotation_ = false;
  bool isRotating_ = false;
  engine::RoutineId rotationRoutine_ = 0;
  engine::RoutineId adoptRoutine_ = 0;
  Bubble* bubbleInCenter_ = nullptr;
  std::vector<int> idsColor_;
  std::vector<BubbleData> randomColorBubbles_;
  std::unique_ptr<BubbleGridMatrix::Builder> matrixBuilder_;  // owns the matrix
  BubbleGridMatrix* matrix_ = nullptr;
  std::unique_ptr<BubbleGridExecutor> executor_;
  std::unique_ptr<BubbleGridMover> mover_;
  std::unique_ptr<BubbleGridCaster> caster_;
  bool built_ = false;
  // The view the play area was last hung from.
  float appliedHalfHeight_ = 0.0f;
  float appliedMarkerY_ = 0.0f;
};

}  // namespace game
