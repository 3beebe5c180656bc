/*
 * Turns the pointer into a muzzle angle and the muzzle angle into the path a shot would fly. The
 * path is cast one straight segment at a time against the grid, folded at the walls, until it
 * meets a solid bubble, the top, the bottom or the bounce limit. That leaves a list of corner
 * points, a landing cell and the bubbles passed, from which the dots, the booster markers and
 * finally the shot are made. The grid must be taken first, and the muzzle turned before the line
 * is updated, since the line reads its direction from the muzzle. A shot copies whatever path was
 * cast last, so the line must be updated before one is built.
 */
#include "game/shooting/CannonAim.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"
#include "game/grid/Boundary.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/shooting/AimObject.h"
#include "game/shooting/BubbleGridCaster.h"

namespace game {
namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 1.0f / kRadToDeg;

// Rotation is in degrees, counter-clockwise from straight up: 0 gives (0, 1) and 90 gives (-1, 0).
// The result has length 1, which the dot spacing and the flight time build on.
engine::Vec3 UpOf(const engine::Node& node) {
  const float r = node.Rotation() * kDegToRad;
  return {-std::sin(r), std::cos(r), 0.0f};
}

}  // namespace

// `grid` and its matrix must exist, as both are read at once; only the boundary may be null, and
// then the wall limits keep their earlier values.
void CannonAim::TakeGrid(engine::Camera* camera, BubbleGridManager* grid) {
  mainCamera = camera;
  gridManager = grid;
  bubbleGridMatrix = grid->Matrix();
  boundary = grid->WallBoundary();
  bubbleRadius = bubbleGridMatrix->BubbleRadius();
  if (boundary != nullptr) {
    // The limits are for the shot's centre, so the side walls move in by one radius. The floor
    // moves down by one instead: a shot counts as out only when the whole bubble is below the
    // edge.
    minLeft = boundary->BoundaryLeft() + bubbleRadius;
    maxRight = boundary->BoundaryRight() - bubbleRadius;
    minBot = boundary->BoundaryBot() - bubbleRadius;
  }
}

bool CannonAim::IsPointerOverUI() const { return owner_.GetRuntime().GetInput().IsPointerOverUi(); }

// Only raises the flag; a press that begins over the UI leaves it as it was.
void CannonAim::TakePress(const engine::Input& input) {
  if (input.PointerDown() && !IsPointerOverUI()) isTouchToShot = true;
}

// Without a marker node there is no floor and every point passes. A point exactly at the marker's
// height does not.
bool CannonAim::AboveLineFloor(engine::Vec3 world) const {
  return showBubbleLine == nullptr || world.y > showBubbleLine->Position().y;
}

bool CannonAim::TakesAimAt(engine::Vec2 pointerScreen) const {
  return !owner_.GetRuntime().GetInput().IsOverUi(pointerScreen) && AboveLineFloor(WorldOf(pointerScreen));
}

// With no camera the screen coordinates are used as world coordinates. The depth is dropped either
// way, because aiming is done in the plane z = 0.
engine::Vec3 CannonAim::WorldOf(engine::Vec2 pointerScreen) const {
  engine::Vec3 w = mainCamera != nullptr ? mainCamera->ScreenToWorld(pointerScreen)
                                         : engine::Vec3{pointerScreen.x, pointerScreen.y, 0.0f};
  w.z = 0.0f;
  return w;
}

engine::Vec3 CannonAim::RotateTowardPointer(engine::Vec2 pointerScreen) {
  const engine::Vec3 w = WorldOf(pointerScreen);
  if (spawner != nullptr) {
    const engine::Vec3 muzzle = spawner->Position();
    float angle = std::atan2(w.y - muzzle.y, w.x - muzzle.x) * kRadToDeg;
    // The muzzle's up axis points at the pointer. Every aim the screen allows
    // (above the marker, inside the walls) is steeper than the least angle;
    // one flatter, from a point far to the side, is raised to it.
    if (angle >= 0.0f && angle < kMinAimDegrees) angle = kMinAimDegrees;
    if (angle > 180.0f - kMinAimDegrees) angle = 180.0f - kMinAimDegrees;
    // The angle is measured from the x axis but the muzzle points along its up axis, hence the 90
    // degrees: a pointer straight above gives 90 and so rotation 0, one at 120 gives 30.
    spawner->SetRotation(angle - 90.0f);
  }
  return w;
}

void CannonAim::ResetMuzzle() {
  if (spawner != nullptr) spawner->SetLocalRotation(0.0f);
}

