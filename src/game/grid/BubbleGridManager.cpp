#include "game/grid/BubbleGridManager.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/PresentationBus.h"
#include "game/grid/Boundary.h"
#include "game/grid/BubbleFactory.h"
#include "game/grid/BubbleGridExecutor.h"
#include "game/grid/BubbleGridMover.h"
#include "game/level/LevelReader.h"
#include "game/shooting/BubbleCannon.h"
#include "game/shooting/BubbleGridCaster.h"

namespace game {
namespace {

using B = BehaviourDictionary;

constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// These ids stand for bubbles that cover three or seven cells, so PopulateGrid holds them back
// until the single-cell entries are in place.
bool IsBigId(int id) {
  return id == B::TYPE_ICE_3 || id == B::TYPE_ICE_7 || id == B::TYPE_AIR_DOG_7 || id == B::TYPE_AIR_DOG_3 ||
         id == B::TYPE_ICE_3_BREAK || id == B::TYPE_ICE_7_BREAK;
}

// Critically damped spring towards a target: the smooth slow-down of a turn.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // The polynomial stands in for e^-x and stays between 0 and 1 however long the frame is. With
  // smoothTime 0.4 and dt 0.02, omega is 5, x is 0.1 and the factor is about 0.905.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    // Since output now equals target, this leaves a velocity of zero and the spring rests there.
    // The dt test avoids dividing zero by zero on a frame of no length.
    velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
  }
  return output;
}

// How many cells the loader's walk makes: up to the last entry it takes,
// explicitly empty ones included (LevelReader::Cells leaves those out). The
// same walk as the reader's, so both agree on where a level ends.
int WalkedCellCount(const LevelJSON& level) {
  const auto& entries = level.bubbles;
  std::size_t next = static_cast<std::size_t>(LevelJSON::kSkippedEntries);
  int rows = 0;
  for (std::size_t i = next; i < entries.size(); ++i)
    rows = std::max(rows, std::min(entries[i].y, LevelReader::kMaxRows));
  int count = 0;
  for (int row = 0; row < rows && next < entries.size(); ++row) {
    for (int col = 0; col < LevelJSON::kColumns && next < entries.size(); ++col) {
      const BubbleData& e = entries[next];
      if (e.x == col && e.y - 1 == row) {
        ++next;
        count = row * LevelJSON::kColumns + col + 1;
      }
    }
  }
  return count;
}

}  // namespace

BubbleGridManager* BubbleGridManager::instance_ = nullptr;

BubbleGridManager::BubbleGridManager() = default;
BubbleGridManager::~BubbleGridManager() = default;

void BubbleGridManager::OnCreate() { instance_ = this; }

void BubbleGridManager::OnDestroy() {
  // Another manager may have taken over instance_ in the meantime, and its pointer must survive
  // this one's end.
  if (instance_ == this) instance_ = nullptr;
}

void BubbleGridManager::OnStart() { Build(); }

void BubbleGridManager::Build() {
  if (built_) return;
  built_ = true;
  instance_ = this;
  matrixBuilder_ = std::make_unique<BubbleGridMatrix::Builder>();
  matrixBuilder_->SetManager(this).SetWidth(GRID_WIDTH);
  ApplyView();
  matrixBuilder_->SetSpriteScale(bubblePictureWidth).SetRoot(&GetNode()).SetDistanceRatioRow(distanceRatioPerRow);
  matrix_ = &matrixBuilder_->Build();
  executor_ = BubbleGridExecutor::Builder().SetManager(*this).Build();
  mover_ = BubbleGridMover::Builder().InitInfo(*this).SetRoot(&GetNode()).SetOriginalPosition().Build();
  caster_ = BubbleGridCaster::Builder().InitInfo(*this).Build();
  if (factory != nullptr) factory->Init(*this);
}

float BubbleGridManager::ViewHalfHeight() const {
  const engine::Camera* camera = engine::Camera::Main();
  return camera != nullptr ? camera->orthographicSize : cameraHalfHeight;
}

void BubbleGridManager::ApplyView() {
  // The play area's top is 1.12 under the top of the view, whatever its
  // height: a taller screen shows more sky above the cannon, not over the grid.
  const float h = ViewHalfHeight();
  const float top = h - kPlayAreaBelowViewTop;
  const float r = distanceRatioPerRow;
  appliedHalfHeight_ = h;
  appliedMarkerY_ = topLeftMarkerY ? topLeftMarkerY() : top;
  matrixBuilder_->SetGameBoundary({-2.5f, top, 0.0f}, {2.5f, top - 5.0f * r, 0.0f}).SetMaxTopPosition(appliedMarkerY_);
}