// Gives a*x + b*y + c = 0 through both points. From (0, 0) to (0.6, 0.8) it yields a = -0.8, b =
// 0.6, c = 0. A vertical line has b = 0 and a horizontal one a = 0, which matters wherever the
// line is solved by division.
void CannonAim::EquationsOfStraightLine(engine::Vec2 A, engine::Vec2 B, float& a, float& b, float& c) {
  a = A.y - B.y;
  b = B.x - A.x;
  c = -(A.x * a + A.y * b);
}

void CannonAim::CastSegment(engine::Vec3 start) {
  EquationsOfStraightLine(start.XY(), (start + directionShoot).XY(), factorA, factorB, factorC);
  const float wallX = directionShoot.x < 0.0f ? minLeft : maxRight;
  // The height at which the line reaches the side wall it heads for: with a = -0.8, b = 0.6, c = 0
  // and the wall at x = 3 this is 4. Straight up from inside the walls, factorB is 0 and the
  // quotient becomes positive infinity, which the next line brings down to maxTop.
  const float wallY = (factorA * wallX + factorC) / -factorB;
  maxYCheck = wallY < minBot ? minBot : std::min(wallY, maxTop);
  const auto result =
      gridManager->Caster()->GetBubblesCut(start, directionShoot, maxYCheck, minBot, factorA, factorB, factorC);
  isFound = result.isHaveOneBubbleNotAir;
  bubbleCutFinalFound = result.bubbleCutFinalFound;
  // The result only refers to the caster's own list, which the next cast empties, so this
  // segment's finds are copied here and also added to those of the whole path.
  bubblesFoundNow.assign(result.bubblesFound.begin(), result.bubblesFound.end());
  bubblesFoundFinal.insert(bubblesFoundFinal.end(), bubblesFoundNow.begin(), bubblesFoundNow.end());
}

// Needs a path that already has its starting point. The segment length must be set before the dots
// are laid, because their number is worked out from it.
void CannonAim::AddPathPoint(engine::Vec3 point, int& counted, int& placed, engine::Vec3& cursor) {
  lengthMoveBubble = engine::Vec2::Distance(pointsMoveBubble.back().XY(), point.XY());
  lengthMoveBubbleTotal += lengthMoveBubble;
  pointsMoveBubble.push_back(point);
  if (!previewOnly_) UpdateAimObject(counted, placed, cursor);
}

// Rebuilds the path from nothing on each call; `loaded` affects only the booster markers. Grid,
// matrix and boundary must have been taken, as they are used without a check.
void CannonAim::UpdateLine(int loaded) {
  isShowLineShot = true;
  indexOnGrid = 0;
  directionShoot = spawner != nullptr ? UpOf(*spawner) : engine::Vec3{0.0f, 1.0f, 0.0f};
  originPosition = spawner != nullptr ? spawner->Position() : engine::Vec3{};
  originPosition.z = 0.0f;
  lastdirectionShoot = directionShoot;
  engine::Vec3 cursor = originPosition;
  // `counted` is how many dots the path so far has room for, `placed` how many are laid, and
  // `cursor` where the next one goes. They run on across segments so that the dots do not restart
  // at each bounce.
  int counted = 0;
  int placed = 0;

  if (!previewOnly_) AimObject::UpdateTime(owner_.GetRuntime().GetClock().DeltaTime());
  pointsMoveBubble.clear();
  pointsMoveBubble.push_back(originPosition);
  // The walls follow the view's shape: read them as they stand now.
  minLeft = boundary->BoundaryLeft() + bubbleRadius;
  maxRight = boundary->BoundaryRight() - bubbleRadius;
  maxTop = boundary->BoundaryTop() - bubbleRadius;
  bubblesFoundFinal.clear();
  bubblesFoundNow.clear();
  bubbleCutFinalFound.reset();
  // The grid stands still while the path is cast.
  const BubbleGridCaster::Preview preview(*gridManager->Caster());

  CastSegment(originPosition);
  lengthMoveBubbleTotal = 0.0f;
  lengthMoveBubble = 0.0f;
  // Distance flown before this segment plus distance within it, over the speed: 6 units before and
  // 4 within, at 20 units a second, give 0.5 seconds.
  for (auto& f : bubblesFoundNow) f->timeToCut = (lengthMoveBubbleTotal + f->rangeToOrigin) / bubbleMoveSpeed;

  const bool rotating = gridManager->IsGridRotation();
  for (int bounce = 0;; ++bounce) {
    // Air bubbles alone do not end the path; `isFound` is set only by a solid one.
    if (!bubblesFoundNow.empty() && isFound) break;
    if (bounce >= kMaxBounces) {
      // Lost off the field: the shot flies the path and is swept.
      indexOnGrid = -1;
      break;
    }
    // The dots keep the direction their own folding gave them: the cursor may
    // stop short of the wall a segment ends on, and turning it there would lay
    // the next dots beside the path.
    const float wallX = directionShoot.x < 0.0f ? minLeft : maxRight;
    // The same wall height as in the cast, but not limited, so comparing it with the floor and the
    // top tells which edge the segment reaches first.
    const float y = (factorA * wallX + factorC) / -factorB;
    originPosition.y = y;
    if (y <= minBot) {
      // Out at the bottom.
      const engine::Vec3 end{(factorC + factorB * minBot) / -factorA, minBot, 0.0f};
      AddPathPoint(end, counted, placed, cursor);
      break;
    }
    engine::Vec3 point;
    if (y > maxTop) {
      point = {(factorC + factorB * maxTop) / -factorA, maxTop, 0.0f};
      if (!rotating) {
        // The x where the line really meets the top is kept, because `point` may be replaced by a
        // cell's centre and the search for a free cell measures from the true crossing.
        const float topX = point.x;
        bubbleGridMatrix->GetAvaiablePositionAtTop(point, indexOnGrid);
        TakeFreeTopCell(topX, point);
        AddPathPoint(point, counted, placed, cursor);
        break;
      }
      directionShoot.y = -directionShoot.y;  // off the top wall of a turning grid
    } else {
      point = {wallX, y, 0.0f};
      // A side wall turns only the x part: (0.6, 0.8) goes on as (-0.6, 0.8).
      directionShoot.x = -directionShoot.x;
    }
    // The finished segment must be added before the next cast's times are set, as its length is
    // part of the distance flown.
    AddPathPoint(point, counted, placed, cursor);
    CastSegment(point);
    for (auto& f : bubblesFoundNow) f->timeToCut = (lengthMoveBubbleTotal + f->rangeToOrigin) / bubbleMoveSpeed;
  }

  // A path that ended at an edge or at the bounce limit has no solid cut in its last segment, so
  // it skips this and keeps the end it already has.
  if (!bubblesFoundNow.empty() && bubbleCutFinalFound != nullptr && bubbleCutFinalFound->bubble != nullptr) {
    const BubbleFound& hit = *bubbleCutFinalFound;
    // A big bubble fills several cells. When the cut was in a cell other than the bubble's own,
    // the search starts from that cell's index, so the shot lands beside the part it hit.
    engine::Vec3 end =
        hit.indexBubble == hit.bubble->Index()
            ? bubbleGridMatrix->GetNearestAvaiablePosition(*hit.bubble, hit.positionCut, indexOnGrid)
            : bubbleGridMatrix->GetNearestAvaiablePosition(hit.indexBubble, hit.positionCut, indexOnGrid);
    end.z = 0.0f;
    AddPathPoint(end, counted, placed, cursor);
  }

  if (previewOnly_) return;
  // Markers are worked out again only when the landing cell changes, not on every update while the
  // aim rests on one cell.
  if (!BehaviourDictionary::IsNormalBubble(loaded) && indexOnGrid != lastIndexOnGrid) {
    lastIndexOnGrid = indexOnGrid;
    PlaceBoosterMarkers(pointsMoveBubble.back(), loaded);
  }
  for (std::size_t i = static_cast<std::size_t>(std::max(counted, 0)); i < aimObjects.size(); ++i) {
    aimObjects[i]->GetNode().SetActive(false);
  }
}