void BubbleGridManager::OnUpdate() {
  // A window can change shape mid-level: the play area and the marker follow;
  // the grid comes to the new top at its next scroll.
  if (!built_) return;
  if (ViewHalfHeight() != appliedHalfHeight_ || (topLeftMarkerY && topLeftMarkerY() != appliedMarkerY_)) ApplyView();
}

// ---- level population ----------------------------------------------------------

engine::Vec3 BubbleGridManager::CellLocalPosition(int col, int row, float rowShift) const {
  // Relative to the grid's root, with odd rows pushed half a bubble to the right. With size 0.5
  // and ratio 0.866, column 2 of row 1 lies at x 1.25, y -0.433.
  const float s = matrix_->BubbleSize();
  const float x = s * static_cast<float>(col) + (row % 2 == 1 ? s * 0.5f : 0.0f);
  return {x, -s * distanceRatioPerRow * (static_cast<float>(row) + rowShift), 0.0f};
}

// Turns the entry's one-based y into a zero-based row and gives the bubble its index: x 3, y 2
// becomes 1 * 11 + 3 = 14. The bubble is not yet in the matrix, so each caller follows up with
// Place.
Bubble& BubbleGridManager::PlaceFromPool(const BubbleData& entry, int type, float rowShift) {
  const int row = entry.y - 1;
  Bubble& b = factory->GetBubble();
  b.SetData(CellLocalPosition(entry.x, row, rowShift), matrix_->BubbleScale(), row * GRID_WIDTH + entry.x, type);
  return b;
}

void BubbleGridManager::PopulateGrid(const LevelJSON& lvlJSON, bool isFirstLoad) {
  Build();
  matrix_->Clear();
  factory->ClearAll();
  // A turn or a centre adoption still running belongs to the level before:
  // left going, it would turn and sweep the new level's bubbles.
  StopRoutine(rotationRoutine_);
  StopRoutine(adoptRoutine_);
  // So would a clearing, an effect or the last attempt's ending (the lose
  // routine's wait before it offers to continue).
  executor_->StopAll();
  rotationRoutine_ = 0;
  adoptRoutine_ = 0;
  isRotating_ = false;
  if (isGridRotation_) {
    factory->MoveAllBubbleToRootParent();
    isGridRotation_ = false;
    bubbleInCenter_ = nullptr;
  }
  idsColor_.clear();
  randomColorBubbles_.clear();
  std::vector<BubbleData> deferred;
  bool hasUnknown = false;

  // Every cell up to the level's last entry, in index order, and no more:
  // the diamonds of a short top row are counted only once its cells exist.
  matrix_->ExtendTo(WalkedCellCount(lvlJSON));
  for (const LevelCell& cell : LevelReader::Cells(lvlJSON)) {
    const int id = cell.data.id;
    if (id == B::TYPE_RANDOM_COLOR_BUBBLE) {
      randomColorBubbles_.push_back(cell.data);
      continue;
    }
    if (IsBigId(id)) {
      deferred.push_back(cell.data);
      continue;
    }
    Bubble& b = PlaceFromPool(cell.data, id, 0.0f);
    matrix_->Place(&b, cell.index);
    if (b.BehaviourId() == B::TYPE_UNKNOWN) hasUnknown = true;
    if (B::IsNormalBubble(b.BehaviourId()) &&
        std::find(idsColor_.begin(), idsColor_.end(), b.SwipeId()) == idsColor_.end()) {
      idsColor_.push_back(b.SwipeId());
    }
  }
  // Big bubbles claim their neighbours, so they come once every cell exists.
  for (const BubbleData& entry : deferred) {
    // A three-cell air dog hangs half a row lower than a three-cell ice.
    const float shift = entry.id == B::TYPE_AIR_DOG_3 ? 0.5f : 0.0f;
    Bubble& b = PlaceFromPool(entry, entry.id, shift);
    matrix_->Place(&b, (entry.y - 1) * GRID_WIDTH + entry.x);
  }
  if (!randomColorBubbles_.empty()) {
    const std::size_t need = hasUnknown ? 3 : 4;
    for (int l = 0; idsColor_.size() < need; ++l) {
      if (std::find(idsColor_.begin(), idsColor_.end(), l) == idsColor_.end()) idsColor_.push_back(l);
    }
    auto& random = GetRuntime().GetRandom();
    for (const BubbleData& entry : randomColorBubbles_) {
      const int colour = idsColor_[static_cast<std::size_t>(random.Range(0, static_cast<int>(idsColor_.size())))];
      Bubble& b = PlaceFromPool(entry, colour, 0.0f);
      matrix_->Place(&b, (entry.y - 1) * GRID_WIDTH + entry.x);
    }
  }

  const TargetBubbles& target = lvlJSON.target_bubbles;
  int count = 0;
  if (target.IsDogLevel()) {
    targetBubbleType_ = kDogLevel;
    isGridRotation_ = target.type_2 != 0;
    count = target.DogTarget();
  } else {
    targetBubbleType_ = kDiamondLevel;
    count = target.type_4;
    const float s = matrix_->BubbleSize();
    for (int l = 0; l < GRID_WIDTH; ++l) {
      engine::Node& diamond = factory->GetDiamond();
      diamond.SetLocalScale(matrix_->BubbleScale());
      diamond.SetLocalPosition({s * static_cast<float>(l), 0.0f, 0.0f});
      diamond.SetActive(true);
    }
  }
  if (auto* cannon = BubbleCannon::Instance()) cannon->LoadAmmo();
  matrixBuilder_->SetSpecialBird(count);

  if (isFirstLoad) {
    // The grid waits behind the loading screen, already where the opening
    // sweep will find it (never half off the screen, should anything show),
    // and no shot may leave until the sweep has brought it into view.
    GetNode().SetLocalPosition(mover_->ScrollTarget());
    mover_->SetFlag(true);
    Invoke("HideLoadingAndStartMoveCamera", kLoadingTime, [this] { HideLoadingAndStartMoveCamera(); });
  } else {
    mover_->UpdatePosition(true);
  }
}