// Returns the cell a shot aimed at this point would land in, or -1 when something needed is absent
// or the path leaves the field. It runs the real aim code with the dots and markers left alone.
int CannonAim::PreviewLanding(engine::Vec2 pointerScreen) {
  if (spawner == nullptr || gridManager == nullptr || boundary == nullptr || bubbleGridMatrix == nullptr) return -1;
  // Everything UpdateLine writes, put back afterwards: a preview must not
  // change how the next real aim or shot goes.
  const float rotation = spawner->LocalRotation();
  const bool shown = isShowLineShot;
  const int index = indexOnGrid;
  const engine::Vec3 direction = directionShoot, lastDirection = lastdirectionShoot, origin = originPosition;
  const std::vector<engine::Vec3> points = pointsMoveBubble;
  const float length = lengthMoveBubble, lengthTotal = lengthMoveBubbleTotal;
  const float a = factorA, b = factorB, c = factorC, yCheck = maxYCheck, top = maxTop;
  // These copies also protect the records themselves: the caster reuses any record nobody else
  // holds, and UpdateLine clears the members before it casts.
  const auto foundNow = bubblesFoundNow, foundFinal = bubblesFoundFinal;
  const auto cutFinal = bubbleCutFinalFound;
  const bool found = isFound;

  previewOnly_ = true;
  RotateTowardPointer(pointerScreen);
  UpdateLine(-1);
  previewOnly_ = false;
  // A path that leaves at the bottom keeps the index 0 it started with, which would pass for a
  // real cell, so that case is recognised by the height of its last point.
  const bool outAtBottom = pointsMoveBubble.size() > 1 && pointsMoveBubble.back().y <= minBot;
  const int landing = outAtBottom ? -1 : indexOnGrid;

  spawner->SetLocalRotation(rotation);
  isShowLineShot = shown;
  indexOnGrid = index;
  directionShoot = direction;
  lastdirectionShoot = lastDirection;
  originPosition = origin;
  pointsMoveBubble = points;
  lengthMoveBubble = length;
  lengthMoveBubbleTotal = lengthTotal;
  factorA = a;
  factorB = b;
  factorC = c;
  maxYCheck = yCheck;
  maxTop = top;
  bubblesFoundNow = foundNow;
  bubblesFoundFinal = foundFinal;
  bubbleCutFinalFound = cutFinal;
  isFound = found;
  return landing;
}

// The top-row cell under the point where the path meets the top wall can hold
// a bubble the path went past: a steep path crosses the top row well to the
// side of where it ends. The shot then takes the free top-row cell nearest
// that x instead of landing on the bubble. An air bubble's cell counts as
// free, as it does for a landing next to a bubble (the landing pops it).
void CannonAim::TakeFreeTopCell(float topX, engine::Vec3& point) {
  // The top row is cells 0 to width - 1. An index past the end of the list counts as free.
  const auto& cells = bubbleGridMatrix->bubbleList();
  const int width = bubbleGridMatrix->GridWidth();
  auto isFree = [&](int i) {
    const Bubble* b = static_cast<std::size_t>(i) < cells.size() ? cells[static_cast<std::size_t>(i)] : nullptr;
    return b == nullptr || b->BehaviourId() == BehaviourDictionary::TYPE_AIR;
  };
  const int snapped = indexOnGrid;
  indexOnGrid = std::clamp(indexOnGrid, 0, width - 1);
  if (isFree(indexOnGrid)) {
    // The position already in `point` stands unless the clamp moved the index; then it must be
    // read again to match.
    if (indexOnGrid != snapped) point = bubbleGridMatrix->GetBubblePosition(indexOnGrid);
    return;
  }
  int best = -1;
  for (int i = 0; i < width; ++i) {
    if (!isFree(i)) continue;
    const float x = bubbleGridMatrix->GetBubblePosition(i).x;
    // The comparison is strict, so of two cells equally near the lower index is kept: with topX at
    // 2 and free cells at x = 1 and x = 3, the first one found stays.
    if (best < 0 || std::fabs(x - topX) < std::fabs(bubbleGridMatrix->GetBubblePosition(best).x - topX)) best = i;
  }
  // A full top row stops every path below it, so some cell is free here.
  if (best >= 0) indexOnGrid = best;
  point = bubbleGridMatrix->GetBubblePosition(indexOnGrid);
}

void CannonAim::UpdateAimObject(int& numberAimObjectShow, int& currentAimObjectIndex, engine::Vec3& nextPosition) {
  const float step = lastdirectionShoot.Length();
  // Two dots per unit of direction length, cut to a whole number; the extra 0.3 lets a nearly
  // complete gap count. A length of 2 with a step of 1 gives 4.6, so 4 dots. A zero direction adds
  // none instead of dividing by zero.
  const int n = step > 0.0f ? static_cast<int>((lengthMoveBubble + 0.3f) / step * 2.0f) : 0;
  numberAimObjectShow += n;
  const bool rotating = gridManager->IsGridRotation();
  // On a grid that does not turn, the path ends at the top, so the dots get a limit too high to
  // matter.
  const float top = rotating ? maxTop : 10000.0f;
  while (currentAimObjectIndex < numberAimObjectShow && currentAimObjectIndex < static_cast<int>(aimObjects.size())) {
    AimObject& dot = *aimObjects[static_cast<std::size_t>(currentAimObjectIndex)];
    dot.GetNode().SetActive(true);
    dot.GetNode().SetPosition(nextPosition);
    dot.UpdateObj(lastdirectionShoot, minLeft, maxRight, top);
    ++currentAimObjectIndex;
    // Dots lie half a unit apart along the folded path.
    nextPosition += lastdirectionShoot * 0.5f;
    if (rotating && nextPosition.y > maxTop) {
      nextPosition.y = 2.0f * maxTop - nextPosition.y;
      lastdirectionShoot.y = -lastdirectionShoot.y;
    }
    // A dot past a wall is mirrored back by the distance it overshot: with maxRight at 3, an x of
    // 3.2 becomes 2.8, and the following dots run the other way.
    if (nextPosition.x < minLeft) {
      nextPosition.x = 2.0f * minLeft - nextPosition.x;
      lastdirectionShoot.x = -lastdirectionShoot.x;
    } else if (nextPosition.x > maxRight) {
      nextPosition.x = 2.0f * maxRight - nextPosition.x;
      lastdirectionShoot.x = -lastdirectionShoot.x;
    }
  }
}

int CannonAim::ShownAimObjects() const {
  return static_cast<int>(std::count_if(aimObjects.begin(), aimObjects.end(),
                                        [](const AimObject* a) { return a->GetNode().ActiveSelf(); }));
}

void CannonAim::PlaceBoosterMarkers(engine::Vec3 endPoint, int loaded) {
  // The pair is taken crosswise: its first list feeds the second kind of marker and its second
  // list the first kind.
  const auto lists = bubbleGridMatrix->GetPositionBoosterEffect(indexOnGrid, endPoint, loaded);
  positionsEffectFocus2.assign(lists.first.begin(), lists.first.end());
  positionsEffectFocus1.assign(lists.second.begin(), lists.second.end());
  auto place = [&](const std::vector<engine::Vec3>& positions, std::vector<engine::Node*>& markers,
                   const engine::Prefab& prefab) {
    for (std::size_t i = 0; i < positions.size(); ++i) {
      // Markers are kept and reused, and made only when there are more positions than before.
      // Those left over are hidden: two positions with three markers hide the third.
      if (i >= markers.size()) markers.push_back(&prefab.Instantiate(owner_.GetNode().Tree(), effectFocusContainer));
      markers[i]->SetPosition(positions[i]);
      markers[i]->SetActive(true);
    }
    for (std::size_t i = positions.size(); i < markers.size(); ++i) markers[i]->SetActive(false);
  };
  place(positionsEffectFocus1, effectsFocus1, effectFocus1Temp);
  place(positionsEffectFocus2, effectsFocus2, effectFocus2Temp);
}

void CannonAim::RemoveLine() {
  isShowLineShot = false;
  for (AimObject* dot : aimObjects) dot->GetNode().SetActive(false);
  // No landing gives this value, not even the -1 of a lost path, so the next update places the
  // markers again even on the same cell. The path itself is kept, and a shot can still be made
  // from it after the line is hidden.
  lastIndexOnGrid = -1000;
  for (engine::Node* m : effectsFocus1) m->SetActive(false);
  for (engine::Node* m : effectsFocus2) m->SetActive(false);
}

void CannonAim::SetDotSprite(int loaded) {
  // Sprite 0 is the fallback and bubble id n uses sprite n + 1. With six sprites, ids 0 to 4 take
  // sprites 1 to 5, while -1 or 5 takes sprite 0.
  const std::size_t sprite = loaded >= 0 && static_cast<std::size_t>(loaded) + 1 < aimObjectSprites.size()
                                 ? static_cast<std::size_t>(loaded) + 1
                                 : 0;
  for (AimObject* dot : aimObjects) dot->sprite = aimObjectSprites.empty() ? "" : aimObjectSprites[sprite];
}

Shot CannonAim::ShotFor(Bubble& bubble) const {
  // The bubble is put at the muzzle because the path's first point was taken there.
  if (spawner != nullptr) bubble.GetNode().SetPosition(spawner->Position());
  // The shot leaves as a value made of the last preview.
  return Shot{.bubble = &bubble,
              .direction = directionShoot,
              .indexOnGrid = indexOnGrid,
              .path = pointsMoveBubble,
              .duration = lengthMoveBubbleTotal / bubbleMoveSpeed,
              .found = bubblesFoundFinal};
}

}  // namespace game