void BubbleGridManager::HideLoadingAndStartMoveCamera() {
  // No banner over play: the field reaches the bottom of the screen, and a
  // strip there would hide the cannon and take the taps meant for the swap.
  PresentationBus::PlayGameplayMusic();
  // The loading overlay joins here with the screens.
  mover_->UpdatePosition(true);
}

bool BubbleGridManager::IsReadyForNextShot() const {
  return !mover_->IsMoving() && executor_->displayEffectCount() <= 0 && !isRotating_;
}

// ---- forwarding ----------------------------------------------------------------

void BubbleGridManager::Occupy(Bubble& b, int index, engine::Vec3 position, engine::Vec3 direction) {
  matrix_->Occupy(b, index, position, direction);
}
void BubbleGridManager::Remove(Bubble& b) { matrix_->Remove(b); }
void BubbleGridManager::RemoveAndSweep(Bubble& b) { matrix_->RemoveAndSweep(b, SweepEffect::None); }
Bubble* BubbleGridManager::GetBubbleAt(int index) { return matrix_->GetBubbleAt(index); }
const std::vector<Bubble*>& BubbleGridManager::GetAllBubblesAround(Bubble& b, int range) {
  return matrix_->GetAllBubblesAround(b, range);
}
void BubbleGridManager::FetchAllShootableIds(std::vector<int>& ids) { matrix_->FetchAllShootableIds(ids); }
void BubbleGridManager::ClearGridFrom(Bubble& bubbleFrom) { executor_->ClearGridFrom(bubbleFrom); }
void BubbleGridManager::Explosion(Bubble& bubble, int swipeIdBubbleShot) {
  const int range = bubble.Behaviour() != nullptr ? bubble.Behaviour()->ExplosionRange() : 0;
  executor_->Explosion(bubble.Index(), range, swipeIdBubbleShot);
}
void BubbleGridManager::Explosion(int index, int range, int swipeIdBubbleShot) {
  executor_->Explosion(index, range, swipeIdBubbleShot);
}
void BubbleGridManager::Effect_Meteorite(Bubble& b, int swipeId) { executor_->Effect_Meteorite(b, swipeId); }
void BubbleGridManager::Effect_Bolt(Bubble& b, int swipeIdBubbleShot) { executor_->Effect_Bolt(b, swipeIdBubbleShot); }
void BubbleGridManager::Effect_Shuriken(int index, int swipeIdBubbleShot) {
  executor_->Effect_Shuriken(index, swipeIdBubbleShot);
}
void BubbleGridManager::Effect_PaintBubble(Bubble& self, Bubble& target) {
  executor_->Effect_PaintBubble(self, target);
}
void BubbleGridManager::Effect_HiveBubble(Bubble& bubbleHive) { executor_->Effect_HiveBubble(bubbleHive); }
void BubbleGridManager::OnGoalProgress() { EventDispatcherExtension::PostEvent(EventID::Goal_Progress); }

void BubbleGridManager::UpdatePosition() {
  executor_->SweepFloatBubbles();
  mover_->UpdatePosition(false);
}
void BubbleGridManager::MarkAsShot(bool isMove) { mover_->SetFlag(isMove); }
int BubbleGridManager::MaxSpecialBubble() const { return matrix_->MaxSpecialBubble(); }
int BubbleGridManager::CurrentSpecialBubbleCount() const { return matrix_->CurrentSpecialBubbleCount(); }

// ---- rotation mode -------------------------------------------------------------

void BubbleGridManager::MoveAllBubbleToNewParent(Bubble& bubble) { adoptRoutine_ = StartRoutine(AdoptCentre(bubble)); }

engine::Routine BubbleGridManager::AdoptCentre(Bubble& bubble) {
  // The bubble has to outlive this one-frame wait, since the routine holds a reference to it.
  // PopulateGrid stops the routine through adoptRoutine_ before a new level is filled.
  co_await engine::NextFrame{};
  adoptRoutine_ = 0;
  bubbleInCenter_ = &bubble;
  factory->MoveAllBubbleToNewParent(bubble);
}

// Gives the sign of the turn from the side on which the shot passes the centre and from whether it
// travels up or down. With the centre at (0, 0), a shot from (1, -3) to (1, -2) crosses at x 1, so
// side and upward are both -1 and the result is 1.
int BubbleGridManager::DirectionRotate(engine::Vec2 origin, engine::Vec2 from, engine::Vec2 to) {
  // Where the line through from and to crosses the centre's height; a line
  // that never crosses gives no number, and the comparison is then false.
  const float crossX = from.x + (origin.y - from.y) * (to.x - from.x) / (to.y - from.y);
  const int side = crossX < origin.x ? 1 : -1;
  const int upward = to.y - from.y > 0.0f ? -1 : 1;
  return side * upward;
}

void BubbleGridManager::Rotation(engine::Vec3 positionShoot, engine::Vec3 directionShoot) {
  // Raised before the routine starts, so no shot counts as ready in between. A turn still under
  // way is stopped first, or two routines would add their angles to the same root.
  isRotating_ = true;
  if (rotationRoutine_ != 0) StopRoutine(rotationRoutine_);
  rotationRoutine_ = StartRoutine(RotationRoutine(positionShoot, directionShoot));
}

void BubbleGridManager::StopRotation() {
  if (rotationRoutine_ != 0) StopRoutine(rotationRoutine_);
  rotationRoutine_ = 0;
  isRotating_ = false;
}

engine::Routine BubbleGridManager::RotationRoutine(engine::Vec3 p, engine::Vec3 d) {
  engine::Node* parent = factory->SpawnRootRotation();
  const engine::Vec3 o = parent != nullptr ? parent->Position() : engine::Vec3{};
  const engine::Vec3 v = p - o;
  const float vLen = v.Length();
  const float dLen = d.Length();
  float alpha = 15.0f;
  if (vLen * dLen >= 1e-15f) {
    const float cosPhi = std::clamp((v.x * d.x + v.y * d.y + v.z * d.z) / (vLen * dLen), -1.0f, 1.0f);
    const float phi = std::acos(cosPhi) * kRadToDeg;
    alpha = phi < 15.0f ? 15.0f : std::min(phi, 165.0f);
  }
  const float force =
      2.0f * vLen * std::sin(alpha / kRadToDeg) * static_cast<float>(DirectionRotate(o.XY(), p.XY(), (p + d).XY()));
  float t = 0.5f;
  float velocity = 0.0f;
  auto& clock = GetRuntime().GetClock();
  const double start = clock.Time();
  while (t > 0.02f && clock.Time() - start < 1.0) {
    t = SmoothDamp(t, 0.0f, velocity, 0.4f, clock.DeltaTime());
    if (parent != nullptr) parent->SetLocalRotation(parent->LocalRotation() + t * force);
    if (bubbleInCenter_ != nullptr) bubbleInCenter_->GetNode().SetRotation(0.0f);
    co_await engine::NextFrame{};
    SweepBubblesOnWalls();
  }
  rotationRoutine_ = 0;
  isRotating_ = false;
}

void BubbleGridManager::SweepBubblesOnWalls() {
  if (wallBoundary == nullptr) return;
  const float r = matrix_->BubbleRadius();
  const float left = wallBoundary->BoundaryLeft();
  const float right = wallBoundary->BoundaryRight();
  const float top = wallBoundary->BoundaryTop();
  const float bottom = wallBoundary->BoundaryBot() + 1.4f;
  bool swept = false;
  // Walks a copy because RemoveAndSweep empties cells of the live list.
  for (Bubble* b : std::vector<Bubble*>(matrix_->bubbleList())) {
    if (b == nullptr || !b->IsActive()) continue;
    const engine::Vec3 pos = b->GetNode().Position();
    if (pos.x - r < left || pos.x + r > right || pos.y + r > top || pos.y - r < bottom) {
      RemoveAndSweep(*b);
      swept = true;
    }
  }
  // One pass after all wall hits is enough to find the bubbles that lost their support.
  if (swept) executor_->SweepFloatBubbles();
}

}  // namespace game
